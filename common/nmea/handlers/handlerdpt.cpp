#include "handlerdpt.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"

HandlerDpt::HandlerDpt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DPT"), true, parent, false, false, false)
{
}

void HandlerDpt::handleReceivedMessage(NmeaMessage* message)
{
    // Another sounder's depth (or our own, echoed) must never pass for ours
    // nor for the log's.
    if (!message || message->getId() != QLatin1String("II"))
        return;
    auto* store = qobject_cast<NmeaData*>(getObject());
    ValidatedProperty* depth = message->field("DepthBlwTransducerMeters");
    if (!store || !depth || !depth->isValid())
        return;
    store->getDepthBlwTransducerMetersFromLOG()->copyValueAndValidityFrom(depth);
}
