#pragma once

#include "messagetype.h"
#include "nmeagroupinfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class InputErrorLogger;
class NmeaDatagramGroup;
class NmeaInputBuffer;
class NmeaOutputBuffer;
class UdpSfiProvider;

// Packs sentence groups into numbered IEC 61162-450 datagrams, keeps the
// settings groups until they are acknowledged, acknowledges received settings
// datagrams and hands every other received datagram to the input buffer.
class NmeaOverUdpController : public QObject
{
    Q_OBJECT
public:
    NmeaOverUdpController(int network_administration_group, int nmea_group, int local_group,
                          const UdpSfiProvider* sfis = nullptr);
    ~NmeaOverUdpController() override;

    // The datagram header token.
    static QString current_udp_header;

    void setSfiProvider(const UdpSfiProvider* sfis) { m_sfis = sfis; }
    // Where received datagrams without any sentence are recorded.
    void setInputErrorLogger(InputErrorLogger* error_log);

    // A group that takes another's place goes on with its count unless it
    // has one of its own: no counter starts again while the program runs.
    void setCurrentNmeaGroup(int nmea_group, int local_group);
    // The group alert sentences go to; kAlertsOnNmeaGroup while that is the
    // NMEA group, whose count they then share.
    static constexpr int kAlertsOnNmeaGroup = -1;
    void setAlertGroup(int alert_group);
    int getCurrentNmeaGroup() const { return m_current_nmea_group; }
    NmeaInputBuffer* nmeaInputBuffer() const { return m_input_buffer; }
    NmeaOutputBuffer* nmeaOutputBuffer() const { return m_output_buffer; }

    void incrementGroupId();
    void incrementlineNumbersByGroup(MessageType type);
    QString createSentenceHeader(bool to_internal_interface, const QStringList& destination_sfis,
                                 int sentence_number, int number_of_sentences, const QString& text_tag,
                                 const QString& source_sfi) const;
    QString createAlertSentenceHeader(bool to_internal_interface, const QStringList& destination_sfis,
                                      int sentence_number, int number_of_sentences, const QString& text_tag,
                                      const QString& source_sfi, const QString& destination_cluster,
                                      const QString& source_cluster) const;

public Q_SLOTS:
    void packUdp(QStringList messages, MessageType message_is_for_internal_communication, bool to_internal_interface,
                 QString text_tag, QStringList dest_sfi = QStringList(), QString source_sfi = QString());
    void packSerializedString(NmeaGroupInfo message, bool to_connected_devices,
                              QStringList destination_sfis = QStringList());
    void processReceivedDatagram(QByteArray datagram, bool message_is_from_internal_communication,
                                 bool from_internal_interface);
    // The paired program is reached over the internal interface, every other
    // unit over the ship's network.
    void acknowledgeAlreadySentDatagram(QString msg_tag, QString s_sfi);
    // Counts only when s_sfi is a destination still waiting for that datagram
    // and the acknowledgement came over the interface that destination is
    // reached on, so that nobody can acknowledge for another unit.
    void acknowledgeAlreadySentDatagram(QString msg_tag, QString s_sfi, bool from_internal_interface);

Q_SIGNALS:
    void sendDatagrams(QList<QByteArray> sending_packets, bool to_internal_interface);
    void sendNetworkAdministrationDatagrams(QList<QByteArray> sending_packets);
    void sendAlertDatagrams(QList<QByteArray> sending_packets);

private Q_SLOTS:
    void sendAck(QString msg_tag, QString s_sfi);

private:
    // The table key of the multicast group a group of that type goes to.
    int lineNumberKey(MessageType type) const;
    int lineNumberKey(MessageType type, bool to_internal_interface) const;
    void advanceLineNumber(int key);
    void carryLineNumber(int from_key, int to_key);
    QString ownSfi(bool to_internal_interface) const;
    QString pairedSfi() const;
    QString headerFor(MessageType type, bool to_internal_interface, const QStringList& destination_sfis,
                      int sentence_number, int number_of_sentences, const QString& text_tag,
                      const QString& source_sfi) const;
    // Destinations split so that no TAG block of the group exceeds what
    // receivers accept; empty when even one destination does not fit.
    QList<QStringList> destinationBatches(MessageType type, const QStringList& destination_sfis, int sentences,
                                          const QString& text_tag, const QString& source_sfi) const;
    void packOneGroup(const QStringList& messages, MessageType type, bool to_internal_interface,
                      const QString& text_tag, const QStringList& destination_sfis, const QString& source_sfi);

    const UdpSfiProvider* m_sfis;
    int m_group_id = 0;
    QMap<int, int> m_line_numbers;
    int m_current_line_number = 0;
    int m_current_nmea_group;
    int m_local_group;
    int m_alert_group = kAlertsOnNmeaGroup;
    int m_network_administration_group;
    NmeaOutputBuffer* m_output_buffer;
    NmeaInputBuffer* m_input_buffer;
};
