/*
 * Wraps one NMEA datagram. The constructor reads its TAG identity, marks settings datagrams as
 * needing acknowledgement, and decides from the tag and the checksums whether it is processed.
 * Parsing is left to UdpParserClass; this class counts and lists sentences and tracks which
 * destinations still owe an acknowledgement.
 */
#include "datagram.h"

#include "udpparserclass.h"

#include <QDebug>

Datagram::Datagram(const QByteArray& data, const QStringList& destination_sfis)
    : m_data(data)
    , m_tag(UdpParserClass::getDatagramTag(data))
    , m_needs_ack(data.contains("t:pzrwsetup"))
    , m_unacked_sfis(destination_sfis)
{
    // A datagram without a tag or with a wrong checksum is kept but not processed.
    m_to_be_processed = !m_tag.isEmpty() && UdpParserClass::checkDatagramChecksums(data);
}

QStringList Datagram::splitIntoParts(const QByteArray& data)
{
    return UdpParserClass::datagramText(data).split(QLatin1Char('\\'));
}

int Datagram::messageCount() const
{
    int count = 0;
    for (const QString& part : splitIntoParts(m_data)) {
        if (part.contains(QLatin1Char('$')) && part.endsWith(QLatin1String("\r\n")))
            ++count;
    }
    return count;
}

QStringList Datagram::getList() const
{
    // One TAG block with a wrong checksum voids every sentence of the datagram.
    const QByteArray corrupt = UdpParserClass::firstTagBlockWithWrongChecksum(m_data);
    if (!corrupt.isEmpty()) {
        qDebug().noquote() << "Corrupt Header!" << QString::fromLatin1(corrupt);
        return QStringList();
    }
    const QStringList parts = splitIntoParts(m_data);
    QStringList sentences;
    // Starts at 1 to skip the header part; TAG texts between the backslashes are left out.
    for (int i = 1; i < parts.size(); ++i) {
        if (!UdpParserClass::isTagText(parts.at(i)))
            sentences << parts.at(i);
    }
    return sentences;
}

void Datagram::ackDatagram(const QString& sfi)
{
    // An SFI not in the list changes nothing, but an empty list still marks the datagram
    // acknowledged.
    m_unacked_sfis.removeOne(sfi);
    if (m_unacked_sfis.isEmpty())
        m_acked = true;
    else
        UdpParserClass::removeDestinationSfiTag(m_data, sfi);
}
