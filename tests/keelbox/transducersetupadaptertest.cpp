/*
 * Drives a TKA_100 transceiver through TransducerSetupAdapter by changing test-screen and
 * transducer settings, then checks what reaches the transceiver. The Adapter fixture builds the
 * transceiver container and wraps it in an adapter over the settings. It also records every serial
 * sentence and every single-ping start. startUp calls the adapter's three start steps in a fixed
 * order. init resets the settings before each test, so each test sets only what it varies before
 * it constructs Adapter. The last test runs the same start-up against an emulated transceiver on a
 * pseudo-terminal and waits for real measurements.
 */
#include "hardware/echosounderserialreader.h"
#include "junctionboxsettings.h"
#include "nmea/signalemitter.h"
#include "ptypair.h"
#include "testregistry.h"
#include "transceiver/echosoundertransceivers.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_100_transceiver.h"
#include "transceiver/transducersetupadapter.h"
#include "transceiveremulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

namespace {

// These are the ping sentences the tests expect for the first and second channel, plus the stop
// sentence; the tests compare them as whole strings.
const QString kPing0 = QStringLiteral("$NLTT,0,00000*02\r\n");
const QString kPing1 = QStringLiteral("$NLTT,0,00001*03\r\n");
const QString kStop = QStringLiteral("$NLTT,OFF\r\n");

// The container and the adapter over the settings, and every sentence the
// transceiver hands to its serial link, in order.
struct Adapter : QObject
{
    Adapter()
    {
        // The first listed transceiver is cast with qobject_cast, which yields null if it is not a
        // TKA_100_Transceiver.
        captureLog([this] { container = std::make_unique<EchosounderTransceivers>(nullptr); });
        transceiver = qobject_cast<TKA_100_Transceiver*>(container->transceivers().first());
        adapter = std::make_unique<TransducerSetupAdapter>(container.get(), transducers(), testScreen());
        // The spies connect only after the container is built, so the recorded list starts with
        // what the adapter sends; the restart test relies on this.
        connect(transceiver, &TKA_100_Transceiver::sendMessageOverSerial, this,
                [this](const QString& m) { sentences << m; });
        connect(transceiver, &ES_transceiverBase::singlePingStart, this,
                [this](int channel) { singlePings << channel; });
    }
    void startUp()
    {
        adapter->getTransceiverInfo();
        adapter->setTransducerParameters();
        adapter->initializePingSetupConnections();
    }
    // Only ping-control sentences are kept, which drops setup sentences such as the three checked
    // at the start of pingingAtStartUp.
    QStringList pingCommands() const { return sentences.filter("$NLTT"); }
    ES_transducerMeasuringParameters* parameters(int id) const
    {
        // The id indexes the container's parameters list, so 0 and 1 are the two channels.
        return container->transducerParametersList().at(id)->transducerMeasuringParameters();
    }

    std::unique_ptr<EchosounderTransceivers> container;
    TKA_100_Transceiver* transceiver = nullptr;
    std::unique_ptr<TransducerSetupAdapter> adapter;
    QStringList sentences;
    QList<int> singlePings;
};

} // namespace

// The settings driving the transceiver: parameters, pinging, single pings,
// channel choice, ping delay and restart.
class TransducerSetupAdapterTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The sample vector type is registered so that QSignalSpy can store the arguments of
        // measurementFromTransducer.
        qRegisterMetaType<std::vector<unsigned short>>();
        resetToDefaults();
    }

    void pingingAtStartUp_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("mute");
        QTest::addColumn<int>("ch1");
        QTest::addColumn<int>("ch2");
        QTest::addColumn<QStringList>("commands");
        // In these rows a channel value of 0 switches that channel on and a mute value of 0
        // silences all pinging, as the expected commands show; sequence 1 selects single pings and
        // sends the stop sentence for both channels.
        QTest::newRow("defaults: channel 1 only") << 0 << 1 << 0 << 1 << QStringList{kPing0};
        QTest::newRow("muted") << 0 << 0 << 0 << 0 << QStringList();
        QTest::newRow("both channels") << 0 << 1 << 0 << 0 << QStringList{kPing0, kPing1};
        QTest::newRow("single pings stop both") << 1 << 1 << 0 << 0 << QStringList{kStop, kStop};
    }

    void pingingAtStartUp()
    {
        QFETCH(int, sequence);
        QFETCH(int, mute);
        testScreen()->setPingingSequence(sequence);
        testScreen()->setSensorMute(mute);
        QFETCH(int, ch1);
        QFETCH(int, ch2);
        testScreen()->setCh1PingingOn(ch1);
        testScreen()->setCh2PingingOn(ch2);
        Adapter a;
        a.startUp();
        QTEST(a.pingCommands(), "commands");
        // Whatever the pinging settings, start-up begins with the same three setup sentences.
        QCOMPARE(a.sentences.mid(0, 3),
                 QStringList({"$NLSR,0,00000*03\r\n", "$NLAF,0,00000*05\r\n", "$NLAF,1,00000*04\r\n"}));
    }

    void setupValuesReachTheMeasuringParameters_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("value");
        for (int channel = 0; channel < 2; ++channel) {
            const QString tag = QString(" of channel %1").arg(channel + 1);
            const QList<std::tuple<const char*, const char*, int>> pairs{
                {"SensorFrequency", "Frequency", 1},
                {"SensorGain", "Gain", 4},
                {"SensorOutputPower", "OutputPower", 700},
                {"SensorPulseWidth", "PulseWidth", 300},
                {"SensorSampleNumber", "NumberOfSamplingPoints", 2000},
                {"SensorSamplingResolution", "SamplingResolution", 5},
                {"SensorStartingPosition", "StartingPositionOfSamples", 30},
                {"SensorUltrasonicSpeed", "UltrasonicSpeed", 1480},
            };
            // Eight setting pairs times two channels give 16 rows, each tagged with its channel
            // number.
            for (const auto& pair : pairs)
                QTest::newRow(qPrintable(std::get<0>(pair) + tag))
                    << channel << std::get<0>(pair) << std::get<1>(pair) << std::get<2>(pair);
        }
    }

    void setupValuesReachTheMeasuringParameters()
    {
        QFETCH(int, channel);
        QFETCH(QString, setting);
        QFETCH(QString, parameter);
        QFETCH(int, value);
        Adapter a;
        // No startUp is called, so a setting change already reaches the parameters from the moment
        // Adapter is constructed.
        transducer(channel)->setProperty(qPrintable(setting), value);
        QCOMPARE(a.parameters(channel)->property(qPrintable(parameter)).toInt(), value);
        // The other channel's parameter must not take the value, which proves each setting reaches
        // only its own channel.
        QVERIFY(a.parameters(1 - channel)->property(qPrintable(parameter)).toInt() != value);
    }

    void startUpCopiesTheSetupsAndTheRange()
    {
        transducer(0)->setSensorSampleNumber(1800);
        transducer(1)->setSensorSampleNumber(1200);
        transducer(1)->setRange(7);
        Adapter a;
        a.startUp();
        QCOMPARE(a.parameters(0)->NumberOfSamplingPoints(), 1800);
        QCOMPARE(a.parameters(1)->NumberOfSamplingPoints(), 1200);
        // Start-up copies each channel's sample number and range index; the check after it shows a
        // later range change still follows live.
        QCOMPARE(a.parameters(1)->rangeIndex(), 7);
        transducer(1)->setRange(9);
        QCOMPARE(a.parameters(1)->rangeIndex(), 9);
    }

    void mutedSwitchingOnStopsPinging()
    {
        Adapter a;
        a.startUp();
        a.sentences.clear();
        // Switching channel 1 on while the sensor is muted sends only the stop sentence and no
        // ping.
        testScreen()->setSensorMute(0);
        testScreen()->setCh1PingingOn(0);
        QCOMPARE(a.pingCommands(), QStringList{kStop});
    }

    void singlePingsOnlyInTheSinglePingSequence()
    {
        Adapter a;
        a.startUp();
        a.sentences.clear();
        testScreen()->setCh1SinglePing(1);
        // Outside the single-ping sequence, a single-ping request starts nothing.
        QVERIFY(a.singlePings.isEmpty());

        testScreen()->setPingingSequence(1);
        // Entering the single-ping sequence stops both channels.
        QCOMPARE(a.pingCommands(), QStringList({kStop, kStop}));
        testScreen()->setCh2SinglePing(0);
        // Channel 1's request with value 1 starts a single ping on channel index 0; the channel 2
        // value of 0 set just before starts none.
        testScreen()->setCh1SinglePing(1);
        QCOMPARE(a.singlePings, QList<int>{0});

        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // terminateSinglePing is invoked by name through the meta-object; it clears both request
        // settings and publishes them in channel order.
        QMetaObject::invokeMethod(a.transceiver, "terminateSinglePing");
        QCOMPARE(testScreen()->getCh1SinglePing(), 0);
        QCOMPARE(testScreen()->getCh2SinglePing(), 0);
        QCOMPARE(publishedNames(published), QStringList({"Ch1SinglePing", "Ch2SinglePing"}));
    }

    void channel1OffMovesPingingToChannel2()
    {
        testScreen()->setCh2PingingOn(0);
        Adapter a;
        a.startUp();
        a.sentences.clear();
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        testScreen()->setCh1PingingOn(1);
        // With channel 2 on, switching channel 1 off leaves only the second channel's ping and
        // publishes no setting.
        QCOMPARE(a.pingCommands(), QStringList{kPing1});
        QCOMPARE(published.count(), 0);
    }

    void choosingChannel2()
    {
        transducer(0)->setRange(12);
        transducer(1)->setRange(5);
        // Maximum range 400 m: range index 10 at most.
        transducer(1)->setMaxRange(1);
        Adapter a;
        a.startUp();
        a.sentences.clear();
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        testScreen()->setSensorChannelNumber(1);

        // The range ends at 10, the cap the maximum range sets, and not channel 2's own 5.
        QCOMPARE(transducer(1)->getRange(), 10);
        QCOMPARE(a.parameters(1)->rangeIndex(), 10);
        QCOMPARE(a.pingCommands(), QStringList{kPing1});
        // The switches are rewritten so that only the second channel pings; as in the start-up
        // rows, 0 means on.
        QCOMPARE(testScreen()->getCh1PingingOn(), 1);
        QCOMPARE(testScreen()->getCh2PingingOn(), 0);
        QStringList names = publishedNames(published);
        // Range is published first and may appear again, so removing every copy leaves the order
        // of the other names to compare.
        QCOMPARE(names.first(), QStringLiteral("Range"));
        names.removeAll("Range");
        QCOMPARE(names, QStringList({"Ch1PingingOn", "SensorChannelNumber", "Ch1PingingOn", "Ch2PingingOn"}));
    }

    void manualPingDelay()
    {
        Adapter a;
        a.startUp();
        testScreen()->setPingDelay(3000);
        // A ping delay on its own does not make the delay manual; pinging frequency 1 turns it on
        // and uses the 3000 ms, and turning it off keeps the stored value.
        QVERIFY(!a.transceiver->manualDelay());
        testScreen()->setPingingFrequency(1);
        QVERIFY(a.transceiver->manualDelay());
        QCOMPARE(a.transceiver->getMeasurementResultDelayInMiliseconds(), 3000);
        testScreen()->setPingingFrequency(0);
        QVERIFY(!a.transceiver->manualDelay());
        QCOMPARE(a.transceiver->manualDelayValue(), 3000);
    }

    void anyRestartValueResetsTheTransceiver()
    {
        Adapter a;
        testScreen()->setRestartTransceiver(0);
        // Writing the same value twice still sends a reset each time, even without startUp.
        testScreen()->setRestartTransceiver(0);
        QCOMPARE(a.sentences, QStringList({"$NLRS,0,00000*03\r\n", "$NLRS,0,00000*03\r\n"}));
    }

    // Start-up against the transceiver played on a pseudo-terminal: parameters,
    // then pings on channel 1, whose samples leave the container.
    void pingsTheEmulatedTransceiver()
    {
        PtyPair line;
        QVERIFY(line.linkOwnName());
        // The emulator serves the master side of the pseudo-terminal, and the serial reader opens
        // the other side by its port name.
        TransceiverEmulator emulator(line.masterFd(), 3);
        emulator.setDepth(15.0);
        QStringList received;
        connect(&emulator, &TransceiverEmulator::commandReceived, this,
                [&](const QByteArray& c) { received << QString::fromLatin1(c); });
        auto link = std::make_unique<EchosounderSerialReader>(line.portName(), 2, PortReadWrite, 115200);
        link->setReplyWait(200);
        captureLog([&] { QVERIFY(link->init()); });
        Adapter a;
        // The reader is attached before startUp so that the start-up sentences reach the emulator.
        a.transceiver->setSensorSerial(link.get());
        QSignalSpy measured(a.container.get(), &EchosounderTransceivers::measurementFromTransducer);
        a.startUp();

        // The test waits up to 15 s for two measurements; the first must come from channel index 0
        // with 2500 samples.
        QTRY_VERIFY_WITH_TIMEOUT(measured.count() >= 2, 15000);
        QCOMPARE(measured.at(0).at(1).toInt(), 0);
        QCOMPARE(measured.at(0).at(0).value<std::vector<unsigned short>>().size(), size_t(2500));
        QVERIFY(received.filter("$NLSP").size() >= 1);
        QVERIFY(received.contains(kPing0));
        // The emulator's sampling resolution matching the setting shows that the parameters
        // crossed the line.
        QCOMPARE(emulator.parameters().samplingResolution, transducer(0)->getSensorSamplingResolution());
        // Resetting here closes the reader while Adapter still exists, instead of after it, as
        // declaration order would.
        link.reset();
    }
};

ES_TEST_JUNCTIONBOX(TransducerSetupAdapterTest)

#include "transducersetupadaptertest.moc"
