#include "handlervevislp.h"

HandlerVeviSlp::HandlerVeviSlp(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SLP"), false, parent, true, false, false)
{
}
