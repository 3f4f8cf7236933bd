#include "handlervevigcf.h"

HandlerVeviGcf::HandlerVeviGcf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("GCF"), false, parent, true, false, false)
{
}
