/*
 * Tests TKA_200_Transceiver through a Driver that builds two transducer parameter sets and the
 * transceiver over them. Uploads are made by upload() as measurement records and handed over the
 * way the controller does, counted first and then queued, so results come back as signals caught
 * with QSignalSpy. The tests cover the measurement delay rule, dropping of stale and oversized
 * uploads, parsing of the additional status data, and a full single ping run on the controller's
 * background thread against a fake SPI board. WatchdogForOneTest gives that thread a watchdog only
 * when none is installed and removes it again afterwards.
 */
#include "fakespitransceiver.h"
#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/tq305_spi_device.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "testregistry.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_200_transceiver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <memory>

namespace
{
// Range list indexes of the transducer setup (metres).
const int kRange50 = 3;
const int kRange150 = 5;
const int kRange1000 = 22;

// Builds an upload as the controller would deliver it: a measurement record from default channel
// parameters, followed by `samples` little-endian 16-bit values counting up from `first`. For
// example, upload(6, 100) carries 100 to 105, so a delivered result shows where each sample
// landed.
QByteArray upload(int samples, quint16 first)
{
    QByteArray record = EchosounderSPI_Controller::measurementRecord(EchosounderSPI_Controller::ChannelParameters(),
                                                                     0, QByteArray());
    for (int i = 0; i < samples; ++i) {
        char bytes[2];
        // quint16 arithmetic wraps past 65535; the values used in these tests stay far below that.
        qToLittleEndian(quint16(first + i), bytes);
        record.append(bytes, 2);
    }
    return record;
}

// A watchdog for the controller thread to register with, for one test when
// none is installed: left behind, its checks would go on judging the threads
// of the classes that run after.
class WatchdogForOneTest
{
public:
    // Installs a watchdog only when none is present, so m_watchdog stays null while another test's
    // watchdog is installed.
    WatchdogForOneTest()
    {
        if (!WatchdogSingletonWrapper::instance().installedWatchdog()) {
            m_watchdog = std::make_unique<Watchdog>();
            WatchdogSingletonWrapper::instance().setWatchdog(m_watchdog.get());
        }
    }
    ~WatchdogForOneTest()
    {
        // Clears only the watchdog installed here; one that was present before is left in place.
        if (m_watchdog)
            WatchdogSingletonWrapper::instance().clearWatchdog(m_watchdog.get());
    }

private:
    std::unique_ptr<Watchdog> m_watchdog;
};

// The SPI driver with its two parameter sets (ids 0 and 1).
struct Driver : QObject {
    // Both parameter sets must exist before the transceiver, which takes the list at construction.
    // Each set is a child of this object and gets its ID property and a total of 10 sampling
    // points, the per-channel sample count the tests expect.
    Driver()
    {
        for (int id = 0; id < 2; ++id) {
            settings << new ES_transducerParameters(this);
            settings.last()->transducerMeasuringParameters()->setProperty("ID", id);
            parameters(id)->setTKA200_TotalNumberOfSamplingPoints(10);
        }
        // Declared after settings, the transceiver is destroyed before the QObject base deletes
        // the parameter children it was built on.
        transceiver = std::make_unique<TKA_200_Transceiver>(0, 0, settings);
    }
    ES_transducerMeasuringParameters* parameters(int id) { return settings.at(id)->transducerMeasuringParameters(); }
    // An upload as the controller announces and queues it.
    void deliver(const QByteArray& data, int channel)
    {
        // The count is taken at once while the data waits in the event queue, so uploads delivered
        // back to back are all counted before the first one is handled.
        transceiver->countUpload(channel);
        // Queued: nothing arrives until the event loop runs, which is why the tests wait with
        // QTRY_ and qWait.
        QMetaObject::invokeMethod(transceiver.get(), "receivedMeasurementData", Qt::QueuedConnection,
                                  Q_ARG(QByteArray, data), Q_ARG(int, channel));
    }

    QList<ES_transducerParameters*> settings;
    std::unique_ptr<TKA_200_Transceiver> transceiver;
};
} // namespace

// The SPI transceiver: its delay rule, the records it accepts per channel,
// its status and a whole single ping through the pinging controller.
class Tka200TransceiverTest : public QObject
{
    Q_OBJECT
private slots:
    void measurementDelayFollowsRangesChannelsAndManualDelay_data()
    {
        QTest::addColumn<int>("range0");
        QTest::addColumn<int>("range1");
        // Sampling points at resolution 50 and 1500 m/s: travel time = points / 1.5 ms.
        QTest::addColumn<int>("points0");
        QTest::addColumn<int>("points1");
        QTest::addColumn<bool>("bothOn");
        QTest::addColumn<int>("manual");
        QTest::addColumn<int>("delay");
        // Both pairs of rows expect 100 ms more when channel 2 is off: 500 against 600 at 50 and
        // 150 m, and 1300 against 1400 at 1000 m.
        QTest::newRow("both on, 50 and 150 m") << kRange50 << kRange150 << 1950 << 1350 << true << 0 << 500;
        QTest::newRow("one on, 50 and 150 m") << kRange50 << kRange150 << 1950 << 1350 << false << 0 << 600;
        // 1950 points / 1.5 = 1300 ms of travel, which the deep range takes as its delay with both
        // channels on.
        QTest::newRow("deep, travel 1300 ms, both on") << kRange1000 << kRange1000 << 1950 << 1350 << true << 0 << 1300;
        QTest::newRow("deep, travel 1300 ms, one on") << kRange1000 << kRange1000 << 1950 << 1350 << false << 0 << 1400;
        // 30 points is only 20 ms of travel; the 1000 m range with one channel on still expects
        // 900 ms.
        QTest::newRow("deep, short travel") << kRange1000 << kRange50 << 30 << 30 << false << 0 << 900;
        // A manual 2000 above the computed 600 ms is used; the manual 300 in the next row is below
        // it and leaves 600.
        QTest::newRow("manual above") << kRange50 << kRange150 << 30 << 30 << false << 2000 << 2000;
        QTest::newRow("manual below") << kRange50 << kRange150 << 30 << 30 << false << 300 << 600;
    }

    void measurementDelayFollowsRangesChannelsAndManualDelay()
    {
        QFETCH(int, range0);
        QFETCH(int, range1);
        QFETCH(int, points0);
        QFETCH(int, points1);
        QFETCH(bool, bothOn);
        QFETCH(int, manual);
        QFETCH(int, delay);
        Driver driver;
        driver.parameters(0)->changeRangeFromEnum(range0);
        driver.parameters(1)->changeRangeFromEnum(range1);
        driver.parameters(0)->setSamplingResolution(50);
        driver.parameters(1)->setSamplingResolution(50);
        driver.parameters(0)->setNumberOfSamplingPoints(points0);
        driver.parameters(1)->setNumberOfSamplingPoints(points1);
        // Index 1 is the second transducer.
        if (!bothOn)
            driver.transceiver->turnTransducerMeasurementOnOff(false, 1);
        // The spy exists before setManualDelay so that the delay it emits is caught.
        QSignalSpy delays(driver.transceiver.get(), &ES_transceiverBase::setMeasurementDelay);
        if (manual > 0)
            driver.transceiver->setManualDelay(true, manual);
        QCOMPARE(driver.transceiver->getMeasurementResultDelayInMiliseconds(), delay);
        if (manual > 0)
            QCOMPARE(delays.last(), QList<QVariant>({ delay, -1 }));
    }

    void onlyTheNewestQueuedUploadOfAChannelIsDelivered()
    {
        Driver driver;
        QSignalSpy measurements(driver.transceiver.get(), &ES_transceiverBase::measurementArrived);
        // The first upload after a new starting index is dropped; then the index holds.
        driver.deliver(upload(6, 100), 0);
        // Passes at once; the qWait after it lets the queued first upload be handled and dropped.
        QTRY_COMPARE(measurements.size(), 0);
        QTest::qWait(10);
        driver.deliver(upload(6, 200), 0);
        QTRY_COMPARE(measurements.size(), 1);

        QTest::ignoreMessage(QtDebugMsg, "Measurement on ch 1 ignored: 1");
        QTest::ignoreMessage(QtDebugMsg, "Measurement on ch 1 ignored: 2");
        // All three are counted before any is handled, so the first two are dropped with counts 1
        // and 2 and only the one starting at 500 arrives.
        driver.deliver(upload(6, 300), 0);
        driver.deliver(upload(6, 400), 0);
        driver.deliver(upload(6, 500), 0);
        QTRY_COMPARE(measurements.size(), 2);
        // Gives any late delivery the chance to show up before the count is checked again.
        QTest::qWait(10);
        QCOMPARE(measurements.size(), 2);
        const auto samples = measurements.last().at(0).value<std::vector<unsigned short>>();
        // Ten values, the channel's total points, although the upload held only six.
        QCOMPARE(samples.size(), size_t(10));
        // The first uploaded sample, 500, sits at index 4, and index 3 stays zero.
        QCOMPARE(samples.at(3), (unsigned short)(0));
        QCOMPARE(samples.at(4), (unsigned short)(500));
        // Upload channel 0 is reported for transducer 0.
        QCOMPARE(measurements.last().at(1).toInt(), 0);
    }

    void channelTwoUploadsReachTransducerOneAndItsLogRecord()
    {
        Driver driver;
        // With logging on, the whole record is also emitted for the log.
        driver.transceiver->setDataLoggingOn(true);
        QSignalSpy measurements(driver.transceiver.get(), &ES_transceiverBase::measurementArrived);
        QSignalSpy logged(driver.transceiver.get(), &ES_transceiverBase::completeBinaryMeasurementArrived);
        driver.deliver(upload(10, 1), 1);
        QTRY_COMPARE(measurements.size(), 1);
        QCOMPARE(measurements.at(0).at(1).toInt(), 1);
        const QByteArray record = logged.at(0).at(0).toByteArray();
        // 20 bytes are the 10 two-byte samples and 5 are the trailing *hh\r\n; 36 bytes come
        // before them.
        QCOMPARE(record.size(), 36 + 20 + 5);
        QVERIFY(record.endsWith("*hh\r\n"));

        // Too many samples for the channel: dropped without reading outside the record.
        QTest::ignoreMessage(QtDebugMsg, "Measurement with more samples than the channel has, dropped");
        // 12 samples exceed the 10 the channel holds.
        driver.deliver(upload(12, 1), 1);
        QTest::qWait(10);
        QCOMPARE(measurements.size(), 1);
    }

    void statusAndSerialNumberComeFromTheAdditionalData()
    {
        Driver driver;
        QSignalSpy status(driver.transceiver.get(), &ES_transceiverBase::statusOfTransceiver);
        QSignalSpy serial(driver.transceiver.get(), &ES_transceiverBase::transceiverSerialNumberReceived);
        QByteArray info;
        // Five little-endian words make 10 bytes: the first three become the status strings, and
        // the serial signal is emitted twice, the second time with part 1 and "65535".
        for (quint16 value : { 3, 17, 2, 4660, 65535 }) {
            char bytes[2];
            qToLittleEndian(value, bytes);
            info.append(bytes, 2);
        }
        // Same thread and no connection type given, so the call runs directly and the spies are
        // filled without waiting.
        QMetaObject::invokeMethod(driver.transceiver.get(), "transceiverInfoRecieved", Q_ARG(QByteArray, info));
        QCOMPARE(status.at(0), QList<QVariant>({ "3", "17", "2" }));
        QCOMPARE(serial.size(), 2);
        QCOMPARE(serial.at(1), QList<QVariant>({ 1, "65535" }));

        QTest::ignoreMessage(QtDebugMsg, "Transceiver information too short, dropped");
        // Nine bytes, one short of the five words, are dropped and no further status is emitted.
        QMetaObject::invokeMethod(driver.transceiver.get(), "transceiverInfoRecieved",
                                  Q_ARG(QByteArray, info.left(9)));
        QCOMPARE(status.size(), 1);
    }

    void singlePingRunsThroughTheControllerThread()
    {
        // Created before the controller thread starts so the thread has a watchdog to register
        // with; as the first local it is destroyed last.
        WatchdogForOneTest watchdog;
        FakeSpiTransceiver board;
        // The fake board answers channel 2 with ten samples of 7.
        board.setSamples(2, QVector<quint16>(10, 7));
        Driver driver;
        // Ten points from position 0 match the board's ten samples.
        driver.parameters(1)->setNumberOfSamplingPoints(10);
        driver.parameters(1)->setStartingPositionOfSamples(0);
        QSignalSpy measurements(driver.transceiver.get(), &ES_transceiverBase::measurementArrived);
        QSignalSpy finished(driver.transceiver.get(), &ES_transceiverBase::singlePingFinished);
        QTest::ignoreMessage(QtDebugMsg, "SPI init started");
        QTest::ignoreMessage(QtDebugMsg, "SPI init end");
        // Handing over the device moves it to the controller's background thread, as the check
        // just below confirms.
        driver.transceiver->setSensorSpi(new TQ305_SPI_Device(0, QStringLiteral("/dev/spidev32766")));
        QThread* thread = EchosounderSPI_Controller::backgroundThread();
        QCOMPARE(driver.transceiver->sensorSpi()->thread(), thread);

        driver.transceiver->setManualDelay(false, 0);
        // Parameters of channel 2 with 10 points: the upload then fills the whole channel.
        QMetaObject::invokeMethod(driver.transceiver.get(), "changeTransducerMeasuringParameters", Q_ARG(int, 1));
        driver.transceiver->singlePing(1);
        // The ping is pending right after the call, before the event loop has run.
        QVERIFY(driver.transceiver->isSinglePingPending());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QCOMPARE(measurements.size(), 1);
        // Index 9, the last of the ten samples, carries the board's value.
        QCOMPARE(measurements.at(0).at(0).value<std::vector<unsigned short>>().at(9), (unsigned short)(7));
        QTRY_VERIFY(board.commands().contains("upload 2"));
        // Exactly one measure command reached the board, and it was for channel 2.
        QCOMPARE(board.commands().filter("measure"), QStringList({ "measure 2" }));

        // The driver ends the controller on its own thread.
        driver.transceiver.reset();
        // Destroying the transceiver ends the controller thread, which must finish within 5 s.
        QVERIFY(thread->wait(5000));
    }
};

ES_TEST_JUNCTIONBOX(Tka200TransceiverTest)
#include "tka200transceivertest.moc"
