#pragma once

#include "loopbackendpoint.h"

#include <QByteArray>
#include <QNetworkInterface>
#include <QString>
#include <QVector>

#include <functional>

class QUdpSocket;

// Sends the same foreign NMEA sentence, TAG-blocked as a unit on the ship's
// network writes it, at an even pace to one group on the loopback device.
class DatagramFlood
{
public:
    struct Result {
        qint64 sent = 0;
        qint64 failed = 0;
        double seconds = 0.0;
    };

    DatagramFlood(const QNetworkInterface& loopback, const LoopbackEndpoint& target);
    ~DatagramFlood();

    bool isReady() const { return m_ready; }
    QString errorString() const { return m_error; }

    void setSourceSfi(const QString& sfi) { m_sourceSfi = sfi; }
    void setSentence(const QString& sentence) { m_sentence = sentence; }

    // rate datagrams a second for the given time (rate x seconds in all),
    // each due at its own moment; stops early when stop() turns true.
    Result run(int rate, double seconds, const std::function<bool()>& stop);

    // "UdPbC", NUL, the TAG block "s:<sfi>,n:<line>" with its checksum, the sentence.
    static QByteArray datagram(const QString& sourceSfi, int lineNumber, const QString& sentence);
    // Line numbers count 1 to 999 and start again.
    static int lineNumber(qint64 index) { return int(index % kLineNumbers) + 1; }
    static constexpr int kLineNumbers = 999;

private:
    bool send(qint64 index);
    void prepareDatagrams();

    QUdpSocket* m_socket;
    LoopbackEndpoint m_target;
    QString m_sourceSfi = QStringLiteral("GP0001");
    QString m_sentence = QStringLiteral("$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n");
    // One datagram per line number, built before sending starts.
    QVector<QByteArray> m_datagrams;
    bool m_ready = false;
    QString m_error;
};
