/*
 * Constructs the point and calls populateValidityHash with false before any value is set.
 */
#include "generalhistorydatapoint.h"

GeneralHistoryDataPoint::GeneralHistoryDataPoint(QObject* parent)
    : HistorySerializableClass(parent)
{
    populateValidityHash(false);
}
