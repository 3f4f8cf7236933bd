#pragma once

#include <QObject>
#include <QString>

// Base for an object that takes the lines of one serial port and processes
// them itself; the NMEA controller then asks whether a line is left for the
// usual handling. Neither program creates one today.
class SerialSensorCommunication : public QObject
{
    Q_OBJECT
public:
    SerialSensorCommunication(int port, QObject* parent = nullptr);

    virtual void processMessage(QString message);
    // Announces the status on its first setting and on every change.
    virtual void setStatusOk(bool ok);

    bool isFurtherProcessingNeeded() const { return !m_messageForFurtherProcessing.isEmpty(); }
    QString messageForFurtherProcessing() const { return m_messageForFurtherProcessing; }
    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    int processedMessageStatus() const { return m_processedMessageStatus; }
    bool isCommunicationStatusOk() const { return m_statusOk; }

Q_SIGNALS:
    void statusChanged(bool status);
    void sendMessageSignal(QString type, QString msg);
    void prepareAndSendMessageSignal(QString type, QString system_id);

protected:
    bool m_firstStatus = true;
    bool m_statusOk = false;
    int m_port = 0;
    QString m_messageForFurtherProcessing;
    int m_processedMessageStatus = -1;
};
