#pragma once

#include "messagetype.h"
#include "nmea/port.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

// One group of NMEA sentences as the rest of the system sees it: the
// sentences, the port they came from or go to, the SFIs and clusters of the
// datagrams that carried them, and the kind of traffic.
class NmeaGroupInfo
{
public:
    NmeaGroupInfo() = default;
    NmeaGroupInfo(const QString& source_sfi, const QStringList& destination_sfis, const QStringList& sentences,
                  Port port, MessageType message_type);
    // An ordinary group without SFIs.
    NmeaGroupInfo(const QStringList& sentences, Port port);

    bool isTypeInternal() const { return m_message_type == Internal_Message; }
    bool isTypeNetworkAdministration() const { return m_message_type == Network_Administration_Message; }
    bool isTypeOther() const { return m_message_type == Other_Message; }

    // Out-of-range indexes are ignored.
    void removeMessageAtIndex(int index);
    int size() const { return m_sentences.size(); }
    QString portName() const { return getPortNameFromEnum(m_port); }

    // "Serial_1" .. "Add_Serial_3" for ports 0..6, "Undefined_port_string" otherwise.
    static QString getPortNameFromEnum(Port port);
    // The reverse; a name that is none of the seven gives -1, never a valid port.
    static Port getPortEnumFromName(const QString& name);

    QStringList getNmeaMessages() const { return m_sentences; }
    void setNmeaMessages(const QStringList& sentences) { m_sentences = sentences; }
    QString getSource_sfi() const { return m_source_sfi; }
    void setSource_sfi(const QString& sfi) { m_source_sfi = sfi; }
    QStringList getDestination_sfis() const { return m_destination_sfis; }
    void setDestination_sfis(const QStringList& sfis) { m_destination_sfis = sfis; }
    MessageType getMessageType() const { return m_message_type; }
    void setMessageType(MessageType type) { m_message_type = type; }
    Port getPort() const { return m_port; }
    void setPort(Port port) { m_port = port; }
    QString getDestinationCluster() const { return m_destination_cluster; }
    void setDestinationCluster(const QString& cluster) { m_destination_cluster = cluster; }
    QString getSourceCluster() const { return m_source_cluster; }
    void setSourceCluster(const QString& cluster) { m_source_cluster = cluster; }

private:
    QStringList m_sentences;
    QString m_source_sfi;
    QStringList m_destination_sfis;
    MessageType m_message_type = Other_Message;
    Port m_port = UDP;
    QString m_destination_cluster;
    QString m_source_cluster;
};

Q_DECLARE_METATYPE(NmeaGroupInfo)

// Additional serial port n + 4 belongs to serial port n of the display unit.
Port additionalPortToCuPort(Port port);
Port cuPortToAdditionalPort(Port port);
