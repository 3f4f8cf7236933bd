// Receive throughput of single-sentence NMEA datagrams: TAG checksum check,
// TAG parsing into a datagram record and group assembly in the input buffer.
// Also the cost of many incomplete groups from many senders, as a flood from
// the ship's network makes them (ES_BENCH_HALF_GROUPS sets how many).
// Run: build/<dir>/bench/bench_net (prints datagrams per second at the end).

#include "net/datagram.h"
#include "nmea/crc8.h"
#include "net/messagetype.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/udpparserclass.h"
#include "net/udpsfiprovider.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
class BenchSfis : public UdpSfiProvider
{
public:
    QString internalLocalSfi() const override { return "KV9998"; }
    QString internalPairedSfi() const override { return "XX9998"; }
    QString externalLocalSfi() const override { return "AB0001"; }
    QStringList externallyConnectedSfis() const override { return {}; }
};

constexpr int kBatch = 1000;
constexpr int kSenders = 1000;

// The first of two datagrams of a group that is never completed.
QByteArray halfGroup(int sender, int sequence)
{
    const QString source = QStringLiteral("AA%1").arg(sender, 4, 10, QLatin1Char('0'));
    const int id = sequence % 99 + 1;
    const int sentences = 2 + sequence / 99;
    const QString fields = QStringLiteral("g:1-%1-%2,s:%3,n:%4").arg(sentences).arg(id).arg(source).arg(sequence % 999 + 1);
    const QString gga = "$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n";
    return QByteArrayLiteral("UdPbC") + '\0'
           + (QLatin1Char('\\') + fields + QLatin1Char('*') + CRC8::calculateChecksum(fields) + QLatin1Char('\\') + gga)
                 .toLatin1();
}
} // namespace

class NetBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Datagrams as another unit's packer makes them: one GGA sentence each.
        BenchSfis sfis;
        NmeaOverUdpController packer(56, 5, 10, &sfis);
        connect(&packer, &NmeaOverUdpController::sendDatagrams, this,
                [this](const QList<QByteArray>& datagrams) { m_datagrams << datagrams; });
        const QString gga = "$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n";
        for (int i = 0; i < kBatch; ++i)
            packer.packUdp({gga}, Other_Message, false, QString());
    }

    void checkParseAssemble()
    {
        NmeaInputBuffer buffer(3600 * 1000);
        int handedOn = 0;
        connect(&buffer, &NmeaInputBuffer::parse, this, [&handedOn] { ++handedOn; });
        QElapsedTimer clock;
        qint64 datagrams = 0;
        clock.start();
        QBENCHMARK {
            for (const QByteArray& data : m_datagrams) {
                if (!UdpParserClass::checkDatagramChecksums(data))
                    continue;
                const Datagram record(data, QStringList());
                if (record.getToBeProcessed())
                    buffer.add(record);
            }
            datagrams += m_datagrams.size();
        }
        const qint64 elapsed = clock.nsecsElapsed();
        QCOMPARE(handedOn, int(datagrams));
        qInfo("%.0f single-sentence datagrams per second", datagrams * 1e9 / double(elapsed));
    }

    void halfGroupsFromManySenders()
    {
        const int total = qEnvironmentVariableIsSet("ES_BENCH_HALF_GROUPS")
                              ? qEnvironmentVariableIntValue("ES_BENCH_HALF_GROUPS")
                              : 100000;
        QList<QByteArray> flood;
        for (int i = 0; i < total; ++i)
            flood << halfGroup(i % kSenders, i / kSenders);
        NmeaInputBuffer buffer(3600 * 1000);
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray& data : flood) {
            const Datagram record(data, QStringList());
            if (record.getToBeProcessed())
                buffer.add(record);
        }
        const qint64 elapsed = clock.nsecsElapsed();
        qInfo("%d half-groups from %d senders: %.3f s, %.2f us per datagram, %d groups held", total, kSenders,
              elapsed / 1e9, elapsed / 1e3 / total, buffer.size());
    }

private:
    QList<QByteArray> m_datagrams;
};

QTEST_GUILESS_MAIN(NetBench)
#include "net_bench.moc"
