#pragma once

#include <QObject>
#include <QString>

// Hands every received heartbeat (HBT) to all responsibility monitors. One
// per program, reached through ResponsibilityOwnerHeartbeatMonitor.
class HeartbeatReceiver : public QObject
{
    Q_OBJECT
public:
    explicit HeartbeatReceiver(QObject* parent = nullptr);

public slots:
    // source_sfi: "Serial_1" or "Serial_2" for a serial port, otherwise the
    // SFI of the datagram that carried the sentence.
    void heartbeatReceived(QString source_talker, QString source_sfi);

signals:
    void signalHeartbeatReceived(QString source_talker, QString source_sfi);
};
