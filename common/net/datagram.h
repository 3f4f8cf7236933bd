#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One IEC 61162-450 NMEA datagram with its TAG identity and, for sent
// settings datagrams, the destinations that have not acknowledged it yet.
class Datagram
{
public:
    Datagram() = default;
    Datagram(const QByteArray& data, const QStringList& destination_sfis);

    // Sentences ("$" ... CR LF) in the data; "!" sentences are not counted.
    int messageCount() const;
    // The sentence texts; empty when a TAG block carries a wrong checksum.
    QStringList getList() const;
    // One destination has acknowledged; the last one makes the datagram
    // acknowledged, otherwise its d field leaves the data for the resends.
    void ackDatagram(const QString& sfi);

    int incrementTimeoutNo() { return ++m_timeout_no; }
    int timeoutNo() const { return m_timeout_no; }

    QString tag() const { return m_tag; }
    QByteArray getDataArray() const { return m_data; }
    void setDataArray(const QByteArray& data) { m_data = data; }
    bool isAcked() const { return m_acked; }
    void setIsAcked(bool acked) { m_acked = acked; }
    bool getNeedsToBeAcked() const { return m_needs_ack; }
    void setNeedsToBeAcked(bool needs_ack) { m_needs_ack = needs_ack; }
    bool is_internal() const { return m_internal; }
    void setIs_internal(bool internal) { m_internal = internal; }
    bool isOverInternalInterface() const { return m_over_internal_interface; }
    void setOverInternalInterface(bool over_internal) { m_over_internal_interface = over_internal; }
    bool getToBeProcessed() const { return m_to_be_processed; }
    void setToBeProcessed(bool to_be_processed) { m_to_be_processed = to_be_processed; }
    QStringList getUnackedSfis() const { return m_unacked_sfis; }

    // The data split at its backslashes after the header NUL is taken out and
    // the text is cut at the next NUL; part 0 is the "UdPbC" header.
    static QStringList splitIntoParts(const QByteArray& data);

private:
    QByteArray m_data;
    QString m_tag;
    bool m_acked = false;
    bool m_needs_ack = false;
    bool m_internal = true;
    bool m_over_internal_interface = true;
    bool m_to_be_processed = true;
    qint32 m_timeout_no = -1;
    QStringList m_unacked_sfis;
};
