/*
 * Binds MTW to the navigation store with NmeaOutputData as output object; a received sentence only
 * has its body logged and changes no stored value.
 */
#include "handlermtw.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeaoutputdata.h"

#include <QDebug>

HandlerMtw::HandlerMtw(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("MTW"), true, parent, false, false, false)
{
    setOutput_object(NmeaOutputData::instance());
}

void HandlerMtw::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    qDebug().noquote() << QStringLiteral("MSG MTW : ") + message->getMessageBody();
}
