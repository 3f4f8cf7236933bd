#pragma once

#include "loopbackendpoint.h"

#include <QByteArray>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QUdpSocket;

// Sends foreign NMEA sentences, TAG-blocked as units on the ship's network
// write them, at an even pace to one group: from the loopback device, or
// from the ship's side of a private test network.
class DatagramFlood
{
public:
    struct Result {
        qint64 sent = 0;
        qint64 failed = 0;
        double seconds = 0.0;
    };

    // On a ship device (ShipDevice) the datagrams go out as another unit's
    // would: from that device's address, not looped back to this machine.
    DatagramFlood(const QNetworkInterface& device, const LoopbackEndpoint& target, bool shipDevice = false);
    ~DatagramFlood();

    bool isReady() const { return m_ready; }
    QString errorString() const { return m_error; }

    void setSourceSfi(const QString& sfi) { setSourceSfis(sfi, 1); }
    // Datagram i comes from the (i mod count)-th SFI counted up from the
    // first one (its four digits); each source counts its own lines.
    void setSourceSfis(const QString& first, int count);
    // Sent in turn. "%SFI%" in a sentence stands for the source SFI of its
    // datagram; a sentence without "*" gets its checksum.
    void setSentences(const QStringList& sentences);
    void setSentence(const QString& sentence) { setSentences({sentence}); }

    // rate datagrams a second for the given time (rate x seconds in all),
    // each due at its own moment; stops early when stop() turns true.
    Result run(int rate, double seconds, const std::function<bool()>& stop);

    // "UdPbC", NUL, the TAG block "s:<sfi>,n:<line>" with its checksum, the sentence.
    static QByteArray datagram(const QString& sourceSfi, int lineNumber, const QString& sentence);
    // Line numbers count 1 to 999 and start again.
    static int lineNumber(qint64 index) { return int(index % kLineNumbers) + 1; }
    static constexpr int kLineNumbers = 999;
    // The count-th SFI after first (first itself for 0); empty past "..9999".
    static QString sfiAfter(const QString& first, int count);
    // The sentence for one source: "%SFI%" replaced, checksum and CR LF added when missing.
    static QString sentenceFrom(const QString& sentence, const QString& sfi);

private:
    bool send(qint64 index);
    // Each source's sentences, ready to be TAG-blocked.
    void prepareSentences();

    QUdpSocket* m_socket;
    LoopbackEndpoint m_target;
    QStringList m_sourceSfis { QStringLiteral("GP0001") };
    QStringList m_sentences { QStringLiteral("$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n") };
    // Per source, its sentences in turn.
    QVector<QStringList> m_ready_sentences;
    bool m_ready = false;
    QString m_error;
};
