/*
 * Holds the datagrams of one sentence group and counts the sentences they carry against the count
 * announced by the first tag; once the two match and a source SFI is known, the group is marked
 * complete. Incoming groups are filled through addToNmeaDatagramGroup and read back with
 * getCompleteGroup. Groups kept for resending are thinned by ackUdpDatagram and removeDatagram_2
 * as destinations acknowledge. Tags are split on '-': sentence number first, announced count
 * second, group id third.
 */
#include "nmeadatagramgroup.h"

#include "errorlogger.h"
#include "logging/inputerrorlogger.h"
#include "udpparserclass.h"

#include <algorithm>

// The sentence count, expected count and parsed flag are not copied, so their default member
// initializers start them at 0, -1 and false.
NmeaDatagramGroup::NmeaDatagramGroup(const NmeaDatagramGroup& other)
    : m_datagrams(other.m_datagrams)
    , m_source_sfi(other.m_source_sfi)
    , m_destination_sfis(other.m_destination_sfis)
    , m_group_id(other.m_group_id)
    , m_complete(other.m_complete)
{
}

NmeaDatagramGroup& NmeaDatagramGroup::operator=(const NmeaDatagramGroup& other)
{
    if (this != &other) {
        m_datagrams = other.m_datagrams;
        m_source_sfi = other.m_source_sfi;
        m_destination_sfis = other.m_destination_sfis;
        m_group_id = other.m_group_id;
        m_sentence_count = 0;
        m_expected_sentence_count = -1;
        m_complete = other.m_complete;
        m_parsed = false;
    }
    return *this;
}

// A repeated tag only re-runs the completion check. Each new datagram overwrites the destination
// SFIs and the group id, and also the source SFI when it carries one. Example: tag 1-3-12-40 first
// sets group id 12 and expected count 3; datagrams carrying 2 and then 1 sentences bring the count
// to 3 and, with a source SFI, complete the group.
void NmeaDatagramGroup::addToNmeaDatagramGroup(const Datagram& datagram, InputErrorLogger* error_log)
{
    const QString tag = datagram.tag();
    if (!contains(tag)) {
        if (m_datagrams.isEmpty())
            setGroupInfoFromTag_2(tag);
        const QByteArray data = datagram.getDataArray();
        m_destination_sfis = UdpParserClass::getDestinationSFITag(data);
        const QStringList tag_parts = tag.split(QLatin1Char('-'));
        if (tag_parts.size() >= 3)
            m_group_id = tag_parts.at(2);
        const QString source = UdpParserClass::getSourceSFITag(data);
        if (!source.isEmpty())
            m_source_sfi = source;
        m_datagrams.append(datagram);
        const int sentences = datagram.messageCount();
        m_sentence_count += sentences;
        if (sentences == 0) {
            ErrorLogger::instance()->increaseNmeaTotalOfTypeOverPort(NmeaFramingError, UDP);
            if (error_log)
                error_log->logUdpDatagramErrorToFile(UdpOtherSentenceError, UdpParserClass::datagramText(data));
        }
    }
    // A group that announces no sentence at all is malformed and never complete.
    if (m_expected_sentence_count > 0 && m_sentence_count == m_expected_sentence_count && !m_source_sfi.isEmpty())
        m_complete = true;
}

QStringList NmeaDatagramGroup::getCompleteGroup() const
{
    // A datagram resent after a loss arrives after the ones that follow it in
    // the group; joined in arrival order, a settings text came out scrambled.
    // The tag's first part is the sentence number within the group.
    QList<Datagram> ordered = m_datagrams;
    // A sentence number that is not a number reads as 0 and sorts first; stable_sort keeps arrival
    // order among equal numbers.
    const auto sentenceNumber = [](const Datagram& d) { return d.tag().section(QLatin1Char('-'), 0, 0).toInt(); };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Datagram& a, const Datagram& b) { return sentenceNumber(a) < sentenceNumber(b); });
    QStringList sentences;
    for (const Datagram& datagram : qAsConst(ordered))
        sentences << datagram.getList();
    return sentences;
}

bool NmeaDatagramGroup::contains(const QString& tag) const
{
    for (const Datagram& datagram : m_datagrams) {
        if (datagram.tag() == tag)
            return true;
    }
    return false;
}

Datagram* NmeaDatagramGroup::getDatagramPointer_2(const QString& tag)
{
    for (Datagram& datagram : m_datagrams) {
        if (datagram.tag() == tag)
            return &datagram;
    }
    return nullptr;
}

// The sentence count is compared as a number, so 03 matches an expected 3, but the group id must
// match as text.
bool NmeaDatagramGroup::containsMessageTag_2(const QString& tag) const
{
    const QStringList parts = tag.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return false;
    return parts.at(2) == m_group_id && parts.at(1).toInt() == m_expected_sentence_count;
}

void NmeaDatagramGroup::setGroupInfoFromTag_2(const QString& tag)
{
    const QStringList parts = tag.split(QLatin1Char('-'));
    // A tag with fewer than four parts leaves the expected count at -1, so the group can never
    // complete.
    if (parts.size() < 4)
        return;
    m_group_id = parts.at(2);
    m_expected_sentence_count = parts.at(1).toInt();
}

bool NmeaDatagramGroup::areAllDatagramsAcked() const
{
    for (const Datagram& datagram : m_datagrams) {
        if (!datagram.isAcked())
            return false;
    }
    return true;
}

// An unknown tag acknowledges nothing but still reports whether every held datagram is
// acknowledged; an empty group counts as fully acknowledged.
bool NmeaDatagramGroup::ackUdpDatagram(const QString& tag, const QString& sfi)
{
    Datagram* datagram = getDatagramPointer_2(tag);
    if (!datagram)
        return areAllDatagramsAcked();
    datagram->ackDatagram(sfi);
    return areAllDatagramsAcked();
}

void NmeaDatagramGroup::removeDatagram_2(const Datagram* datagram)
{
    for (int i = 0; i < m_datagrams.size(); ++i) {
        if (&m_datagrams.at(i) == datagram) {
            m_datagrams.removeAt(i);
            return;
        }
    }
}
