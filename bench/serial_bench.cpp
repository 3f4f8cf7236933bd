// Lines per second cut from a serial stream of mixed real sentences: by the
// line cutter alone (chunks as a serial driver hands them over), and through
// a pseudo-terminal and the event-driven reader as the junction box reads.
// Lines per second = lines per iteration / time per iteration.

#include "hardware/nmealinecutter.h"
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

QByteArray mixedStream(int sentences)
{
    const QList<QByteArray> kinds{
        HardwareTest::sentence("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
        HardwareTest::sentence("GPRMC,225446.00,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A"),
        HardwareTest::sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"),
        HardwareTest::sentence("HEHDT,274.07,T"),
        HardwareTest::sentence("GPZDA,201530.00,04,07,2002,00,00"),
        HardwareTest::sentence("SDDPT,12.5,0.5,100.0"),
        QByteArray("!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*2C\r\n"),
    };
    QByteArray stream;
    for (int i = 0; i < sentences; ++i)
        stream += kinds.at(i % kinds.size());
    return stream;
}

} // namespace

class SerialBench : public QObject
{
    Q_OBJECT
private slots:
    void cutChunks_data()
    {
        QTest::addColumn<int>("chunkSize");
        QTest::newRow("16-byte chunks") << 16;
        QTest::newRow("64-byte chunks") << 64;
        QTest::newRow("4096-byte chunks") << 4096;
    }

    // 7000 lines per iteration.
    void cutChunks()
    {
        QFETCH(int, chunkSize);
        const QByteArray stream = mixedStream(7000);
        QList<QByteArray> chunks;
        for (int at = 0; at < stream.size(); at += chunkSize)
            chunks << stream.mid(at, chunkSize);
        int lines = 0;
        QBENCHMARK {
            NmeaLineCutter cutter;
            for (const QByteArray& chunk : qAsConst(chunks))
                lines += cutter.cut(chunk).size();
        }
        QVERIFY(lines > 0);
    }

    // 700 lines per iteration, written to the line and read by the reader.
    void readThroughSerialLine()
    {
        PtyPair pty;
        SerialReader reader(pty.portName(), 0, PortReadWrite, 115200);
        QVERIFY(reader.init());
        int received = 0;
        connect(&reader, &SerialReader::lineReceived, this, [&] { ++received; });
        const QByteArray stream = mixedStream(700);
        QBENCHMARK {
            received = 0;
            pty.write(stream);
            QElapsedTimer waited;
            waited.start();
            while (received < 700 && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        QCOMPARE(received, 700);
    }
};

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QCoreApplication app(argc, argv);
    SerialBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "serial_bench.moc"
