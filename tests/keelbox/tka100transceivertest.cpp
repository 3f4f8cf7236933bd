/*
 * Tests for the TKA 100 serial transceiver driver. The Driver fixture gives it two parameter sets
 * with IDs 0 and 1. It records every serial message and every delay, expected-length and
 * single-ping signal into one ordered list, which the tests compare with the expected traffic.
 * Measurement records built by record() and sensor replies go into the driver's slots, invoked by
 * name. The tests then check the resulting signals and the channel state.
 */
#include "testregistry.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_100_transceiver.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Builds a "$NLRD," record of little-endian 16-bit words: a start word, a zero, nine header
// values, 8 zero bytes, `points` samples counting up from firstValue, and a 5-byte trailer. For
// example, record(2500, …) is 6 + 2 + 2 + 18 + 8 + 5000 + 5 = 5041 bytes.
QByteArray record(int points, quint16 resolution, quint16 firstValue)
{
    QByteArray data("$NLRD,");
    auto put = [&data](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        data.append(bytes, 2);
    };
    put(0xFFFF);
    put(0);
    for (quint16 value : {quint16(0), quint16(200), quint16(1000), quint16(0), quint16(60), quint16(points),
                          resolution, quint16(1500), quint16(65)})
        put(value);
    data.append(8, '\0');
    for (int i = 0; i < points; ++i)
        put(quint16(firstValue + i));
    // The explicit length of 5 appends exactly "\r\n*00", with no terminating zero.
    data.append("\r\n*00", 5);
    return data;
}

// The driver with its two parameter sets (ids 0 and 1), and everything it
// asks of the serial link, in order.
struct Driver : QObject
{
    // Each parameter set is parented to this object, which deletes it. The signals are connected
    // only after the transceiver is built, so nothing emitted during its construction reaches
    // `link`.
    Driver()
    {
        for (int id = 0; id < 2; ++id) {
            settings << new ES_transducerParameters(this);
            settings.last()->transducerMeasuringParameters()->setProperty("ID", id);
        }
        transceiver = std::make_unique<TKA_100_Transceiver>(0, 0, settings);
        connect(transceiver.get(), &TKA_100_Transceiver::sendMessageOverSerial, this,
                [this](const QString& m) { link << m; });
        connect(transceiver.get(), &ES_transceiverBase::setMeasurementDelay, this,
                [this](int delay, int channel) { link << QString("delay %1 channel %2").arg(delay).arg(channel); });
        connect(transceiver.get(), &ES_transceiverBase::setMeasurementExpectedLength, this,
                [this](int length, int channel) { link << QString("length %1 channel %2").arg(length).arg(channel); });
        connect(transceiver.get(), &ES_transceiverBase::singlePingStart, this,
                [this](int channel) { link << QString("single ping %1").arg(channel); });
    }
    ES_transducerMeasuringParameters* parameters(int id) { return settings.at(id)->transducerMeasuringParameters(); }
    // Called by name through the meta-object. The transceiver lives in this thread, so the slot
    // runs at once, and the checks that follow see its effects.
    void deliver(const QByteArray& data)
    {
        QMetaObject::invokeMethod(transceiver.get(), "receivedMeasurementData", Q_ARG(QByteArray, data));
    }
    void reply(const QByteArray& message)
    {
        QMetaObject::invokeMethod(transceiver.get(), "receivedMessageFromSensor", Q_ARG(QByteArray, message));
    }

    QList<ES_transducerParameters*> settings;
    std::unique_ptr<TKA_100_Transceiver> transceiver;
    QStringList link;
};

// The parameter sentence expected for channel 0 with untouched settings.
const QString kDefaultsChannel0 = "$NLSP,00000,00000,00200,01000,00000,00000,02500,00001,01500,00000*00\r\n";

} // namespace

// The serial transceiver driver: sentences and their values, channels,
// single pings, record checks and the transceiver's replies.
class Tka100TransceiverTest : public QObject
{
    Q_OBJECT
private slots:
    void parameterSentences()
    {
        Driver driver;
        QList<ES_transducerBase*> transducers = driver.transceiver->getAvailableTransducers();
        QCOMPARE(driver.transceiver->createParameterSentence(transducers.at(0)), kDefaultsChannel0);
        driver.parameters(1)->setProperty("Frequency", 1);
        // Channel 1 with Frequency 1 differs from the defaults only in the second field and in the
        // checksum.
        QCOMPARE(driver.transceiver->createParameterSentence(transducers.at(1)),
                 QStringLiteral("$NLSP,00000,00010,00200,01000,00000,00000,02500,00001,01500,00000*01\r\n"));
        QCOMPARE(driver.transceiver->getMeasurementResultDelayInMiliseconds(), 703);
    }

    void switchingChannel1OnAndOff()
    {
        Driver driver;
        driver.parameters(1)->setProperty("Frequency", 1);
        driver.transceiver->turnTransducerMeasurementOnOff(true, 1);
        // Switching on emits the delay, then the expected length, then the parameter sentence,
        // then the start command. The length 5041 equals the size of a 2500-point record.
        QCOMPARE(driver.link,
                 QStringList({"delay 703 channel 1", "length 5041 channel 1",
                              "$NLSP,00000,00010,00200,01000,00000,00000,02500,00001,01500,00000*01\r\n",
                              "$NLTT,0,00001*03\r\n"}));
        driver.link.clear();
        driver.transceiver->turnTransducerMeasurementOnOff(false, 1);
        QCOMPARE(driver.link, QStringList{"$NLTT,OFF\r\n"});
        // The driver keeps channel 1 as current even after measuring is turned off.
        QCOMPARE(driver.transceiver->currentChannel(), 1);
    }

    void onlyTheTransducerInUseSendsItsChanges()
    {
        Driver driver;
        driver.parameters(1)->setGain(4);
        // qWait runs the event loop, so any send that a timer delays would appear within the 350
        // ms window.
        QTest::qWait(350);
        QCOMPARE(driver.link, QStringList());
        driver.parameters(0)->setGain(4);
        // QTRY_COMPARE polls until three messages arrive. The last one carries gain 4 in its fifth
        // field.
        QTRY_COMPARE(driver.link.size(), 3);
        QCOMPARE(driver.link.last(), QStringLiteral("$NLSP,00000,00000,00200,01000,00004,00000,02500,00001,01500,00000*04\r\n"));
    }

    void aSinglePingOnTheOtherChannelUsesItsParameters()
    {
        Driver driver;
        QSignalSpy finished(driver.transceiver.get(), &ES_transceiverBase::singlePingFinished);
        QSignalSpy measured(driver.transceiver.get(), &ES_transceiverBase::measurementArrived);
        driver.parameters(1)->setProperty("SamplingResolution", 2);
        driver.transceiver->singlePing(1);
        // The second request comes while the first is pending. The test expects it to leave the
        // channel at 1 and add nothing to the four entries from the first request.
        driver.transceiver->singlePing(0);
        QCOMPARE(driver.transceiver->currentChannel(), 1);
        QCOMPARE(driver.link.size(), 4);
        QVERIFY(driver.link.at(2).startsWith("$NLSP,00000,00000,00200,01000,00000,00000,02500,00002,"));
        QCOMPARE(driver.link.last(), QStringLiteral("single ping 1"));

        // A record taken with channel 0's resolution is not channel 1's.
        driver.deliver(record(2500, 1, 7));
        QCOMPARE(measured.count(), 0);
        QCOMPARE(finished.count(), 0);
        // Only a record whose resolution field matches channel 1's value of 2 completes the single
        // ping and yields samples.
        driver.deliver(record(2500, 2, 7));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        QCOMPARE(measured.count(), 1);
        QVERIFY(!driver.transceiver->isSinglePingPending());
    }

    void recordsBecomeSamples()
    {
        Driver driver;
        QSignalSpy measured(driver.transceiver.get(), &ES_transceiverBase::measurementArrived);
        QSignalSpy logged(driver.transceiver.get(), &ES_transceiverBase::completeBinaryMeasurementArrived);
        // The ping's processing reads the voltages of its own record, never the one before.
        QStringList order;
        connect(driver.transceiver.get(), &ES_transceiverBase::completeBinaryMeasurementArrived, this,
                [&order] { order << "record"; });
        connect(driver.transceiver.get(), &ES_transceiverBase::measurementArrived, this, [&order] { order << "samples"; });
        const QByteArray data = record(2500, 1, 100);
        driver.deliver(data);
        QCOMPARE(order, QStringList({"record", "samples"}));
        QCOMPARE(measured.count(), 1);
        const auto samples = measured.at(0).at(0).value<std::vector<unsigned short>>();
        QCOMPARE(samples.size(), size_t(2500));
        // The record holds firstValue + i at index i. The test expects the first 60 samples
        // reported as 0 and the record's values from index 60 on.
        QCOMPARE(samples[59], (unsigned short)0);
        QCOMPARE(samples[60], (unsigned short)160);
        QCOMPARE(samples[2499], (unsigned short)(100 + 2499));
        QCOMPARE(measured.at(0).at(1).toInt(), 0);
        QCOMPARE(logged.at(0).at(0).toByteArray(), data);

        // A record cut to 4000 bytes yields no measurement.
        driver.deliver(data.left(4000));
        QCOMPARE(measured.count(), 1);

        driver.transceiver->setSimulationOn(true);
        driver.transceiver->singlePing(0);
        // The spy is created after singlePing, so it counts only what the next delivery causes. In
        // simulation the record finishes the ping without emitting samples.
        QSignalSpy finished(driver.transceiver.get(), &ES_transceiverBase::singlePingFinished);
        driver.deliver(data);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(measured.count(), 1);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("serial");
        // Only a complete $NLCS reply with three fields and a $NLRF reply for group 1 emit
        // anything. A serial of 65535 in group 0, group 7, or a truncated reply emit nothing.
        QTest::newRow("status") << QByteArray("$NLCS,1.0,2.3,4*7E\r") << QStringList{"1.0", "2.3", "4"} << QStringList();
        QTest::newRow("serial number part 1") << QByteArray("$NLRF,1,12345*1B\r") << QStringList()
                                              << QStringList{"1", "12345"};
        QTest::newRow("serial number not set") << QByteArray("$NLRF,0,65535*1B\r") << QStringList() << QStringList();
        QTest::newRow("feature data") << QByteArray("$NLRF,7,00001*1B\r") << QStringList() << QStringList();
        QTest::newRow("cut short") << QByteArray("$NLRF,1") << QStringList() << QStringList();
        QTest::newRow("status cut short") << QByteArray("$NLCS,1.0*00\r") << QStringList() << QStringList();
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        Driver driver;
        QStringList status;
        QStringList serial;
        connect(driver.transceiver.get(), &ES_transceiverBase::statusOfTransceiver, this,
                [&](const QString& a, const QString& b, const QString& c) { status << a << b << c; });
        connect(driver.transceiver.get(), &ES_transceiverBase::transceiverSerialNumberReceived, this,
                [&](int group, const QString& value) { serial << QString::number(group) << value; });
        driver.reply(reply);
        QTEST(status, "status");
        QTEST(serial, "serial");
    }

    void manualDelay()
    {
        Driver driver;
        driver.transceiver->setManualDelay(true, 0);
        // With the manual delay on and a value of 0, the reported delay is 1000 ms.
        QCOMPARE(driver.transceiver->getMeasurementResultDelayInMiliseconds(), 1000);
        driver.transceiver->setManualDelay(true, 2000);
        QCOMPARE(driver.link.last(), QStringLiteral("delay 2000 channel 0"));
        driver.transceiver->getTranscieverInfo();
        // mid(2) skips the two delay entries from the setManualDelay calls, leaving the three info
        // queries in the order they are sent.
        QCOMPARE(driver.link.mid(2),
                 QStringList({"$NLSR,0,00000*03\r\n", "$NLAF,0,00000*05\r\n", "$NLAF,1,00000*04\r\n"}));
    }
};

ES_TEST_JUNCTIONBOX(Tka100TransceiverTest)

#include "tka100transceivertest.moc"
