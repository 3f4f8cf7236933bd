#include "../settings/messagecapture.h"
#include "net/throttledlog.h"
#include "net/udpparserclass.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

using namespace UdpTest;

namespace {
std::atomic<qint64> g_nowMs{0};
const int kIntervalMs = 100;

qint64 pinnedClock()
{
    return g_nowMs;
}

// Collects the lines written from any thread. When the main thread writes
// the line it waits for, it runs the given step before that write returns.
class PausingCapture
{
public:
    PausingCapture(const QString& line, std::function<void()> step)
    {
        s_self = this;
        m_line = line;
        m_step = std::move(step);
        m_previous = qInstallMessageHandler(&PausingCapture::handle);
    }
    ~PausingCapture()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QStringList lines()
    {
        std::lock_guard<std::mutex> locked(m_lock);
        return m_lines;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        PausingCapture* self = s_self;
        {
            std::lock_guard<std::mutex> locked(self->m_lock);
            self->m_lines << message;
        }
        if (message == self->m_line && QThread::currentThread() == qApp->thread() && self->m_step) {
            const std::function<void()> step = std::move(self->m_step);
            self->m_step = nullptr;
            step();
        }
    }

    static PausingCapture* s_self;
    std::mutex m_lock;
    QStringList m_lines;
    QString m_line;
    std::function<void()> m_step;
    QtMessageHandler m_previous = nullptr;
};
PausingCapture* PausingCapture::s_self = nullptr;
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

    // Each row's writes at the times given (ms of the test's clock), then the
    // clock past the end of the interval and the event loop run: the lines
    // held in the last interval are told then, with no further line.
    void linesPerInterval_data()
    {
        QTest::addColumn<QList<int>>("writtenAtMs");
        QTest::addColumn<QStringList>("expected");
        QList<int> flood;
        for (int ms = 0; ms < kIntervalMs; ++ms)
            flood << ms;
        QTest::newRow("flood within one interval, told at its end")
            << flood << QStringList{"line 0", "line 99 (98 more like it since the last line)"};
        QList<int> longFlood;
        for (int ms = 0; ms < 3 * kIntervalMs; ++ms)
            longFlood << ms;
        QTest::newRow("flood over three intervals, the last told at its end")
            << longFlood
            << QStringList{"line 0", "line 100 (99 more like it since the last line)",
                           "line 200 (99 more like it since the last line)",
                           "line 299 (98 more like it since the last line)"};
        QTest::newRow("next interval tells what was held back")
            << QList<int>{0, 10, 20, 100} << QStringList{"line 0", "line 3 (2 more like it since the last line)"};
        QTest::newRow("a single line held is told at the interval's end")
            << QList<int>{0, 10} << QStringList{"line 0", "line 1"};
        QTest::newRow("nothing held, no count line") << QList<int>{0} << QStringList{"line 0"};
        QTest::newRow("quiet source, every line") << QList<int>{0, 100, 200}
                                                  << QStringList{"line 0", "line 1", "line 2"};
        QTest::newRow("clock before the last line holds nothing for good")
            << QList<int>{50, 0, 10} << QStringList{"line 0", "line 1", "line 2"};
    }
    void linesPerInterval()
    {
        QFETCH(QList<int>, writtenAtMs);
        QFETCH(QStringList, expected);
        MessageCapture capture;
        const auto written = [&capture] { return capture.taken().filter(QRegularExpression("^line ")); };
        ThrottledLog log(kIntervalMs);
        for (int i = 0; i < writtenAtMs.size(); ++i) {
            g_nowMs = writtenAtMs.at(i);
            log.write(QStringLiteral("line %1").arg(i));
        }
        g_nowMs = writtenAtMs.last() + 2 * kIntervalMs;
        QTRY_COMPARE_WITH_TIMEOUT(written(), expected, 5000);
        // Nor anything later: each held line is told once.
        QTest::qWait(2 * kIntervalMs);
        QCOMPARE(written(), expected);
    }

    // Lines held when the log goes are told then: the run ends there.
    void heldLinesAreToldAtTheLogsEnd()
    {
        MessageCapture capture;
        {
            ThrottledLog log(kIntervalMs);
            log.write(QStringLiteral("line 0"));
            log.write(QStringLiteral("line 1"));
            log.write(QStringLiteral("line 2"));
        }
        QCOMPARE(capture.taken().filter(QRegularExpression("^line ")),
                 (QStringList{"line 0", "line 2 (1 more like it since the last line)"}));
    }

    // The log goes while the timer of its held line runs on another thread:
    // the line is told once, by the log's end.
    void heldLineIsToldOnceWhenTheLogGoesBesideItsTimer()
    {
        QThread thread;
        QObject worker;
        worker.moveToThread(&thread);
        thread.start();
        QSemaphore timerHadItsTurn;
        auto log = std::make_unique<ThrottledLog>(kIntervalMs);
        // While the log's end writes its line, the clock passes the interval
        // and the other thread's timers run: the held line's timer is due
        // before the one that lets the end go on.
        PausingCapture capture(QStringLiteral("line 1"), [&] {
            g_nowMs = 10 * kIntervalMs;
            QMetaObject::invokeMethod(&worker, [&] {
                QTimer::singleShot(3 * kIntervalMs, Qt::PreciseTimer, [&] { timerHadItsTurn.release(); });
            });
            QVERIFY(timerHadItsTurn.tryAcquire(1, 60000));
        });
        QMetaObject::invokeMethod(
            &worker,
            [&] {
                log->write(QStringLiteral("line 0"));
                g_nowMs = 10;
                log->write(QStringLiteral("line 1"));
            },
            Qt::BlockingQueuedConnection);
        log.reset();
        thread.quit();
        thread.wait();
        QCOMPARE(capture.lines().filter(QRegularExpression("^line ")), (QStringList{"line 0", "line 1"}));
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
        // The lines held would be told at the interval's end, in a later test.
        ThrottledLog::forgetAll();
    }
};

ES_TEST(ThrottledLogTest)
#include "throttledlogtest.moc"
