/*
 * The base handler ignores messages, and the status setter emits only on the first call or on a
 * change.
 */
#include "serialsensorcommunication.h"

SerialSensorCommunication::SerialSensorCommunication(int port, QObject* parent)
    : QObject(parent)
    , m_port(port)
{
}

void SerialSensorCommunication::processMessage(QString)
{
}

void SerialSensorCommunication::setStatusOk(bool ok)
{
    if (!m_firstStatus && ok == m_statusOk)
        return;
    m_firstStatus = false;
    m_statusOk = ok;
    emit statusChanged(ok);
}
