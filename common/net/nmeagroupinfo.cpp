/*
 * Stores one NMEA sentence group with its port, SFIs, clusters and message type. Ports map to
 * names through a fixed list in which each name's position is its port value, 0 to 6.
 */
#include "nmeagroupinfo.h"

#include <QStringList>

namespace {
const QStringList& portNames()
{
    static const QStringList names = {QStringLiteral("Serial_1"),     QStringLiteral("Serial_2"),
                                      QStringLiteral("Serial_3"),     QStringLiteral("UDP"),
                                      QStringLiteral("Add_Serial_1"), QStringLiteral("Add_Serial_2"),
                                      QStringLiteral("Add_Serial_3")};
    return names;
}
}

NmeaGroupInfo::NmeaGroupInfo(const QString& source_sfi, const QStringList& destination_sfis,
                             const QStringList& sentences, Port port, MessageType message_type)
    : m_sentences(sentences)
    , m_source_sfi(source_sfi)
    , m_destination_sfis(destination_sfis)
    , m_message_type(message_type)
    , m_port(port)
{
}

NmeaGroupInfo::NmeaGroupInfo(const QStringList& sentences, Port port)
    : m_sentences(sentences)
    , m_port(port)
{
}

void NmeaGroupInfo::removeMessageAtIndex(int index)
{
    if (index >= 0 && index < m_sentences.size())
        m_sentences.removeAt(index);
}

QString NmeaGroupInfo::getPortNameFromEnum(Port port)
{
    const int index = static_cast<int>(port);
    if (index < 0 || index >= portNames().size())
        return QStringLiteral("Undefined_port_string");
    return portNames().at(index);
}

// indexOf gives -1 for an unknown name, and that value is cast to Port unchanged.
Port NmeaGroupInfo::getPortEnumFromName(const QString& name)
{
    return static_cast<Port>(portNames().indexOf(name));
}

// Both mappings shift by 4 with no range check. Add_Serial_1 (4) maps to Serial_1 (0), while
// cuPortToAdditionalPort(UDP) gives 7, which getPortNameFromEnum names Undefined_port_string.
Port additionalPortToCuPort(Port port)
{
    return static_cast<Port>(static_cast<int>(port) - 4);
}

Port cuPortToAdditionalPort(Port port)
{
    return static_cast<Port>(static_cast<int>(port) + 4);
}
