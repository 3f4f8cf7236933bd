// Serial lines deliver whatever the wire carries: noise, broken sentences,
// binary data, lines that never end. Real sentences are damaged at random
// (fixed seed) and cut into chunks for the line reader; run under the
// sanitizer build, a crash, a read past the data or a buffer that grows
// fails the test.

#include "hardware/nmealinecutter.h"
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using HardwareTest::captureLog;
using HardwareTest::sentence;

namespace {

const QList<QByteArray> kSentences{
    sentence("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
    sentence("GPRMC,225446.00,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A"),
    sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"),
    sentence("HEHDT,274.07,T"),
    sentence("GPZDA,201530.00,04,07,2002,00,00"),
    sentence("SDDPT,12.5,0.5,100.0"),
    sentence("SDDBT,41.0,f,12.5,M,6.8,F"),
    QByteArray("!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*2C\r\n"),
    sentence("PZRWTEST,0,1,2,3,4,5,6,7,8,9"),
};

const QList<QByteArray> kTokens{"$", "!", "\r\n", "\n", "\r", ",", "*", QByteArray(1, '\0'), "$GP", "*7F"};

QByteArray damaged(QRandomGenerator& random)
{
    QByteArray data;
    const int pieces = 1 + random.bounded(3);
    for (int i = 0; i < pieces; ++i)
        data += kSentences.at(random.bounded(kSentences.size()));
    const int steps = random.bounded(5);
    for (int step = 0; step < steps; ++step) {
        const int at = random.bounded(data.size() + 1);
        switch (random.bounded(6)) {
        case 0:
            if (at < data.size())
                data[at] = char(random.bounded(256));
            break;
        case 1:
            data.insert(at, kTokens.at(random.bounded(kTokens.size())));
            break;
        case 2:
            data.remove(at, 1 + random.bounded(10));
            break;
        case 3:
            // A long run without a line end.
            data.insert(at, QByteArray(random.bounded(300), char('A' + random.bounded(26))));
            break;
        case 4: {
            QByteArray noise(random.bounded(120), '\0');
            for (char& c : noise)
                c = char(random.bounded(256));
            data.insert(at, noise);
            break;
        }
        default:
            data.truncate(at);
            break;
        }
    }
    return data;
}

// What a line handed on may look like, whatever came in.
QString lineFault(const QString& line)
{
    if (!line.endsWith('\n') || line.indexOf('\n') != line.size() - 1)
        return "line end not at the end";
    if (line.contains(QChar(0)))
        return "zero byte in the line";
    if (line.lastIndexOf('$') > 0)
        return "a later $ left in the line";
    return QString();
}

} // namespace

class LineReaderMutationTest : public QObject
{
    Q_OBJECT
private slots:
    void damagedChunksThroughTheCutter()
    {
        QRandomGenerator random(20221);
        NmeaLineCutter cutter;
        int lines = 0;
        int whole = 0;
        for (int i = 0; i < 100000; ++i) {
            QByteArray stream = damaged(random);
            // Split as a serial line would deliver it.
            while (!stream.isEmpty()) {
                const QByteArray chunk = stream.left(1 + random.bounded(64));
                stream.remove(0, chunk.size());
                for (const QString& line : cutter.cut(chunk)) {
                    const QString fault = lineFault(line);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault + ": " + line.toLatin1().toHex()));
                    ++lines;
                    if (kSentences.contains(line.toLatin1()))
                        ++whole;
                }
                QVERIFY(cutter.pending().size() <= NmeaLineCutter::MaxSentenceLength);
            }
        }
        // Undamaged sentences among the noise still come through.
        QVERIFY(whole > 10000);
        QVERIFY(lines > whole);
    }

    void damagedStreamThroughASerialLine()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialReader reader(pty.portName(), 0, PortReadWrite, 4800);
        captureLog([&] { QVERIFY(reader.init()); });
        QStringList received;
        connect(&reader, &SerialReader::lineReceived, this, [&](const QString& line) { received << line; });

        QRandomGenerator random(4711);
        for (int i = 0; i < 3000; ++i) {
            pty.write(damaged(random));
            if (i % 50 == 0)
                QTest::qWait(1);
        }
        // Whatever came before, the line is still read and a sentence comes
        // through (once the damaged bytes are gone: a zero byte ends a chunk).
        pty.write("\n");
        QTest::qWait(200);
        const QByteArray last = sentence("SDDPT,99.9,0.0,100.0");
        pty.write(last);
        QTRY_VERIFY(!received.isEmpty() && received.last() == QString::fromLatin1(last));
        QVERIFY(reader.isOpen());
        for (const QString& line : qAsConst(received))
            QVERIFY2(lineFault(line).isEmpty(), qPrintable(line.toLatin1().toHex()));
    }
};

ES_TEST(LineReaderMutationTest)

#include "linereadermutationtest.moc"
