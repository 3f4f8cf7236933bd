/*
 * Collects received datagrams into groups keyed by sender, announced sentence count and group id,
 * and hands each complete group on through parse. add does the whole path: it requests an
 * acknowledgement, finds or creates the group and adds the datagram. It then either enforces the
 * caps or builds an NmeaGroupInfo and removes the group. The base class calls groupRemoved on
 * every removal, which keeps m_held, m_by_key, m_by_sender and the byte total in step with the
 * group list. Timer ticks age both the held groups and the remembered settings groups.
 */
#include "nmeainputbuffer.h"

#include "errorlogger.h"
#include "udpparserclass.h"

#include <QTimer>

#include <algorithm>

namespace {
// A datagram's count passes this on the 22nd tick after its arrival.
constexpr int kTicksToKeep = 20;
}

NmeaInputBuffer::NmeaInputBuffer(int interval_ms)
    : NmeaBufferClass(interval_ms)
{
    qRegisterMetaType<NmeaGroupInfo>();
    connect(m_timer, &QTimer::timeout, this, &NmeaInputBuffer::groupTimedOut);
}

bool NmeaInputBuffer::add(const Datagram& datagram)
{
    const QByteArray data = datagram.getDataArray();
    const QString sender = UdpParserClass::getSourceSFITag(data);
    // Every arrival is acknowledged, repetitions too, so that the sender stops.
    if (datagram.getNeedsToBeAcked() && !sender.isEmpty())
        Q_EMIT emitAckSignal(datagram.tag(), sender);

    const QString key = groupKey(sender, datagram.tag());
    // A tag with fewer than three parts gives an empty key, so each such datagram starts its own
    // group that the key index never finds.
    NmeaDatagramGroup* group = key.isEmpty() ? nullptr : m_by_key.value(key);
    if (!group)
        group = newGroup(sender, key);
    // Bytes are counted only when the datagram was really appended; a repeated tag leaves the
    // group's size, and so both byte totals, unchanged.
    const int held_before = group->udp_packets().size();
    group->addToNmeaDatagramGroup(datagram, m_error_log);
    if (group->udp_packets().size() != held_before) {
        m_held[group].bytes += data.size();
        m_held_bytes += data.size();
    }
    if (!group->getIsComplete() || group->getIsParsed()) {
        enforceCaps(sender);
        return true;
    }

    NmeaGroupInfo info(group->getSource_sfi(), group->getDestination_sfis(), group->getCompleteGroup(), UDP,
                       Other_Message);
    info.setDestinationCluster(UdpParserClass::getDestinationCluster(data));
    info.setSourceCluster(UdpParserClass::getSourceCluster(data));
    const QList<Datagram> datagrams = group->udp_packets();
    // The first held datagram alone decides whether the group is internal. A group is a settings
    // group when any of its datagrams asks for an acknowledgement.
    if (UdpParserClass::isDatagramAnInternalKorvaneMessage(datagrams.first().getDataArray()))
        info.setMessageType(Internal_Message);
    bool settings = false;
    for (const Datagram& held : datagrams)
        settings = settings || held.getNeedsToBeAcked();
    // The identity and the datagram copy are taken before removeGroup, because removeGroup deletes
    // the group.
    const QString identity = settings ? groupIdentity(*group) : QString();
    group->setIsParsed(true);
    // Taken out before it is handed on, so that a receiver may add at once.
    removeGroup(group);

    if (settings) {
        const bool repeated = std::any_of(m_handed_on.cbegin(), m_handed_on.cend(),
                                          [&](const HandedOnGroup& seen) { return seen.identity == identity; });
        if (repeated)
            return true;
        // Ticks start at -1 and rise by one per timer tick, so the entry passes kTicksToKeep and
        // is dropped on the 22nd tick after the group is handed on.
        m_handed_on.append({identity, -1});
    }
    Q_EMIT parse(info);
    return true;
}

QString NmeaInputBuffer::groupIdentity(const NmeaDatagramGroup& group)
{
    // Resends carry fewer d fields than the first sending, so the identity is
    // made of the sender, the datagram tags and the sentences, in tag order.
    QList<Datagram> datagrams = group.udp_packets();
    std::sort(datagrams.begin(), datagrams.end(),
              [](const Datagram& a, const Datagram& b) { return a.tag() < b.tag(); });
    QString identity = group.getSource_sfi();
    for (const Datagram& datagram : datagrams)
        identity += QLatin1Char('\n') + datagram.tag() + QLatin1Char('\n') + datagram.getList().join(QString());
    return identity;
}

// Example: sender S and tag 2-03-15-7 give the key S, a newline, then 3-15; a non-numeric count
// becomes 0.
QString NmeaInputBuffer::groupKey(const QString& sender, const QString& tag)
{
    const QStringList parts = tag.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return QString();
    // The sentence count is compared as a number, as the group itself does.
    return sender + QLatin1Char('\n') + QString::number(parts.at(1).toInt()) + QLatin1Char('-') + parts.at(2);
}

NmeaDatagramGroup* NmeaInputBuffer::newGroup(const QString& sender, const QString& key)
{
    NmeaDatagramGroup* group = appendGroup(NmeaDatagramGroup());
    // A new group starts at zero bytes and, without a key, can be reached only through its
    // sender's list.
    m_held.insert(group, {key, sender, 0});
    if (!key.isEmpty())
        m_by_key.insert(key, group);
    m_by_sender[sender].append(group);
    return group;
}

void NmeaInputBuffer::groupRemoved(NmeaDatagramGroup* group)
{
    const auto held = m_held.find(group);
    if (held == m_held.end())
        return;
    // The key entry is removed only while it still points at this group.
    if (!held->key.isEmpty() && m_by_key.value(held->key) == group)
        m_by_key.remove(held->key);
    auto sender = m_by_sender.find(held->sender);
    if (sender != m_by_sender.end()) {
        sender->removeOne(group);
        if (sender->isEmpty())
            m_by_sender.erase(sender);
    }
    m_held_bytes -= held->bytes;
    m_held.erase(held);
}

void NmeaInputBuffer::dropOldest(NmeaDatagramGroup* group)
{
    ++m_dropped_groups;
    // Each drop is counted and reported to the error logger as a UDP sentence error.
    ErrorLogger::instance()->increaseUdpTotalOfType(UdpOtherSentenceError);
    removeGroup(group);
}

void NmeaInputBuffer::enforceCaps(const QString& sender)
{
    // add creates at most one group per call, so a single drop brings a sender back to its cap.
    // The total caps may need several drops, taken from the front of the group list.
    const auto own = m_by_sender.constFind(sender);
    if (own != m_by_sender.constEnd() && own->size() > kMaxGroupsPerSender)
        dropOldest(own->first());
    while (!groups().isEmpty() && (groups().size() > kMaxGroups || m_held_bytes > kMaxHeldBytes))
        dropOldest(groups().first());
}

NmeaDatagramGroup* NmeaInputBuffer::getRecievedGroupWithSenderSFI(const Datagram* datagram, const QString& sfi) const
{
    const QString key = groupKey(sfi, datagram->tag());
    return key.isEmpty() ? nullptr : m_by_key.value(key);
}

Datagram* NmeaInputBuffer::getRecievedDatagram(const QString& tag, const QString& sfi) const
{
    for (NmeaDatagramGroup* group : m_by_sender.value(sfi)) {
        if (group->contains(tag))
            return group->getDatagramPointer_2(tag);
    }
    return nullptr;
}

bool NmeaInputBuffer::containsDatagramWithSenderSFI(const QString& tag, const QString& sfi) const
{
    return getRecievedDatagram(tag, sfi) != nullptr;
}

// With a single holder the sender is not checked. With several holders, only those whose source
// SFI matches are removed; with none, nothing happens.
void NmeaInputBuffer::removeGroupContainingSpecificDatagram(const QString& tag, const QString& sfi)
{
    const QList<NmeaDatagramGroup*> holding = getGroupContainingUdp(tag);
    if (holding.size() == 1) {
        removeGroup(holding.first());
        return;
    }
    for (NmeaDatagramGroup* group : holding) {
        if (group->getSource_sfi() == sfi)
            removeGroup(group);
    }
}

void NmeaInputBuffer::groupTimedOut()
{
    // A copy is iterated because removeGroup changes the held list. A group goes as soon as any of
    // its datagrams passes kTicksToKeep, and its remaining datagrams are not counted on that tick.
    const QList<NmeaDatagramGroup*> present = groups();
    for (NmeaDatagramGroup* group : present) {
        bool expired = false;
        for (Datagram& datagram : *group->getDatagramListPointer()) {
            if (datagram.incrementTimeoutNo() > kTicksToKeep) {
                expired = true;
                break;
            }
        }
        if (expired)
            removeGroup(group);
    }
    for (HandedOnGroup& seen : m_handed_on)
        ++seen.ticks;
    m_handed_on.erase(std::remove_if(m_handed_on.begin(), m_handed_on.end(),
                                     [](const HandedOnGroup& seen) { return seen.ticks > kTicksToKeep; }),
                      m_handed_on.end());
}
