/*
 * Checks that CrossThreadCall::post runs a callable on the receiver object's thread for queued,
 * automatic and blocking connections. It also checks that a queued call on the caller's own thread
 * waits for the event loop, while an automatic one runs at once. Each round writes a value, posts
 * a call that reads and overwrites it, and then checks what the call saw and which thread ran it.
 */
#include "settings/crossthreadcall.h"
#include "testregistry.h"

#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// Plain fields on purpose: only the call's own hand-over orders them.
struct Shared {
    int written = 0;
    int seen = 0;
    QThread* ranOn = nullptr;
    // Only this flag is atomic, because the caller thread polls it while the worker thread sets
    // it.
    std::atomic<bool> done{false};
};
} // namespace

// Calls handed to another object's thread run there, see what the caller
// wrote before the call, and a blocking one returns what the callee wrote.
class CrossThreadCallTest : public QObject
{
    Q_OBJECT
private slots:
    void runsOnTheReceiversThread_data()
    {
        QTest::addColumn<Qt::ConnectionType>("type");
        QTest::newRow("queued") << Qt::QueuedConnection;
        QTest::newRow("automatic") << Qt::AutoConnection;
        QTest::newRow("blocking") << Qt::BlockingQueuedConnection;
    }
    void runsOnTheReceiversThread()
    {
        QFETCH(Qt::ConnectionType, type);
        QThread worker;
        QObject receiver;
        receiver.moveToThread(&worker);
        worker.start();

        Shared shared;
        const QByteArray payload(4096, 'x');
        // The 4096-byte payload is captured by value and adds 1000 to seen if the copy reaching
        // the worker is not intact. For example, round 7 expects seen to be exactly 7.
        for (int round = 1; round <= 50; ++round) {
            shared.written = round;
            shared.done.store(false);
            QVERIFY(CrossThreadCall::post(
                &receiver,
                [&shared, payload, round] {
                    shared.seen = shared.written + (payload.count('x') == 4096 ? 0 : 1000);
                    shared.ranOn = QThread::currentThread();
                    shared.written = -round;
                    shared.done.store(true);
                },
                type));
            // Only a blocking connection has finished the callee when post returns, so only then
            // can written be checked at once as -round.
            if (type == Qt::BlockingQueuedConnection)
                QCOMPARE(shared.written, -round);
            QTRY_VERIFY(shared.done.load());
            QCOMPARE(shared.seen, round);
            QCOMPARE(shared.ranOn, &worker);
        }
        worker.quit();
        QVERIFY(worker.wait(10000));
    }

    void aQueuedCallOnTheOwnThreadWaitsForTheEventLoop()
    {
        QObject receiver;
        int calls = 0;
        CrossThreadCall::post(&receiver, [&calls] { ++calls; });
        // The default post is queued, so nothing runs until QTRY_COMPARE spins the event loop.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        CrossThreadCall::post(&receiver, [&calls] { ++calls; }, Qt::AutoConnection);
        // With AutoConnection on the receiver's own thread, the call runs inside post, so the
        // count reaches 2 without waiting.
        QCOMPARE(calls, 2);
    }
};

ES_TEST(CrossThreadCallTest)
#include "crossthreadcalltest.moc"
