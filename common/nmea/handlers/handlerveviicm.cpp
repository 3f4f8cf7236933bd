#include "handlerveviicm.h"

HandlerVeviIcm::HandlerVeviIcm(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ICM"), false, parent, true, false, false)
{
}
