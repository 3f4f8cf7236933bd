/*
 * Registers the PARA sentence type with no data object; no UDP port is added.
 */
#include "handlervevipara.h"

HandlerVeviPara::HandlerVeviPara(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PARA"), false, parent, true, false, false)
{
}
