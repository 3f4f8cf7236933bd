/*
 * Owns a list of heap copies of NmeaDatagramGroup and a repeating timer started at construction.
 * Lookups scan every group and return all matches, as pointers or as positions. removeGroup calls
 * groupRemoved before deleting, and the destructor deletes whatever remains.
 */
#include "nmeabufferclass.h"

#include <QTimer>

NmeaBufferClass::NmeaBufferClass(int interval_ms)
    : m_timer(new QTimer(this))
{
    // The timer is a child of the buffer, so it is freed with it.
    m_timer->start(interval_ms);
}

NmeaBufferClass::~NmeaBufferClass()
{
    qDeleteAll(m_groups);
}

QList<NmeaDatagramGroup*> NmeaBufferClass::getGroupByMessageTag(const QString& tag) const
{
    QList<NmeaDatagramGroup*> found;
    for (NmeaDatagramGroup* group : m_groups) {
        if (group->containsMessageTag_2(tag))
            found << group;
    }
    return found;
}

QList<NmeaDatagramGroup*> NmeaBufferClass::getGroupContainingUdp(const QString& tag) const
{
    QList<NmeaDatagramGroup*> found;
    for (NmeaDatagramGroup* group : m_groups) {
        if (group->contains(tag))
            found << group;
    }
    return found;
}

QList<int> NmeaBufferClass::containsDatagram(const QString& tag) const
{
    QList<int> positions;
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i)->contains(tag))
            positions << i;
    }
    return positions;
}

void NmeaBufferClass::removeGroupWithId(const QString& group_id)
{
    // Iterates a copy because removeGroup changes m_groups; every group with the ID is removed.
    const QList<NmeaDatagramGroup*> all = m_groups;
    for (NmeaDatagramGroup* group : all) {
        if (group->group_ID() == group_id)
            removeGroup(group);
    }
}

NmeaDatagramGroup* NmeaBufferClass::appendGroup(const NmeaDatagramGroup& group)
{
    // The returned pointer stays owned by the buffer; removeGroup or the destructor deletes it.
    m_groups.append(new NmeaDatagramGroup(group));
    return m_groups.last();
}

void NmeaBufferClass::removeGroup(NmeaDatagramGroup* group)
{
    // A pointer not in the list is ignored, so a second removal neither calls groupRemoved nor
    // deletes again.
    if (!m_groups.removeOne(group))
        return;
    // The group is still valid while groupRemoved runs.
    groupRemoved(group);
    delete group;
}
