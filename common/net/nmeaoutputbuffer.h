#pragma once

#include "nmeabufferclass.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Keeps every sent settings group until all its destinations have
// acknowledged it: resends what is missing on ticks 2 to 11 after sending and
// reports the silent destinations on tick 12.
class NmeaOutputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    explicit NmeaOutputBuffer(int interval_ms);

    // Stores a copy; a group still held under the same group id is given up
    // and its silent destinations are reported lost.
    bool moveToOutputBuffer(const NmeaDatagramGroup& group);
    // The first group holding a datagram with this tag, and that datagram;
    // both null when there is none.
    void getDatagramAndContainingGroupPointers_2(const QString& tag, Datagram** datagram,
                                                 NmeaDatagramGroup** group) const;
    void removeGroupFromOutputBuffer_2(NmeaDatagramGroup* group) { removeGroup(group); }
    bool holdsGroupId(const QString& group_id) const;

Q_SIGNALS:
    void resendDatagram(QList<QByteArray> datagram, bool to_internal_interface);
    void lostCommunicationWithSfi(QString sfi);
    void resendDatagramInternally(QList<QByteArray> datagram, bool to_internal_interface);

private Q_SLOTS:
    void groupTimedOut();

private:
    // Destinations that have not acknowledged every datagram of the group, each once.
    static QStringList silentSfis(const NmeaDatagramGroup& group);
};
