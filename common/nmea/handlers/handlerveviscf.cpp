#include "handlerveviscf.h"

HandlerVeviScf::HandlerVeviScf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SCF"), false, parent, true, false, false)
{
}
