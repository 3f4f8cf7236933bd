#include "handlervevimaca.h"

HandlerVeviMaca::HandlerVeviMaca(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("MACA"), false, parent, true, false, false)
{
}
