#include "datagram.h"

#include "nmea/crc8.h"
#include "udpparserclass.h"

#include <QDebug>

Datagram::Datagram(const QByteArray& data, const QStringList& destination_sfis)
    : m_data(data)
    , m_tag(UdpParserClass::getDatagramTag(data))
    , m_needs_ack(data.contains("t:pzrwsetup"))
    , m_unacked_sfis(destination_sfis)
{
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
    const QStringList parts = splitIntoParts(m_data);
    QStringList sentences;
    for (int i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (!UdpParserClass::isTagText(part)) {
            sentences << part;
            continue;
        }
        if (CRC8::validateCrc(part) < 0) {
            const int star = part.indexOf(QLatin1Char('*'));
            qDebug().noquote() << "Corrupt Header!" << part << CRC8::calculateChecksum(part.left(star));
            return QStringList();
        }
    }
    return sentences;
}

void Datagram::ackDatagram(const QString& sfi)
{
    m_unacked_sfis.removeOne(sfi);
    if (m_unacked_sfis.isEmpty())
        m_acked = true;
    else
        UdpParserClass::removeDestinationSfiTag(m_data, sfi);
}
