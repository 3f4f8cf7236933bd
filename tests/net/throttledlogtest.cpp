#include "net/throttledlog.h"
#include "net/udpparserclass.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QTest>

using namespace UdpTest;

namespace {
qint64 g_nowMs = 0;

qint64 pinnedClock()
{
    return g_nowMs;
}
} // namespace

// Lines that foreign input repeats: one per interval, the rest counted.
class ThrottledLogTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_nowMs = 0;
        ThrottledLog::setClock(&pinnedClock);
    }
    void cleanup() { ThrottledLog::setClock(nullptr); }

    void linesPerInterval_data()
    {
        QTest::addColumn<QList<int>>("writtenAtMs");
        QTest::addColumn<QStringList>("expected");
        QList<int> flood;
        for (int ms = 0; ms < 1000; ++ms)
            flood << ms;
        QTest::newRow("flood within one interval") << flood << QStringList{"line 0"};
        QTest::newRow("next interval tells what was held back")
            << QList<int>{0, 100, 200, 10000} << QStringList{"line 0", "line 3 (2 more like it since the last line)"};
        QTest::newRow("quiet source, every line") << QList<int>{0, 10000, 20000}
                                                  << QStringList{"line 0", "line 1", "line 2"};
        QTest::newRow("clock before the last line holds nothing for good")
            << QList<int>{5000, 0, 100} << QStringList{"line 0", "line 1"};
    }
    void linesPerInterval()
    {
        QFETCH(QList<int>, writtenAtMs);
        QFETCH(QStringList, expected);
        ThrottledLog log;
        const QStringList written = captureDebug([&] {
            for (int i = 0; i < writtenAtMs.size(); ++i) {
                g_nowMs = writtenAtMs.at(i);
                log.write(QStringLiteral("line %1").arg(i));
            }
        });
        QCOMPARE(written, expected);
    }

    // A thousand malformed TAG blocks in a second leave at most one line.
    void malformedTagFloodIsBounded()
    {
        const QByteArray malformed = header() + "\\g:1-1-1,s:AB00011,n:5*00\\$GPGGA,1*00\r\n";
        const QStringList written = captureDebug([&] {
            for (int i = 0; i < 1000; ++i)
                UdpParserClass::getSourceSFITag(malformed);
        });
        QVERIFY2(written.size() <= 1, qPrintable(written.join('\n').left(500)));
        // The count held back goes out with the next line: written here, so
        // that no later test reads it.
        ThrottledLog::setIntervalOverride(0);
        captureDebug([&] { UdpParserClass::getSourceSFITag(malformed); });
        ThrottledLog::setIntervalOverride(-1);
    }
};

ES_TEST(ThrottledLogTest)
#include "throttledlogtest.moc"
