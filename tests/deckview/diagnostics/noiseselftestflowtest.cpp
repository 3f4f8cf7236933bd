/*
 * Tests the noise self-test as run from the diagnostics screen: the confirmation question with its
 * duration, the start on Yes, the cancel from the progress dialog, the state changes reported
 * through diagnostics()->setNoiseSelfTest, and the result line. Every test runs logged in through
 * init and is logged out in cleanup. Each builds a Fixture whose shared CustomDialog carries both
 * the question and the progress. answerForeignQuestion puts another question on that shared dialog
 * and answers it, so tests can check that no self-test handler still reacts and sends a line.
 */
#include "diagnosticsfixture.h"
#include "testregistry.h"

#include "binding/setupenuminterface.h"

#include "widgets/informationwidget.h"

#include <QTableWidget>

using namespace DiagnosticsTest;

// The noise self-test as the operator runs it from the diagnostics page:
// question, start, progress, cancel and the end reported by the junction box.
class NoiseSelfTestFlowTest : public QObject
{
    Q_OBJECT
private slots:
    // Starting the test is a maintenance step: these tests run logged in.
    void init() { SetupEnumInterface::instance()->login(); }
    void cleanup() { SetupEnumInterface::instance()->logout(); }

private:
    // The label the progress dialog must show while the test runs.
    static const QString runningText() { return QStringLiteral("Noise self-test is running, please wait..."); }

    // Yes is the dialog's ok button and No its cancel button, which reads Cancel Test on the
    // progress dialog.
    static void answerYes(Fixture& f) { WidgetTest::touch(f.dialog()->okButton()); }
    static void answerNo(Fixture& f) { WidgetTest::touch(f.dialog()->cancelButton()); }

    // Another screen's question on the shared dialog, answered by the
    // operator: no slot of the self-test may react to it.
    static void answerForeignQuestion(Fixture& f, bool yes)
    {
        f.dialog()->showDialog(QStringLiteral("Another question?"), QStringLiteral("q"), 0);
        yes ? answerYes(f) : answerNo(f);
    }

private slots:
    void questionNamesTheDuration_data()
    {
        QTest::addColumn<int>("ch1Low");
        QTest::addColumn<int>("ch1High");
        QTest::addColumn<int>("ch2Low");
        QTest::addColumn<int>("ch2High");
        QTest::addColumn<QString>("seconds");
        // Each row sets the four frequency flags of both transducers and the seconds the question
        // must name: 45 for the first row, 90 for the other two.
        QTest::newRow("both single frequency") << 1 << 1 << 0 << 0 << "45";
        QTest::newRow("channel 1 dual") << 0 << 1 << 1 << 1 << "90";
        QTest::newRow("channel 2 dual") << 1 << 1 << 1 << 0 << "90";
    }
    void questionNamesTheDuration()
    {
        QFETCH(int, ch1Low);
        QFETCH(int, ch1High);
        QFETCH(int, ch2Low);
        QFETCH(int, ch2High);
        QFETCH(QString, seconds);
        Fixture f;
        transducer(1)->setSensorFrequencyLow(ch1Low);
        transducer(1)->setSensorFrequencyHigh(ch1High);
        transducer(2)->setSensorFrequencyLow(ch2Low);
        transducer(2)->setSensorFrequencyHigh(ch2High);
        WidgetTest::touch(f.button("btn_NoiseSelfTest"));
        QVERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(),
                 QStringLiteral("Noise self-test has to be performed in shallow water (up to 50 m deep), and it will "
                                "take around ")
                     + seconds + QStringLiteral(" seconds to finish.\nAre you sure you want to run the test now?"));
        QCOMPARE(f.dialog()->okButton()->text(), QStringLiteral("Yes"));
        QCOMPARE(f.dialog()->cancelButton()->text(), QStringLiteral("No"));
        // Only the 45-second row saves a screenshot.
        if (seconds == QLatin1String("45"))
            WidgetTest::grabTo(&f.main, QStringLiteral("noise_selftest_question"));
        answerNo(f);
    }

    void yesStartsAndCancelStops()
    {
        Fixture f;
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QPushButton* start = f.button("btn_NoiseSelfTest");
        WidgetTest::touch(start);
        answerYes(f);
        // Yes sets the value to 1 and sends one NoiseSelfTest line. The start button is disabled
        // and reads Running, and the dialog becomes the progress with only a Cancel Test button.
        QCOMPARE(diagnostics()->getNoiseSelfTest(), 1);
        QCOMPARE(sentNaming(sent, QStringLiteral("NoiseSelfTest")).size(), 1);
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("Running"));
        QVERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(), runningText());
        QVERIFY(!f.dialog()->okButton()->isVisible());
        QCOMPARE(f.dialog()->cancelButton()->text(), QStringLiteral("Cancel Test"));
        WidgetTest::grabTo(&f.main, QStringLiteral("noise_selftest_running"));

        // Cancel sets the value back to 0 and sends a second line, restores Start and hides the
        // dialog.
        answerNo(f);
        QCOMPARE(diagnostics()->getNoiseSelfTest(), 0);
        QCOMPARE(sentNaming(sent, QStringLiteral("NoiseSelfTest")).size(), 2);
        QVERIFY(start->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QVERIFY(!f.dialog()->isVisible());

        // Every connection to the shared dialog is gone with the test.
        answerForeignQuestion(f, true);
        answerForeignQuestion(f, false);
        // The count stays at 2 after both foreign answers.
        QCOMPARE(sentNaming(sent, QStringLiteral("NoiseSelfTest")).size(), 2);
    }

    void noLeavesEverythingAsItWas()
    {
        Fixture f;
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        WidgetTest::touch(f.button("btn_NoiseSelfTest"));
        // A second touch while the question is open; a single No must still send nothing and leave
        // the button reading Start.
        WidgetTest::touch(f.button("btn_NoiseSelfTest"));
        answerNo(f);
        QCOMPARE(diagnostics()->getNoiseSelfTest(), 0);
        answerForeignQuestion(f, true);
        answerForeignQuestion(f, false);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(f.button("btn_NoiseSelfTest")->text(), QStringLiteral("Start"));
    }

    void yesWhileAlreadyRunningStillSends()
    {
        Fixture f;
        // Marks the test as already running; hiding the progress that this raised frees the dialog
        // for the question.
        diagnostics()->setNoiseSelfTest(1);
        f.dialog()->hide();
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        f.screen->showSelfTestQuestionDialog();
        answerYes(f);
        const QStringList lines = sentNaming(sent, QStringLiteral("NoiseSelfTest"));
        QCOMPARE(lines.size(), 1);
        // Yes still sends NoiseSelfTest=1 even though the value is already 1.
        QVERIFY2(lines.first().endsWith(QLatin1String("NoiseSelfTest=1")), qPrintable(lines.first()));
    }

    // The junction box ends the test: progress gone, "Start" back, and a
    // later "No" to another question does not send a stop.
    void endReportedByJunctionBoxRemovesTheCancelConnection()
    {
        Fixture f;
        WidgetTest::touch(f.button("btn_NoiseSelfTest"));
        answerYes(f);
        // The spy is created after Yes, so only texts after the reported end are counted.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        diagnostics()->setNoiseSelfTest(0);
        QVERIFY(!f.dialog()->isVisible());
        QVERIFY(f.button("btn_NoiseSelfTest")->isEnabled());
        QCOMPARE(f.button("btn_NoiseSelfTest")->text(), QStringLiteral("Start"));
        answerForeignQuestion(f, false);
        QCOMPARE(sent.count(), 0);
    }

    void runningReportedByJunctionBoxShowsProgress()
    {
        Fixture f;
        diagnostics()->setNoiseSelfTest(1);
        QVERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(), runningText());
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Cancelling a progress raised by a reported value still sets 0 and sends one stop line.
        answerNo(f);
        QCOMPARE(diagnostics()->getNoiseSelfTest(), 0);
        QCOMPARE(sentNaming(sent, QStringLiteral("NoiseSelfTest")).size(), 1);
    }

    // An idle state arriving while another screen asks its question (for
    // example from another display) leaves that question on screen.
    void idleValueHidesOnlyTheProgress()
    {
        Fixture f;
        f.dialog()->showDialog(QStringLiteral("Another question?"), QStringLiteral("q"), 0);
        diagnostics()->setNoiseSelfTest(0);
        QVERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(), QStringLiteral("Another question?"));
        // Hidden so the foreign question does not outlive this test.
        f.dialog()->hide();
    }

    void resultLineShowsChannelOneOnce()
    {
        Fixture f;
        auto* line = f.screen->findChild<InformationWidget*>(QStringLiteral("info_widget_2"));
        QVERIFY(!line->containsProperty(QStringLiteral("NoiseResultCH1")));
        // A date and status 0 on channel 1 low, together with status 0 on channel 2 low, must add
        // one row for channel 1 and none for channel 2.
        noiseResult(1, true)->setTestDateTime(QStringLiteral("13-12-2026 10:00"));
        noiseResult(1, true)->setTestStatus(0);
        noiseResult(2, true)->setTestStatus(0);
        QVERIFY(line->containsProperty(QStringLiteral("NoiseResultCH1")));
        QCOMPARE(line->table()->rowCount(), 1);
        QVERIFY(!line->containsProperty(QStringLiteral("NoiseResultCH2")));
        QVERIFY(noise()->getNoiseResultCH1() != QLatin1String("Not_Tested"));
        WidgetTest::grabTo(&f.main, QStringLiteral("noise_selftest_result_line"));
        // NoiseResultCH1 is not part of resetSettings, so it is set back to Not_Tested here.
        noise()->setNoiseResultCH1(QStringLiteral("Not_Tested"));
    }
};

ES_TEST_DISPLAY(NoiseSelfTestFlowTest)
#include "noiseselftestflowtest.moc"
