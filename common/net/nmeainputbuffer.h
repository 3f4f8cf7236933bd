#pragma once

#include "nmeabufferclass.h"
#include "nmeagroupinfo.h"

#include <QList>
#include <QString>

class InputErrorLogger;

// Gathers received datagrams into groups, asks for the acknowledgement of
// every settings datagram, hands each complete group on once and drops
// groups that stay incomplete too long.
class NmeaInputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    explicit NmeaInputBuffer(int interval_ms);

    bool add(const Datagram& datagram);

    // The group from this sender that the datagram's tag names.
    NmeaDatagramGroup* getRecievedGroupWithSenderSFI(const Datagram* datagram, const QString& sfi) const;
    // The datagram with this tag in the first group from this sender holding it.
    Datagram* getRecievedDatagram(const QString& tag, const QString& sfi) const;
    bool containsDatagramWithSenderSFI(const QString& tag, const QString& sfi) const;
    void removeGroupContainingSpecificDatagram(const QString& tag, const QString& sfi);

    // Where datagrams without any sentence are recorded; none by default.
    void setInputErrorLogger(InputErrorLogger* error_log) { m_error_log = error_log; }

Q_SIGNALS:
    void parse(NmeaGroupInfo messages);
    void emitAckSignal(QString msg_tag, QString s_sfi);

private Q_SLOTS:
    void groupTimedOut();

private:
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
};
