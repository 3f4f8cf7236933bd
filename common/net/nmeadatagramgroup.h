#pragma once

#include "datagram.h"

#include <QList>
#include <QString>
#include <QStringList>

class InputErrorLogger;

// The datagrams of one sentence group (TAG "g:"), gathered until the group is
// complete, or kept after sending until every destination has acknowledged.
class NmeaDatagramGroup
{
public:
    NmeaDatagramGroup() = default;
    // A copy starts counting afresh: sentence count 0, expected count -1,
    // not parsed.
    NmeaDatagramGroup(const NmeaDatagramGroup& other);
    NmeaDatagramGroup& operator=(const NmeaDatagramGroup& other);

    // Adds a datagram not held yet; a datagram without any sentence is counted
    // as a sentence error on the UDP port and logged to the error log, if one
    // is given.
    void addToNmeaDatagramGroup(const Datagram& datagram, InputErrorLogger* error_log = nullptr);
    // The sentences of all datagrams, in the order the datagrams were added.
    QStringList getCompleteGroup() const;

    bool contains(const QString& tag) const;
    Datagram* getDatagramPointer_2(const QString& tag);
    Datagram* valueStack(const QString& tag) { return getDatagramPointer_2(tag); }
    // The tag names this group: same group id and same number of sentences.
    bool containsMessageTag_2(const QString& tag) const;
    void setGroupInfoFromTag_2(const QString& tag);

    bool areAllDatagramsAcked() const;
    // Acknowledges one held datagram for one SFI; true when all are acknowledged.
    bool ackUdpDatagram(const QString& tag, const QString& sfi);
    // Removes this very datagram (compared by address).
    void removeDatagram_2(const Datagram* datagram);

    int size() const { return m_sentence_count; }
    QList<Datagram> udp_packets() const { return m_datagrams; }
    void setUdp_packets(const QList<Datagram>& datagrams) { m_datagrams = datagrams; }
    QList<Datagram>* getDatagramListPointer() { return &m_datagrams; }
    QString getSource_sfi() const { return m_source_sfi; }
    void setSource_sfi(const QString& sfi) { m_source_sfi = sfi; }
    QStringList getDestination_sfis() const { return m_destination_sfis; }
    void setDestination_sfis(const QStringList& sfis) { m_destination_sfis = sfis; }
    QString group_ID() const { return m_group_id; }
    void setGroup_ID(const QString& id) { m_group_id = id; }
    bool getIsComplete() const { return m_complete; }
    void setIsComplete(bool complete) { m_complete = complete; }
    bool getIsParsed() const { return m_parsed; }
    void setIsParsed(bool parsed) { m_parsed = parsed; }

private:
    QList<Datagram> m_datagrams;
    QString m_source_sfi;
    QStringList m_destination_sfis;
    QString m_group_id;
    qint32 m_sentence_count = 0;
    qint32 m_expected_sentence_count = -1;
    bool m_complete = false;
    bool m_parsed = false;
};
