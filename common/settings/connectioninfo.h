#pragma once

#include <QString>

// One connection registered by name with the signal extender. Signal and slot
// carry the code prefixes of Qt's string-based connections ("2" signal, "1" slot).
class ConnectionInfo
{
public:
    ConnectionInfo(QString sender, QString signal, QString receiver, QString slot, Qt::ConnectionType type);

    QString senderName() const { return m_senderName; }
    QString signalName() const { return m_signalName; }
    QString receiverName() const { return m_receiverName; }
    QString slotName() const { return m_slotName; }
    Qt::ConnectionType connectionType() const { return m_connectionType; }

private:
    QString m_senderName;
    QString m_signalName;
    QString m_receiverName;
    QString m_slotName;
    Qt::ConnectionType m_connectionType;
};
