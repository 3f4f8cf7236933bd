#pragma once

#include "nmeadatagramgroup.h"

#include <QList>
#include <QObject>
#include <QString>

class QTimer;

// Datagram groups held between ticks of a repeating timer. Each group is a
// separate object, so the group and datagram pointers handed out stay valid
// until that group itself is removed.
class NmeaBufferClass : public QObject
{
    Q_OBJECT
public:
    explicit NmeaBufferClass(int interval_ms);
    ~NmeaBufferClass() override;

    int size() const { return m_groups.size(); }
    // Groups whose id and number of sentences the datagram tag names.
    QList<NmeaDatagramGroup*> getGroupByMessageTag(const QString& tag) const;
    // Groups that hold a datagram with exactly this tag.
    QList<NmeaDatagramGroup*> getGroupContainingUdp(const QString& tag) const;
    // List positions of the groups that hold a datagram with this tag.
    QList<int> containsDatagram(const QString& tag) const;
    QList<int> indexesToBeRemoved(const QString& tag) const { return containsDatagram(tag); }
    void removeGroupWithId(const QString& group_id);

protected:
    const QList<NmeaDatagramGroup*>& groups() const { return m_groups; }
    NmeaDatagramGroup* appendGroup(const NmeaDatagramGroup& group);
    // Removes and deletes one group; unknown pointers are ignored.
    void removeGroup(NmeaDatagramGroup* group);
    // Called by removeGroup just before a held group is deleted, so that a
    // subclass can drop what it keeps about the group.
    virtual void groupRemoved(NmeaDatagramGroup* /*group*/) { }

    QTimer* m_timer;

private:
    QList<NmeaDatagramGroup*> m_groups;
};
