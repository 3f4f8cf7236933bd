/*
 * Registers the CFGR sentence type with no data object and adds the UDP port.
 */
#include "handlervevicfgr.h"

HandlerVeviCfgr::HandlerVeviCfgr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("CFGR"), false, parent, true, false, false)
{
    addPort(UDP);
}
