#pragma once

#include "net/nmeagroupinfo.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Carries one serialized settings line between the two programs as a group
// of proprietary sentences ("$PZRWAVG,..."), each at most 82 characters, and
// joins a received group back into the line.
//
// The line travels escaped: every character that means something to a
// sentence or to the datagram around it ("$", "!", "*", "\", "^", "~", line
// ends and other control characters) and every character outside printable
// ASCII is written as "^" and the two hexadecimal digits of its UTF-8 bytes,
// the reserved-character notation of NMEA 0183. Any text thus survives the
// trip unchanged, also one that holds the sentence's own address.
class NmeaParserClass : public QObject
{
    Q_OBJECT
public:
    explicit NmeaParserClass(QObject* parent = nullptr);

    // The line in its escaped form and back; unescape of a text that is no
    // correct escaped form gives a null string.
    static QString escaped(const QString& line);
    static QString unescaped(const QString& text);

    QString getReceivedData() const { return m_received_data; }
    QStringList getReceivedDataList() const { return m_received_data_list; }
    QStringList getSendingDataList() const { return m_sending_data_list; }
    QString getSendingData() const { return m_sending_data; }
    QString getLocalFormatter() const { return m_local_formatter; }
    QString getExternalFormatter() const { return m_external_formatter; }
    void setSendingData(const QString& data) { m_sending_data = data; }
    void setLocalFormatter(const QString& formatter) { m_local_formatter = formatter; }
    void setExternalFormatter(const QString& formatter) { m_external_formatter = formatter; }
    void setReceivedDataList(const QStringList& sentences) { m_received_data_list = sentences; }

public Q_SLOTS:
    // The sentences of one line: port UDP, internal, no SFIs. An empty line,
    // or an address too long to leave room for any text, gives no sentence.
    NmeaGroupInfo dataToNmeaList(QString data, QString address = QStringLiteral("PZRWMMM"));
    // The joined line, also emitted when not empty. One faulty sentence
    // (framing, checksum, escaping) drops the whole group: a line with a
    // piece missing would be applied as a different setting.
    QString nmeaListToData(NmeaGroupInfo group);

Q_SIGNALS:
    void dataReceived(QString data);
    // Declared for the sending side's users; the sentences are returned instead.
    void nmeaListReadyToBeSent(NmeaGroupInfo group);

private:
    // The text after the address of one received sentence, or a null string
    // when the sentence is faulty.
    QString payloadOf(const QString& sentence);

    QStringList m_received_data_list;
    QString m_received_data;
    QStringList m_sending_data_list;
    QString m_sending_data;
    QString m_local_formatter;
    QString m_external_formatter;
};
