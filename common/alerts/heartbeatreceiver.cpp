/*
 * Relays each heartbeat unchanged to every connected monitor.
 */
#include "heartbeatreceiver.h"

HeartbeatReceiver::HeartbeatReceiver(QObject* parent)
    : QObject(parent)
{
}

void HeartbeatReceiver::heartbeatReceived(QString source_talker, QString source_sfi)
{
    emit signalHeartbeatReceived(source_talker, source_sfi);
}
