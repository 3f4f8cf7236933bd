#include "handlerepv.h"

HandlerEpv::HandlerEpv(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("EPV"), false, parent, false, false, false)
{
}
