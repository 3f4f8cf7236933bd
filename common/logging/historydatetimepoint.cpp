/*
 * Constructs empty stamps and calls populateValidityHash with false.
 */
#include "historydatetimepoint.h"

HistoryDatetimePoint::HistoryDatetimePoint(QObject* parent)
    : HistorySerializableClass(parent)
{
    populateValidityHash(false);
}
