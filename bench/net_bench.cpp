// Receive throughput of single-sentence NMEA datagrams: TAG checksum check,
// TAG parsing into a datagram record and group assembly in the input buffer.
// Run: build/<dir>/bench/bench_net (prints datagrams per second at the end).

#include "net/datagram.h"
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

private:
    QList<QByteArray> m_datagrams;
};

QTEST_GUILESS_MAIN(NetBench)
#include "net_bench.moc"
