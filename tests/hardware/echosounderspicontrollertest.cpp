/*
 * Drives EchosounderSPI_Controller against the scripted board in FakeSpiTransceiver. It checks the
 * commands the controller sends to the board and the signals it emits as it goes through ping,
 * wait and upload. Each test builds a Rig, which configures two channels with a short measurement
 * time, loads the board's samples and records the controller's signals in arrival order. Tests
 * then switch channels on or ask for single pings, and wait with QTRY checks while the event loop
 * runs the cycle. Board commands number channels from 1 while controller calls number them from 0,
 * so controller channel 0 appears as "measure 1".
 */
#include "fakespitransceiver.h"
#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/emptywaitstate.h"
#include "hardware/spipinging/idlestate.h"
#include "hardware/spipinging/startpingingch1.h"
#include "hardware/tq305_spi_device.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace
{
// Measurement time per ping; Rig::run and the waits scale with it, e.g. run(8) waits 8 × 20 = 160
// ms.
const int kDelayMs = 20;
// Sampling points per channel; a record carries 2 * kPoints = 8 sample bytes, matching the four
// samples each board channel is given.
const int kPoints = 4;

// Makes sure a watchdog is installed before the controller's init registers its thread; the static
// instance is created once and reused by every later call.
void ensureWatchdog()
{
    // Installed again when a test that brought its own watchdog has taken it away.
    static Watchdog* watchdog = new Watchdog;
    if (!WatchdogSingletonWrapper::instance().installedWatchdog())
        WatchdogSingletonWrapper::instance().setWatchdog(watchdog);
}

// Reads a little-endian 16-bit word, low byte at offset and high byte at offset + 1, e.g. bytes
// 0x50, 0xC3 give 0xC350 = 50000. Each byte is cast to uchar first so a byte above 0x7F is not
// sign-extended into the high byte.
quint16 wordAt(const QByteArray& bytes, int offset)
{
    return static_cast<quint16>(static_cast<uchar>(bytes[offset]) | (static_cast<uchar>(bytes[offset + 1]) << 8));
}

// A controller on the test's thread with a fake board: short measurement
// time and a few sampling points per channel.
struct Rig {
    // Declared before controller, so it is constructed before the controller and destroyed after
    // it.
    FakeSpiTransceiver board;
    std::unique_ptr<EchosounderSPI_Controller> controller;
    // These three stay null when the rig is built without spies; each records entry holds the
    // record bytes as argument 0 and the channel as argument 1.
    std::unique_ptr<QSignalSpy> records;
    std::unique_ptr<QSignalSpy> mutes;
    std::unique_ptr<QSignalSpy> finished;
    // Ping starts and ends and records, in order; the cycle keeps running, so
    // tests compare what came first.
    QStringList events;

    // With spies false no QSignalSpy or lambda is tied to the controller, so recordChannels must
    // not be used and events stays empty.
    explicit Rig(bool spies = true)
        : controller(new EchosounderSPI_Controller)
    {
        controller->setSPI_Device(new TQ305_SPI_Device(0, QStringLiteral("/dev/spidev32766")));
        controller->setDelayTime(kDelayMs);
        // Channel 0 at 50000 and channel 1 at 200000, both with kPoints points; the frequency
        // reappears in each record, which the tests check.
        controller->channelSetParameters(0, 50000, 300, 400, 1, 0, kPoints, 1, 1500, 2, 0);
        controller->channelSetParameters(1, 200000, 100, 300, 2, 0, kPoints, 1, 1500, 2, 1);
        // Samples are keyed by the board's 1-based channel, so 11 to 14 belong to controller
        // channel 0 and 21 to 24 to controller channel 1.
        board.setSamples(1, { 11, 12, 13, 14 });
        board.setSamples(2, { 21, 22, 23, 24 });
        if (!spies)
            return;
        records.reset(new QSignalSpy(controller.get(), &EchosounderSPI_Controller::recievedBinaryMessage));
        mutes.reset(new QSignalSpy(controller.get(), &EchosounderSPI_Controller::muteConfirmed));
        finished.reset(new QSignalSpy(controller.get(), &EchosounderSPI_Controller::pingFinished));
        EchosounderSPI_Controller* c = controller.get();
        // All three signals feed one list so tests can compare the order of start, finish and
        // record; the controller is the context object of each connection.
        QObject::connect(c, &EchosounderSPI_Controller::pingStarting, c, [this] { events << "start"; });
        QObject::connect(c, &EchosounderSPI_Controller::pingFinished, c, [this] { events << "finished"; });
        QObject::connect(c, &EchosounderSPI_Controller::recievedBinaryMessage, c,
                         [this](const QByteArray&, int channel) { events << QString("record %1").arg(channel); });
    }

    // The first count commands sent to the board, once there are that many.
    QStringList firstCommands(int count) const { return board.commands().mid(0, count); }

    // Channel argument of each record in arrival order.
    QList<int> recordChannels() const
    {
        QList<int> channels;
        for (const QList<QVariant>& record : *records)
            channels << record.at(1).toInt();
        return channels;
    }

    int count(const QString& command) const { return board.commands().count(command); }

    // Lets the cycle run for the given number of measurement times.
    static void run(int delays) { QTest::qWait(delays * kDelayMs); }
};
} // namespace

// The SPI ping cycle through ping, wait and upload in each mode, against a
// scripted board.
class EchosounderSpiControllerTest : public QObject
{
    Q_OBJECT
private slots:
    // Switching channel 0 on confirms unmute and sends the parameters and the first measure before
    // returning; the record only follows after one measurement time. pingFinished comes before the
    // record of that ping.
    void oneChannelPingsWaitsUploadsAndPingsAgain()
    {
        Rig rig;
        rig.controller->setTransducerMeasurementOnOff(true, 0);
        QCOMPARE(rig.mutes->value(0).at(0).toBool(), false);
        QCOMPARE(rig.board.commands(), QStringList({ "params 1", "measure 1" }));
        QVERIFY(rig.records->isEmpty());

        QTRY_VERIFY(rig.events.size() >= 4);
        QCOMPARE(rig.events.mid(0, 4), QStringList({ "start", "finished", "record 0", "start" }));
        // The next measurement follows the upload at once.
        QCOMPARE(rig.firstCommands(4), QStringList({ "params 1", "measure 1", "upload 1", "measure 1" }));

        const QByteArray record = rig.records->at(0).at(0).toByteArray();
        QCOMPARE(rig.records->at(0).at(1).toInt(), 0);
        // The record is the header plus two bytes per point; the word at offset 10 carries channel
        // 0's frequency and the words at 36, 38, 40 and 42 carry the board samples 11 to 14.
        QCOMPARE(record.size(), EchosounderSPI_Controller::kHeaderLength + 2 * kPoints);
        QVERIFY(record.startsWith("$NLRD,\xFF\xFF"));
        QCOMPARE(wordAt(record, 10), quint16(50000));
        QCOMPARE(wordAt(record, 20), quint16(kPoints));
        QCOMPARE(wordAt(record, 26), quint16(65));
        QCOMPARE(record.mid(28, 8), QByteArray(8, '\0'));
        QCOMPARE(wordAt(record, 36), quint16(11));
        QCOMPARE(wordAt(record, 42), quint16(14));

        // Switching off lets the running cycle end, so idle and the mute confirmation can arrive
        // later, hence the QTRY checks.
        rig.controller->setTransducerMeasurementOnOff(false, 0);
        QTRY_VERIFY(rig.controller->isIdle());
        QTRY_COMPARE(rig.mutes->last().at(0).toBool(), true);
    }

    // Each row pairs the multiplex flag with the board command that pings channel 2 in that mode:
    // "measure 2" when channels take turns, "measure both" when multiplexed.
    void bothChannelsAlternateUnlessMultiplexed_data()
    {
        QTest::addColumn<bool>("muxed");
        QTest::addColumn<QString>("measure");
        QTest::newRow("alternating") << false << "measure 2";
        QTest::newRow("multiplexed") << true << "measure both";
    }

    void bothChannelsAlternateUnlessMultiplexed()
    {
        QFETCH(bool, muxed);
        QFETCH(QString, measure);
        Rig rig;
        rig.controller->setPingingMultiplexed(muxed);
        rig.controller->setTransducerMeasurementOnOff(true, 0);
        rig.controller->setTransducerMeasurementOnOff(true, 1);
        // Six records make sure mid(1, 5) below yields five entries.
        QTRY_VERIFY(rig.records->size() >= 6);
        // The first cycle may have started before channel 2 was switched on.
        const QList<int> channels = rig.recordChannels().mid(1, 5);
        // Each record's channel must differ from the one before, e.g. 0,1,0,1,0 passes while
        // 0,0,1,0,1 fails at i = 1.
        for (int i = 1; i < channels.size(); ++i)
            QVERIFY2(channels.at(i) != channels.at(i - 1), qPrintable(QString::number(i)));
        QVERIFY(rig.count(measure) >= 2);
        // Channel 2's record carries its frequency plus 1000.
        const int second = rig.recordChannels().indexOf(1);
        // The word holds 16 bits, so 200000 + 1000 = 201000 is kept modulo 65536: 201000 − 3 ×
        // 65536 = 4392.
        QCOMPARE(wordAt(rig.records->at(second).at(0).toByteArray(), 10), quint16((200000 + 1000) & 0xFFFF));
        rig.controller->setTransducerMeasurementOnOff(false, 0);
        rig.controller->setTransducerMeasurementOnOff(false, 1);
        QTRY_VERIFY(rig.controller->isIdle());
    }

    // A single ping on controller channel 1 is served by one "measure 2" and one record, or by one
    // "measure both" and two records when multiplexed; the wait state must not change either
    // count.
    void singlePingFromIdleIsServedOnce_data()
    {
        QTest::addColumn<bool>("muxed");
        QTest::addColumn<bool>("waitState");
        QTest::addColumn<QStringList>("measurements");
        QTest::addColumn<int>("records");
        QTest::newRow("one channel") << false << false << QStringList{ "measure 2" } << 1;
        QTest::newRow("one channel with wait") << false << true << QStringList{ "measure 2" } << 1;
        QTest::newRow("multiplexed") << true << false << QStringList{ "measure both" } << 2;
        QTest::newRow("multiplexed with wait") << true << true << QStringList{ "measure both" } << 2;
    }

    void singlePingFromIdleIsServedOnce()
    {
        QFETCH(bool, muxed);
        QFETCH(bool, waitState);
        QFETCH(QStringList, measurements);
        QFETCH(int, records);
        Rig rig;
        rig.controller->setPingingMultiplexed(muxed);
        rig.controller->setUseWaitState(waitState);
        rig.controller->startSinglePing(1);
        QTRY_COMPARE(rig.records->size(), records);
        QTRY_VERIFY(rig.controller->isIdle());
        // Eight more measurement times (160 ms) give a repeated ping room to show up before the
        // counts are checked again.
        Rig::run(8);
        QStringList measured = rig.board.commands().filter("measure");
        QCOMPARE(measured, measurements);
        QCOMPARE(rig.records->size(), records);
    }

    // A single ping asked for while channel 0 cycles is logged as queued, then served exactly once
    // between channel 0's pings.
    void singlePingAskedWhileBusyIsQueuedNotLost()
    {
        Rig rig;
        rig.controller->setTransducerMeasurementOnOff(true, 0);
        // QTest fails the test if an ignored message is never logged, so this also asserts that
        // the ping was queued.
        QTest::ignoreMessage(QtDebugMsg, "Single ping on channel 2 queued: a ping cycle is running");
        rig.controller->startSinglePing(1);
        QTRY_COMPARE(rig.count("measure 2"), 1);
        QTRY_VERIFY(rig.recordChannels().contains(1));
        // Channel 1 goes on cycling; a loaded machine may need longer than
        // six measurement times for three of its pings.
        Rig::run(6);
        QTRY_VERIFY(rig.count("measure 1") >= 3);
        QCOMPARE(rig.count("measure 2"), 1);

        // With nothing else pinging, a ping asked for during the last cycle is still served.
        rig.controller->setTransducerMeasurementOnOff(false, 0);
        QTest::ignoreMessage(QtDebugMsg, "Single ping on channel 2 queued: a ping cycle is running");
        rig.controller->startSinglePing(1);
        QTRY_COMPARE(rig.count("measure 2"), 2);
        QTRY_VERIFY(rig.controller->isIdle());
    }

    // Each sequenced single ping starts from idle and takes the other channel from the one before,
    // so the first and third records share a channel and the second differs.
    void sequencedSinglePingsAlternateChannels()
    {
        Rig rig;
        QList<int> channels;
        for (int i = 0; i < 3; ++i) {
            rig.controller->startSequencedSinglePing();
            QTRY_COMPARE(rig.records->size(), i + 1);
            QTRY_VERIFY(rig.controller->isIdle());
        }
        channels = rig.recordChannels();
        QCOMPARE(channels.at(0), channels.at(2));
        QVERIFY(channels.at(0) != channels.at(1));
    }

    // As set up here the first upload fails: that ping finishes without a record, params 1 is sent
    // again before the next measure, and only the second ping yields a record.
    void failedUploadGivesNoRecordAndResendsParameters()
    {
        Rig rig;
        rig.controller->setTransducerMeasurementOnOff(true, 0);
        rig.board.failUploads(1, 1);
        QTest::ignoreMessage(QtDebugMsg, "Data set to 0!");
        QTRY_VERIFY(rig.events.size() >= 5);
        QCOMPARE(rig.events.mid(0, 5), QStringList({ "start", "finished", "start", "finished", "record 0" }));
        QCOMPARE(rig.firstCommands(6),
                 QStringList({ "params 1", "measure 1", "upload 1", "params 1", "measure 1", "upload 1" }));
        rig.controller->setTransducerMeasurementOnOff(false, 0);
        QTRY_VERIFY(rig.controller->isIdle());
    }

    // With the wait state off, createPingOrWaitState returns the given state itself, so the test
    // deletes it; with it on, an EmptyWaitState comes back whose following() is the given state.
    void waitStateWrapsOnlyWhenUsed()
    {
        EchosounderSPI_Controller controller;
        AbstractPingingState* plain = new StartPingingCh1(&controller);
        QCOMPARE(AbstractPingingState::createPingOrWaitState(&controller, plain), plain);
        delete plain;
        controller.setUseWaitState(true);
        std::unique_ptr<AbstractPingingState> wrapped(
            AbstractPingingState::createPingOrWaitState(&controller, new StartPingingCh1(&controller)));
        auto* wait = dynamic_cast<EmptyWaitState*>(wrapped.get());
        QVERIFY(wait);
        QVERIFY(dynamic_cast<StartPingingCh1*>(wait->following()));
    }

    // Each row gives the failures before success, the reads expected and whether zeros result: 4
    // failures give 5 reads with real data, 5 failures use up all five tries and yield ten zero
    // bytes, 0 failures stop after one read.
    void additionalDataIsTriedFiveTimes_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("zeros");
        QTest::newRow("fourth retry succeeds") << 4 << 5 << false;
        QTest::newRow("all fail") << 5 << 5 << true;
        QTest::newRow("first succeeds") << 0 << 1 << false;
    }

    void additionalDataIsTriedFiveTimes()
    {
        QFETCH(int, failures);
        QFETCH(int, reads);
        QFETCH(bool, zeros);
        Rig rig;
        rig.board.setAdditionalData({ 3, 7, 1, 100, 200 });
        rig.board.failAdditionalData(failures);
        QSignalSpy data(rig.controller.get(), &EchosounderSPI_Controller::receivedAdditionalData);
        // The reads and the signal happen before this call returns, since they are checked right
        // after without waiting.
        rig.controller->readAdditionalData();
        QCOMPARE(rig.count("additional"), reads);
        // Emitted exactly once in every row, whether or not a read succeeded.
        QCOMPARE(data.size(), 1);
        const QByteArray bytes = data.at(0).at(0).toByteArray();
        QCOMPARE(bytes.size(), 10);
        QCOMPARE(bytes == QByteArray(10, '\0'), zeros);
    }

    // init starts a background thread, moves the controller and its SPI device there and registers
    // the thread with the watchdog, which ensureWatchdog installs first.
    void runsOnItsWatchedThreadAndStopsCleanly()
    {
        ensureWatchdog();
        // No spies, so nothing in the rig is attached to signals that now come from the background
        // thread.
        Rig rig(false);
        // Records reach the test's thread queued, as they reach the transceiver.
        QObject receiver;
        QList<int> channels;
        // The queued connection runs the lambda on the test thread, the thread that reads
        // channels.
        connect(rig.controller.get(), &EchosounderSPI_Controller::recievedBinaryMessage, &receiver,
                [&channels](const QByteArray&, int channel) { channels << channel; }, Qt::QueuedConnection);
        QTest::ignoreMessage(QtDebugMsg, "SPI init started");
        QTest::ignoreMessage(QtDebugMsg, "SPI init end");
        QTest::ignoreMessage(QtDebugMsg, "Watchdog register thread: TKA200 SPI thread");
        QVERIFY(rig.controller->init());
        QThread* thread = EchosounderSPI_Controller::backgroundThread();
        QVERIFY(thread && thread->isRunning());
        QCOMPARE(rig.controller->thread(), thread);
        QCOMPARE(rig.controller->SPI_Device()->thread(), thread);
        QCOMPARE(thread->objectName(), QString("TKA200 SPI thread"));

        // Invoked by name through a queued connection because the controller now lives on the
        // background thread.
        QMetaObject::invokeMethod(rig.controller.get(), "setTransducerMeasurementOnOff", Qt::QueuedConnection,
                                  Q_ARG(bool, true), Q_ARG(int, 1));
        QTRY_VERIFY(channels.size() >= 2);
        // Controller channel 1 is the only one on, so the first record comes from it.
        QCOMPARE(channels.at(0), 1);

        // The owner deletes the controller on its thread, then the thread ends.
        EchosounderSPI_Controller* controller = rig.controller.release();
        // BlockingQueuedConnection returns only after delete has run on the controller's thread;
        // release() keeps the unique_ptr from deleting it again on the test thread.
        QMetaObject::invokeMethod(controller, [controller] { delete controller; }, Qt::BlockingQueuedConnection);
        // Up to 5000 ms for the thread to finish before the test fails.
        QVERIFY(thread->wait(5000));
        // The unregister line is expected once the thread has ended and the test thread processes
        // its pending events.
        QTest::ignoreMessage(QtDebugMsg, "Watchdog UNREGISTER thread: TKA200 SPI thread");
        QCoreApplication::processEvents();
    }
};

ES_TEST(EchosounderSpiControllerTest)
#include "echosounderspicontrollertest.moc"
