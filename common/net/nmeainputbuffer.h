#pragma once

#include "nmeabufferclass.h"
#include "nmeagroupinfo.h"

#include <QHash>
#include <QList>
#include <QString>

class InputErrorLogger;

// Gathers received datagrams into groups, asks for the acknowledgement of
// every settings datagram, hands each complete group on once and drops
// groups that stay incomplete too long. Groups are found through an index
// by sender and group, and the groups held are capped per sender, in total
// and in bytes, so that no sender can make the buffer grow or slow down.
class NmeaInputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    explicit NmeaInputBuffer(int interval_ms);

    // Most incomplete groups held from one sender, from all senders, and
    // most datagram bytes held in all; past them the oldest group goes.
    static constexpr int kMaxGroupsPerSender = 16;
    static constexpr int kMaxGroups = 256;
    static constexpr qint64 kMaxHeldBytes = 2 * 1024 * 1024;

    bool add(const Datagram& datagram);

    // The group from this sender that the datagram's tag names.
    NmeaDatagramGroup* getRecievedGroupWithSenderSFI(const Datagram* datagram, const QString& sfi) const;
    // The datagram with this tag in the first group from this sender holding it.
    Datagram* getRecievedDatagram(const QString& tag, const QString& sfi) const;
    bool containsDatagramWithSenderSFI(const QString& tag, const QString& sfi) const;
    void removeGroupContainingSpecificDatagram(const QString& tag, const QString& sfi);

    // Where datagrams without any sentence are recorded; none by default.
    void setInputErrorLogger(InputErrorLogger* error_log) { m_error_log = error_log; }

    // Incomplete groups dropped to keep the caps, since construction.
    quint64 droppedGroupCount() const { return m_dropped_groups; }
    qint64 heldBytes() const { return m_held_bytes; }

Q_SIGNALS:
    void parse(NmeaGroupInfo messages);
    void emitAckSignal(QString msg_tag, QString s_sfi);

private Q_SLOTS:
    void groupTimedOut();

private:
    void groupRemoved(NmeaDatagramGroup* group) override;
    // The index key of the group a datagram tag names from this sender:
    // sender, number of sentences and group id; empty for a tag without them.
    static QString groupKey(const QString& sender, const QString& tag);
    NmeaDatagramGroup* newGroup(const QString& sender, const QString& key);
    // Drops the oldest groups until every cap holds; the group being filled
    // may go too when it alone breaks a cap.
    void enforceCaps(const QString& sender);
    void dropOldest(NmeaDatagramGroup* group);

    // A settings group handed on lately, kept so that a resend of it (its
    // acknowledgement got lost) is not applied again over newer values.
    struct HandedOnGroup
    {
        QString identity;
        int ticks;
    };
    static QString groupIdentity(const NmeaDatagramGroup& group);

    InputErrorLogger* m_error_log = nullptr;
    QList<HandedOnGroup> m_handed_on;
    QHash<QString, NmeaDatagramGroup*> m_by_key;
    struct HeldGroup
    {
        QString key;
        QString sender;
        qint64 bytes;
    };
    QHash<NmeaDatagramGroup*, HeldGroup> m_held;
    // Each sender's groups, oldest first.
    QHash<QString, QList<NmeaDatagramGroup*>> m_by_sender;
    qint64 m_held_bytes = 0;
    quint64 m_dropped_groups = 0;
};
