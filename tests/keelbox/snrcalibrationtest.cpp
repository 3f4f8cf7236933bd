/*
 * Tests the SNR calibration in three layers: CalibrationData turning collected SNR values into a
 * suggested minimum SNR, a status and a comment; SnrCalibrationController driven through the
 * command setters of SnrCalibrationSetup; and the controller inside the per-ping chain of a
 * DataSenderFixture. CalibrationFixture resets the junction box settings to defaults before and
 * after each test, builds the controller from those settings, and deletes its restore file. The
 * status numbers the tests expect are 0 while waiting, 1 or 2 after init, 3 when ready, 4 while
 * running and 5 when finished. Setting a channel-selected field to 1 leaves that channel out.
 */
#include "autofunctionsfixture.h"
#include "datasenderfixture.h"
#include "syntheticping.h"
#include "testregistry.h"

#include "calibration/calibrationdata.h"
#include "calibration/snrcalibrationcontroller.h"
#include "settings/esdiagnosticssetup.h"

#include <QFile>
#include <QTest>

using namespace SnrCalibrationNamespace;

namespace {
// 61 values whose 10 % value (index 6) is p and whose median (index 30) is m.
CalibrationData dataSet(float p, float m)
{
    // addMeasurement keeps the values sorted in ascending order, as readinessAndOrder shows. With
    // p below m, the seven p values therefore fill indices 0 to 6 and the 54 m values the rest.
    CalibrationData data;
    for (int i = 0; i < 61; ++i)
        data.addMeasurement(i <= 6 ? p : m, 10.0f);
    return data;
}

// A controller on settings at their defaults; the remembered-settings file
// it may leave is removed with it.
struct CalibrationFixture
{
    CalibrationFixture()
    {
        JunctionBoxSettings::resetToDefaults();
        JunctionBoxSettings::transducer(1)->setPosition(0); // both transducers connected
        create();
    }
    ~CalibrationFixture()
    {
        // The controller may have written a restore file while entering the calibration; it is
        // removed here so the next test does not start from it.
        if (controller)
            QFile::remove(controller->restoreFilePath());
        controller.reset();
        JunctionBoxSettings::resetToDefaults();
    }
    void create()
    {
        ESSetup* setup = JunctionBoxSettings::setup();
        // Every part is taken from the freshly reset JunctionBoxSettings, so calling create()
        // again, as the restart case does, makes a second controller on the same settings.
        controller.reset(new SnrCalibrationController(
            setup->getSnrCalibSetup(), JunctionBoxSettings::transducers(), JunctionBoxSettings::diagnostics(),
            setup->getAutoFunctionsSetup()->getGainSetup(), JunctionBoxSettings::options(),
            JunctionBoxSettings::testScreen()));
    }
    static SnrCalibrationSetup* settings() { return AutoFunctionsFixture::calibration(); }
    // Writes 1 into the command field chosen by the member pointer; for example,
    // command(&SnrCalibrationSetup::setStart) starts a run.
    static void command(void (SnrCalibrationSetup::*write)(const int&)) { (settings()->*write)(1); }
    int status() const { return settings()->getStatus(); }
    void feed(int channel, int count, float snr, float depth)
    {
        for (int i = 0; i < count; ++i)
            controller->addMeasurement(channel, snr, depth);
    }
    // Channel 1 only, depth entered, six valid depths: Ready.
    void toReady()
    {
        // Leaves channel 2 out, so channel 1's six valid depths alone are enough to reach Ready.
        settings()->setCh2Selected(1);
        command(&SnrCalibrationSetup::setInitCalib);
        command(&SnrCalibrationSetup::setGoToManualDepthEntry);
        settings()->setManDepthCh1(40.0);
        feed(1, 6, 30.0f, 40.0f);
    }

    std::unique_ptr<SnrCalibrationController> controller;
};
}

// The calibration data sets and their evaluation.
class CalibrationDataTest : public QObject
{
    Q_OBJECT
private slots:
    void evaluation_data()
    {
        QTest::addColumn<float>("p");
        QTest::addColumn<float>("m");
        QTest::addColumn<float>("suggested");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("comment");
        // The expected suggestions all match min(0.85·p, 0.75·m, 40). For example, 30/30 gives
        // 22.5 from the median, 20/30 gives 17 from the 10 % value, 50/52 gives 39 and 60/60 is
        // capped at 40.
        QTest::newRow("consistent 30 dB") << 30.0f << 30.0f << 22.5f << 0 << "Good.signal";
        QTest::newRow("too low") << 20.0f << 30.0f << 17.0f << 3 << "SNR.too.low";
        QTest::newRow("median limits") << 50.0f << 52.0f << 39.0f << 0 << "Good.signal";
        QTest::newRow("capped at 40") << 60.0f << 60.0f << 40.0f << 0 << "Good.signal";
        // Both rows have p = 24, but a median of 30 gives "decent" while 34 gives "inconsistent",
        // so the gap between p and m decides between them.
        QTest::newRow("decent") << 24.0f << 30.0f << 20.4f << 1 << "Decent.signal";
        QTest::newRow("inconsistent") << 24.0f << 34.0f << 20.4f << 2 << "Inconsistent.signal";
        QTest::newRow("just too low") << 21.0f << 30.0f << 17.85f << 3 << "SNR.too.low";
    }
    void evaluation()
    {
        QFETCH(float, p);
        QFETCH(float, m);
        QFETCH(float, suggested);
        QFETCH(int, status);
        QFETCH(QString, comment);
        CalibrationData data = dataSet(p, m);
        data.calculateResults();
        QCOMPARE(data.getSuggestedSnr(), suggested);
        QCOMPARE(data.getStatus(), status);
        QCOMPARE(data.getComment(), comment);
    }

    void readinessAndOrder()
    {
        CalibrationData data;
        for (int i = 0; i < 60; ++i)
            data.addMeasurement(30.0f, 10.0f);
        // Sixty values already show 100 % progress and can be evaluated, yet the set only reports
        // ready at the 61st.
        QVERIFY(!data.isDataReady());
        QCOMPARE(data.progressPercentage(), 100);
        data.calculateResults(); // 60 values are enough to evaluate
        QCOMPARE(data.getStatus(), 0);
        data.addMeasurement(30.0f, 20.0f);
        QVERIFY(data.isDataReady());
        // An SNR equal to the ones already stored is inserted in front of them, and its depth
        // moves to the front with it.
        QCOMPARE(data.depths().first(), 20.0f); // equal value goes in front

        CalibrationData lost;
        lost.addMeasurement(25.0f, 1.0f);
        lost.addMeasurement(20.0f, 2.0f);
        // The depths follow their SNR values in the sorted order, so they come out reversed here.
        QCOMPARE(lost.snrValues(), (QList<float>{20.0f, 25.0f}));
        QCOMPARE(lost.depths(), (QList<float>{2.0f, 1.0f}));
        // Two values out of the 60 that give 100 % show as 3 %.
        QCOMPARE(lost.progressPercentage(), 3);
        // Marking the data invalid makes the set ready with only two values, and it then evaluates
        // to "Bottom.lost" with a suggestion of 0.
        lost.invalidateData();
        QVERIFY(lost.isDataReady());
        lost.calculateResults();
        QCOMPARE(lost.getStatus(), 3);
        QCOMPARE(lost.getComment(), QString("Bottom.lost"));
        QCOMPARE(lost.getSuggestedSnr(), 0.0f);
    }
};

// The calibration's states, limits, results, acceptance and restore.
class SnrCalibrationControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void initGoesByConnectedTransducers()
    {
        CalibrationFixture f;
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Both transducers are connected, so init stops at status 1 and publishes the Status
        // field. It also clears the command field again so the same command can be given later.
        f.command(&SnrCalibrationSetup::setInitCalib);
        QCOMPARE(f.status(), 1);
        QVERIFY(JunctionBoxSettings::publishedNames(published).contains("Status"));
        QCOMPARE(f.settings()->getInitCalib(), 0); // the command field stays Ignore
        f.command(&SnrCalibrationSetup::setCancel);
        QCOMPARE(f.status(), 0);
        // With the second transducer's position set to 4, init goes straight to status 2 and the
        // controller uses bottom limits.
        JunctionBoxSettings::transducer(1)->setPosition(4);
        f.command(&SnrCalibrationSetup::setInitCalib);
        QCOMPARE(f.status(), 2);
        QVERIFY(f.controller->useBottomLimits());
    }

    void manualDepthSetsLimits_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<float>("shallow");
        QTest::addColumn<float>("deep");
        // The rows match shallow = max(0.01, min(0.85·d, d − 1.5)) and deep = max(1.3·d, d + 3).
        // For example, 8 m gives min(6.8, 6.5) = 6.5 and max(10.4, 11) = 11.
        QTest::newRow("50 m") << 50.0 << 42.5f << 65.0f;
        QTest::newRow("8 m") << 8.0 << 6.5f << 11.0f;
        QTest::newRow("1 m") << 1.0 << 0.01f << 4.0f;
    }
    void manualDepthSetsLimits()
    {
        QFETCH(double, depth);
        QFETCH(float, shallow);
        QFETCH(float, deep);
        CalibrationFixture f;
        f.settings()->setManDepthCh1(depth); // outside the depth entry: nothing
        // Outside the depth entry the deep limit keeps its open default of 10000.
        QCOMPARE(f.controller->getBottomDeepLimit(1), 10000.0f);
        f.command(&SnrCalibrationSetup::setGoToManualDepthEntry);
        QCOMPARE(f.controller->getBottomShallowLimit(1), 0.0f);
        QCOMPARE(f.controller->getBottomDeepLimit(2), 0.0f);
        f.settings()->setManDepthCh2(depth); // never acts
        QCOMPARE(f.controller->getBottomDeepLimit(2), 0.0f);
        QSignalSpy reset(f.controller.get(), &SnrCalibrationController::resetBottomDetectionAlgorithm);
        f.settings()->setManDepthCh1(depth);
        // A depth accepted on channel 1 resets the bottom detection once and sets the same limits
        // on both channels.
        QCOMPARE(reset.size(), 1);
        for (int channel = 1; channel <= 2; ++channel) {
            QCOMPARE(f.controller->getBottomShallowLimit(channel), shallow);
            QCOMPARE(f.controller->getBottomDeepLimit(channel), deep);
        }
        // A depth of 0.005 causes no second reset; the test checks only the reset count here, not
        // the limits.
        f.settings()->setManDepthCh1(0.005);
        QCOMPARE(reset.size(), 1);
    }

    // Ready needs six valid depths in a row on every selected channel; a
    // channel that is not selected counts as ready.
    void readyNeedsEverySelectedChannel_data()
    {
        QTest::addColumn<bool>("bothSelected");
        QTest::newRow("channel 1 only") << false;
        QTest::newRow("both channels") << true;
    }
    void readyNeedsEverySelectedChannel()
    {
        QFETCH(bool, bothSelected);
        CalibrationFixture f;
        f.settings()->setCh2Selected(bothSelected ? 0 : 1);
        f.command(&SnrCalibrationSetup::setGoToManualDepthEntry);
        // Five valid depths, then one at -100 that counts as invalid, then six valid ones. Only
        // the last six form an unbroken row.
        f.feed(1, 5, 30.0f, 40.0f);
        f.feed(1, 1, 30.0f, -100.0f); // breaks the row
        f.feed(1, 6, 30.0f, 40.0f);
        QCOMPARE(f.status(), bothSelected ? 2 : 3);
        if (!bothSelected)
            return;
        // Five valid depths on channel 2 are not yet enough; the sixth brings the status to Ready.
        f.feed(2, 5, 30.0f, 40.0f);
        QCOMPARE(f.status(), 2);
        f.feed(2, 1, 30.0f, 40.0f);
        QCOMPARE(f.status(), 3);
    }

    void readyFallsBackAfterFiveLostDepths()
    {
        CalibrationFixture f;
        f.toReady();
        QCOMPARE(f.status(), 3);
        // Each pass adds one lost depth followed by three valid ones, so four lost depths
        // accumulate without falling back from Ready.
        for (int i = 0; i < 4; ++i) {
            f.feed(1, 1, 0.0f, -100.0f);
            f.feed(1, 3, 30.0f, 40.0f); // valid depths leave the count alone
        }
        QCOMPARE(f.status(), 3);
        f.feed(2, 9, 0.0f, -100.0f); // channel 2 is not selected
        QCOMPARE(f.status(), 3);
        // The fifth lost depth on channel 1 drops the status back to 2.
        f.feed(1, 1, 0.0f, -100.0f);
        QCOMPARE(f.status(), 2);
    }

    // One single-frequency channel: 61 pings of 30 dB, accepted.
    void runFinishAndAccept()
    {
        CalibrationFixture f;
        EsTransducerSetup* t = JunctionBoxSettings::transducer(0);
        t->setLowFreqMinSnr(37.0);
        f.toReady();
        // While the calibration is set up, the transducer's low-frequency minimum SNR is held at
        // 15 in place of the 37 set before.
        QCOMPARE(t->getLowFreqMinSnr(), 15.0); // the calibration set-up
        f.command(&SnrCalibrationSetup::setStart);
        QCOMPARE(f.status(), 4);
        f.feed(1, 30, 30.0f, 40.0f);
        // 30 of the 60 values that count as full show as 50 %.
        QCOMPARE(f.settings()->getProgress(), 50);
        // With a measured depth of 40 m, the shallow limit becomes 0.85 × 40 = 34.
        QCOMPARE(f.controller->getBottomShallowLimit(2), 34.0f); // follows the measured depth
        f.feed(1, 31, 30.0f, 40.0f);
        QCOMPARE(f.status(), 5);
        // The result text is made of the previous minimum SNR, the suggested value, a letter and
        // the comment. Channels and frequencies that were not measured show N with a suggestion of
        // 0.0.
        QCOMPARE(f.settings()->getCh1LowResult(), QString("37.0_22.5_G_Good.signal"));
        QCOMPARE(f.settings()->getCh1HighResult(), QString("37.0_0.0_N_"));
        QCOMPARE(f.settings()->getCh2LowResult(), QString("37.0_0.0_N_"));

        f.command(&SnrCalibrationSetup::setAcceptCalib);
        QCOMPARE(f.status(), 0);
        // Accepting writes the good low-frequency suggestion into the transducer and leaves the
        // high frequency at its previous 37. The settings file is written as well.
        QCOMPARE(t->getLowFreqMinSnr(), 22.5);
        QCOMPARE(t->getHighFreqMinSnr(), 37.0);
        QCOMPARE(f.settings()->getCh1LowSavedRes(), QString("37.0_22.5_G_Good.signal"));
        QCOMPARE(f.settings()->getCh1HighSavedRes(), QString("37.0_37.0_N_Bottom.lost"));
        QVERIFY(QFile::exists(f.settings()->directory() + f.settings()->fileName()));
    }

    void unusableResultIsNotAccepted()
    {
        CalibrationFixture f;
        f.toReady();
        f.command(&SnrCalibrationSetup::setStart);
        f.feed(1, 61, 14.0f, 40.0f);
        // 14 dB gives min(11.9, 10.5) = 10.5, marked U as unusable, and accepting it leaves the
        // minimum SNR at 37.
        QCOMPARE(f.settings()->getCh1LowResult(), QString("37.0_10.5_U_SNR.too.low"));
        f.command(&SnrCalibrationSetup::setAcceptCalib);
        QCOMPARE(JunctionBoxSettings::transducer(0)->getLowFreqMinSnr(), 37.0);
    }

    // A dual-frequency transducer changes to its high frequency when the low
    // set is full, and then tolerates 26 lost pings instead of 6.
    void dualFrequencyAndLostBottom()
    {
        CalibrationFixture f;
        EsTransducerSetup* t = JunctionBoxSettings::transducer(0);
        t->setSensorFrequencyLow(1);
        t->setSensorFrequencyHigh(0);
        f.toReady();
        // During the calibration the dual-frequency transducer runs on its low frequency, value 1,
        // and switches to 0 once 61 low values are in.
        QCOMPARE(t->getSensorFrequency(), 1);
        f.command(&SnrCalibrationSetup::setStart);
        f.feed(1, 61, 30.0f, 40.0f);
        QCOMPARE(t->getSensorFrequency(), 0);
        QCOMPARE(f.status(), 4);
        // After the switch, 25 lost pings still leave the run going.
        f.feed(1, 25, 0.0f, -100.0f);
        QCOMPARE(f.status(), 4);
        f.feed(1, 1, 0.0f, -100.0f); // the 26th marks the set bottom lost
        QCOMPARE(f.status(), 5);
        QCOMPARE(f.settings()->getCh1HighResult(), QString("37.0_0.0_U_Bottom.lost"));
        // A new start clears the earlier data, so the low set of channel 1 is empty again.
        f.command(&SnrCalibrationSetup::setStart); // starts again with cleared data
        QCOMPARE(f.status(), 4);
        QCOMPARE(f.controller->lowData(1).snrValues().size(), 0);
    }

    void progressOfSelectedChannels()
    {
        CalibrationFixture f;
        JunctionBoxSettings::transducer(1)->setSensorFrequencyHigh(0);
        // The sets are filled directly and updateProgess is called by hand, so no run has to be
        // started.
        for (int i = 0; i < 30; ++i)
            f.controller->lowData(1).addMeasurement(30.0f, 10.0f);
        for (int i = 0; i < 60; ++i)
            f.controller->lowData(2).addMeasurement(30.0f, 10.0f);
        f.controller->updateProgess();
        QCOMPARE(f.settings()->getProgress(), 50);
        f.settings()->setCh1Selected(1);
        f.settings()->setCh2Selected(1);
        f.controller->updateProgess();
        // With both channels left out, the progress is 0.
        QCOMPARE(f.settings()->getProgress(), 0);
    }

    // Every way out of a calibration puts back what it changed.
    void settingsAreRestored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("standby") << "interrupt";
        QTest::newRow("restart") << "restart";
    }
    void settingsAreRestored()
    {
        QFETCH(QString, how);
        CalibrationFixture f;
        ESOptionsSetup* options = JunctionBoxSettings::options();
        GainAutoFunctionSetup* gain = AutoFunctionsFixture::gainSetup();
        EsTransducerSetup* second = JunctionBoxSettings::transducer(1);
        options->setAutoFunctions(1);
        options->setFrequencyAutoFunction(0);
        gain->setSignalBasedAutoGain(1);
        second->setHighFreqMinSnr(33.0);
        JunctionBoxSettings::testScreen()->setSensorChannelNumber(1);
        f.settings()->setCh2Selected(1);
        // Entering the depth entry switches auto functions off, forces the frequency auto function
        // on, turns off signal-based auto gain, sets the second transducer's high-frequency
        // minimum SNR to 15 and sets the test screen channel to 0. The values it replaced go into
        // the restore file.
        f.command(&SnrCalibrationSetup::setGoToManualDepthEntry);
        QCOMPARE(options->getAutoFunctions(), 0);
        QCOMPARE(options->getFrequencyAutoFunction(), 1);
        QCOMPARE(gain->getSignalBasedAutoGain(), 0);
        QCOMPARE(second->getHighFreqMinSnr(), 15.0);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 0);
        QVERIFY(QFile::exists(f.controller->restoreFilePath()));

        if (how == "cancel") {
            f.command(&SnrCalibrationSetup::setCancel);
        } else if (how == "interrupt") {
            f.controller->interruptCalibration();
        } else {
            // A new controller built while a restore file exists puts the saved settings back,
            // just as cancelling or interrupting does.
            f.controller.reset(); // the program ends without leaving the calibration
            f.create();
        }
        QCOMPARE(options->getAutoFunctions(), 1);
        QCOMPARE(options->getFrequencyAutoFunction(), 0);
        QCOMPARE(gain->getSignalBasedAutoGain(), 1);
        QCOMPARE(second->getHighFreqMinSnr(), 33.0);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 1);
        QCOMPARE(f.status(), 0);
        // After restoring, the restore file is gone and the transducer settings have been written
        // to their own file.
        QVERIFY(!QFile::exists(f.controller->restoreFilePath()));
        QVERIFY(QFile::exists(second->directory() + second->fileName()));

        // Back in waiting, an interruption changes nothing.
        options->setAutoFunctions(0);
        // In status 0 there is nothing to restore, so a setting changed by hand stays as it is.
        f.controller->interruptCalibration();
        QCOMPARE(options->getAutoFunctions(), 0);
    }
};

// The calibration in the per-ping chain: no bottom is searched for until the
// depth is entered, then only around it.
class SnrCalibrationChainTest : public QObject
{
    Q_OBJECT
private slots:
    void bottomSearchFollowsEnteredDepth()
    {
        DataSenderFixture f;
        SnrCalibrationSetup* settings = AutoFunctionsFixture::calibration();
        settings->setCh2Selected(1);
        // The depth entry is entered by writing the command field directly, the same as the
        // fixture's command().
        settings->setGoToManualDepthEntry(1);
        QVERIFY(f.sender->snrCalibrationController()->useBottomLimits());
        SyntheticPing::Generator generator(11);
        SyntheticPing::Shape shape;
        shape.bottom = 1000; // 40 m at 4 cm
        shape.snrDb = 30.0;
        for (int i = 0; i < 12; ++i)
            f.ping(generator.make(shape), 0);
        QVERIFY(!f.record(0).depthValues().isValid());
        QCOMPARE(settings->getStatus(), 2);

        settings->setManDepthCh1(40.0);
        // The loop stops as soon as the status leaves 2, and 40 pings is only an upper bound.
        for (int i = 0; i < 40 && settings->getStatus() == 2; ++i)
            f.ping(generator.make(shape), 0);
        QCOMPARE(settings->getStatus(), 3); // six valid depths in a row
        QVERIFY(std::fabs(f.record(0).depthValues().getTransducerDpt() - 40.0f) < 0.5f);
        settings->setCancel(1);
        QCOMPARE(settings->getStatus(), 0);
    }
};

ES_TEST_JUNCTIONBOX(CalibrationDataTest)
ES_TEST_JUNCTIONBOX(SnrCalibrationChainTest)
ES_TEST_JUNCTIONBOX(SnrCalibrationControllerTest)
#include "snrcalibrationtest.moc"
