/*
 * Holds copies of sent settings groups until their destinations acknowledge them. Each timer tick
 * raises the counter of every held datagram. Counts from 1 to kResends queue a resend; a count
 * past kResends gives up the whole group and reports every destination still silent. The
 * controller removes acknowledged datagrams and fully acknowledged groups, so only missing
 * datagrams are resent.
 */
#include "nmeaoutputbuffer.h"

#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
constexpr int kResends = 10;
}

NmeaOutputBuffer::NmeaOutputBuffer(int interval_ms)
    : NmeaBufferClass(interval_ms)
{
    connect(m_timer, &QTimer::timeout, this, &NmeaOutputBuffer::groupTimedOut);
}

QStringList NmeaOutputBuffer::silentSfis(const NmeaDatagramGroup& group)
{
    QStringList silent;
    for (const Datagram& datagram : group.udp_packets()) {
        if (datagram.isAcked())
            continue;
        for (const QString& sfi : datagram.getUnackedSfis()) {
            if (!silent.contains(sfi))
                silent << sfi;
        }
    }
    return silent;
}

bool NmeaOutputBuffer::moveToOutputBuffer(const NmeaDatagramGroup& group)
{
    QStringList lost;
    const QList<NmeaDatagramGroup*> held = groups();
    // Every held group with the same id is removed before the copy is appended, and the loss
    // signals are emitted only after that. The result is always true.
    for (NmeaDatagramGroup* old : held) {
        if (old->group_ID() != group.group_ID())
            continue;
        lost << silentSfis(*old);
        removeGroup(old);
    }
    appendGroup(group);
    for (const QString& sfi : lost)
        Q_EMIT lostCommunicationWithSfi(sfi);
    return true;
}

bool NmeaOutputBuffer::holdsGroupId(const QString& group_id) const
{
    const QList<NmeaDatagramGroup*> held = groups();
    return std::any_of(held.cbegin(), held.cend(),
                       [&](const NmeaDatagramGroup* group) { return group->group_ID() == group_id; });
}

void NmeaOutputBuffer::getDatagramAndContainingGroupPointers_2(const QString& tag, Datagram** datagram,
                                                               NmeaDatagramGroup** group) const
{
    *datagram = nullptr;
    *group = nullptr;
    for (NmeaDatagramGroup* held : groups()) {
        if (Datagram* found = held->getDatagramPointer_2(tag)) {
            *datagram = found;
            *group = held;
            return;
        }
    }
}

void NmeaOutputBuffer::groupTimedOut()
{
    // The signals go out once the buffer is up to date, so that a receiver
    // that answers at once finds it in a consistent state.
    std::vector<std::function<void()>> outgoing;
    const QList<NmeaDatagramGroup*> present = groups();
    for (NmeaDatagramGroup* group : present) {
        bool lost = false;
        // A lost group stops this loop, so its later datagrams are neither aged nor resent, while
        // resends already queued for its earlier datagrams still go out.
        for (Datagram& datagram : *group->getDatagramListPointer()) {
            const int count = datagram.incrementTimeoutNo();
            if (count > kResends) {
                lost = true;
                break;
            }
            if (count >= 1) {
                // The bytes are captured by value, because removeGroup may delete the datagram
                // before the queued signal runs.
                const QList<QByteArray> resend{datagram.getDataArray()};
                const bool over_internal = datagram.isOverInternalInterface();
                outgoing.emplace_back([this, resend, over_internal] { Q_EMIT resendDatagram(resend, over_internal); });
            }
        }
        if (!lost)
            continue;
        for (const QString& sfi : silentSfis(*group))
            outgoing.emplace_back([this, sfi] { Q_EMIT lostCommunicationWithSfi(sfi); });
        removeGroup(group);
    }
    for (const std::function<void()>& emit_one : outgoing)
        emit_one();
}
