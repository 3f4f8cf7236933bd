/*
 * Checks that the SNR calibration panel follows the shared calibration setup, from page choice and
 * button states to the commands it sends and the rows of its results model. The setup objects come
 * from the ESDataClass::instance() singleton, so each value a test sets stays set for later tests
 * until PanelFixture resets it. Most tests change the setup object and then read the panel's
 * widgets. The last two tests drive a standalone SnrCalibrationResultsModel directly through
 * updateResult.
 */
#include "testregistry.h"

#include "../binding/interfacefixture.h"

#include "binding/setupenuminterface.h"
#include "diagnostics/snrcalibrationresultsmodel.h"
#include "diagnostics/snrcalibrationwidget.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/snrcalibrationsetup.h"

#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

SnrCalibrationSetup* calibration()
{
    return ESDataClass::instance()->getESSetup()->getSnrCalibSetup();
}

ESTransducerSelectSetup* transducers()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
}

// The panel as the main screen sets it up, over a screen whose pop-ups the
// binding uses.
struct PanelFixture
{
    PanelFixture()
    {
        // These resets must come before the panel is built, so that the panel first binds to a
        // known state and not to one left over from an earlier test.
        calibration()->setStatus(0);
        calibration()->setCh1Selected(0);
        calibration()->setCh2Selected(0);
        calibration()->setManDepthCh1(0.0);
        transducers()->getTransducerSetup1()->setPosition(0);
        // The panel is parented to the pop-up screen, so it is destroyed together with the
        // fixture's InterfaceScreen member.
        panel = new SnrCalibrationWidget(&popups.screen);
        panel->setCalibrationSetup(calibration());
        panel->setTransducerContainerSetup(transducers());
        panel->move(0, 40);
        popups.screen.show();
        panel->show();
    }

    template <typename T = QPushButton>
    T* child(const char* name) const
    {
        // Looks the widget up by objectName among the panel's descendants. A wrong name or type
        // gives nullptr, and the test then crashes at its first use.
        return panel->findChild<T*>(QLatin1String(name));
    }
    // Names the page by the objectName of the stacked widget's current page, which is the string
    // the data rows compare against.
    QString page() const { return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }

    InterfaceScreen popups;
    SnrCalibrationWidget* panel = nullptr;
};

} // namespace

// The SNR calibration panel follows the junction box's calibration state,
// sends the operator's commands and lists the results.
class SnrCalibrationTest : public QObject
{
    Q_OBJECT
private slots:
    void statusChoosesThePage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("page");
        QTest::newRow("waiting") << 0 << "page_waiting";
        QTest::newRow("channel selection") << 1 << "page_channel_selection";
        QTest::newRow("manual depth") << 2 << "page_manual_depth_entry";
        QTest::newRow("ready") << 3 << "page_ready";
        QTest::newRow("running") << 4 << "page_running";
        QTest::newRow("finished") << 5 << "page_finished";
        // Status 7 has no page of its own. The test sets status 3 just before it, so the expected
        // result is the page that was already showing.
        QTest::newRow("unknown keeps the page") << 7 << "page_ready";
    }
    void statusChoosesThePage()
    {
        QFETCH(int, status);
        PanelFixture f;
        // Setting a known status first gives the "unknown" row a defined previous page. For the
        // other rows it also makes sure the target status is an actual change.
        calibration()->setStatus(3);
        calibration()->setStatus(status);
        QTEST(f.page(), "page");
        // Saves a screenshot of the whole screen, named after the data row.
        WidgetTest::grabTo(&f.popups.screen, QStringLiteral("snrcalibration-") + QTest::currentDataTag());
    }

    // Every command goes out once as Execute and reads Ignore again; the
    // page waits for the state the junction box reports. Starting and
    // accepting need the maintenance login.
    void buttonsSendTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("maintenance");
        QTest::newRow("next") << "next_btn" << "GoToManualDepthEntry" << false;
        QTest::newRow("change depth") << "manual_entry_btn" << "GoToManualDepthEntry" << false;
        QTest::newRow("start") << "start_btn" << "Start" << true;
        QTest::newRow("accept") << "accept_btn" << "AcceptCalib" << true;
        for (const char* cancel : {"cancel_btn", "cancel_btn_3", "cancel_btn_4", "cancel_btn_5", "cancel_btn_6"})
            QTest::newRow(cancel) << cancel << "Cancel" << false;
        QTest::newRow("restart") << "restart_btn" << "InitCalib" << true;
        QTest::newRow("restart when finished") << "restart_btn_2" << "InitCalib" << true;
    }
    void buttonsSendTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(QString, command);
        QFETCH(bool, maintenance);
        PanelFixture f;
        calibration()->setStatus(1);
        // Every command is emitted through the global serializable emitter, so the spy counts what
        // the panel sends, whatever its path.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        f.child(qPrintable(button))->click();
        // Without the login, a maintenance button sends nothing. Any other button has sent its one
        // command at this point.
        QCOMPARE(sent.count(), maintenance ? 0 : 1);
        SetupEnumInterface::instance()->login();
        // Only maintenance buttons are clicked a second time. The logout follows straight after,
        // so later tests start logged out.
        if (maintenance)
            f.child(qPrintable(button))->click();
        SetupEnumInterface::instance()->logout();
        QCOMPARE(sent.count(), 1);
        // The sent text ends in "<command>=1"; for example the "start" row expects it to end in
        // "Start=1".
        QVERIFY(sent.first().at(0).toString().endsWith(command + QStringLiteral("=1")));
        // Reading the command by name as a property afterwards gives 0, so the command field is
        // back to its idle value once the command has gone out.
        QCOMPARE(calibration()->property(qPrintable(command)).toInt(), 0);
        // Sending a command does not change the page. Only a new status from the setup does.
        QCOMPARE(f.page(), QString("page_channel_selection"));
    }

    void nextNeedsAChosenChannel()
    {
        PanelFixture f;
        QPushButton* next = f.child("next_btn");
        // With both channels at 0, the button is enabled. It is disabled only while both channels
        // are set to 1.
        QVERIFY(next->isEnabled());
        calibration()->setCh1Selected(1);
        QVERIFY(next->isEnabled());
        calibration()->setCh2Selected(1);
        QVERIFY(!next->isEnabled());
        calibration()->setCh2Selected(0);
        QVERIFY(next->isEnabled());
        // A channel value of 1 shows as "No" on that channel's selection button.
        QCOMPARE(f.child("ch1_selection_btn")->text().trimmed(), QString("No"));
    }

    void depthButton()
    {
        PanelFixture f;
        QPushButton* depth = f.child("dpt_ch1_btn");
        QCOMPARE(depth->text(), QString("Enter Depth"));
        // After a manual depth is set, the button shows the number in place of the "Enter Depth"
        // prompt.
        calibration()->setManDepthCh1(12.3);
        QVERIFY(depth->text().contains(QLatin1String("12.3")));
        QVERIFY(depth->isEnabled());
        // A transducer position of 4 disables the channel 1 depth button, and going back to 0
        // enables it again.
        transducers()->getTransducerSetup1()->setPosition(4);
        QVERIFY(!depth->isEnabled());
        transducers()->getTransducerSetup1()->setPosition(0);
        QVERIFY(depth->isEnabled());
        QVERIFY(f.child("dpt_ch2_btn")->isHidden());
    }

    // Results arrive queued: one refresh after the change is handled.
    void resultsTable()
    {
        PanelFixture f;
        calibration()->setStatus(5);
        SnrCalibrationResultsModel* model = f.panel->resultsModel();
        // The result string splits on underscores into measured value, second value, quality code
        // and note. Code "D" reads as "Decent", and the dot in "Depth.ok" becomes a space.
        calibration()->setCh1LowResult(QStringLiteral("42.5_40.1_D_Depth.ok"));
        // The model fills only when queued events are handled, so the row does not exist until
        // processEvents runs.
        QCOMPARE(model->rowCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QString("42.5"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("40.1"));
        QCOMPARE(model->data(model->index(0, 2)).toString(), QString("Decent"));
        QCOMPARE(model->data(model->index(0, 3)).toString(), QString("Depth ok"));
        // The background of a "D" quality cell is a translucent yellow.
        QCOMPARE(model->data(model->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 102, 35));
        QVERIFY(model->headerData(0, Qt::Vertical).toString().contains(QLatin1String("/ ")));
        QVERIFY(f.child<QLabel>("finished_note_label")->isHidden());

        // Only filled records make rows, so this channel 2 record becomes row 1 right after the
        // channel 1 row.
        calibration()->setCh2HighResult(QStringLiteral("37.0_00.0_U_Bottom.lost"));
        QCoreApplication::processEvents();
        QCOMPARE(model->data(model->index(1, 2)).toString(), QString("Unacceptable"));
        QCOMPARE(model->data(model->index(1, 3)).toString(), QString("Bottom lost"));
        // The finished note appears only while some row has code "U". Replacing that row's code
        // with "G" hides the note again.
        QVERIFY(!f.child<QLabel>("finished_note_label")->isHidden());
        WidgetTest::grabTo(&f.popups.screen, "snrcalibration-results");
        calibration()->setCh2HighResult(QStringLiteral("37.0_39.0_G_Fine"));
        QCoreApplication::processEvents();
        QVERIFY(f.child<QLabel>("finished_note_label")->isHidden());

        // A record whose code is "N" loses its row, which leaves only the channel 2 row.
        calibration()->setCh1LowResult(QStringLiteral("42.5_40.1_N_Gone"));
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 1);
        // A status of 0 empties the model at once, with no event processing needed.
        calibration()->setStatus(0);
        QCOMPARE(model->rowCount(), 0);
    }

    // Rows read channel 1 high, channel 1 low, channel 2 high, channel 2 low.
    void rowOrderAndQualityCodes()
    {
        SnrCalibrationResultsModel model;
        // The arguments are channel, a flag, frequency, position and the result string. The calls
        // come in an order different from the rows, so the test shows that rows are placed by
        // channel and flag and not by arrival.
        model.updateResult(2, true, "50 kHz", "Aft", "1_2_P_c");
        model.updateResult(1, true, "50 kHz", "Fwd", "3_4_G_c");
        model.updateResult(2, false, "200 kHz", "Aft", "5_6_U_c");
        model.updateResult(1, false, "200 kHz", "Fwd", "7_8_D_c");
        // Row 0 holds the (1, false) record, row 1 the (1, true) record, row 2 the (2, false)
        // record and row 3 the (2, true) record.
        const QStringList expected{"7", "3", "5", "1"};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(model.data(model.index(row, 0)).toString(), expected.at(row));
        // The vertical header is the position, then "/ ", then the frequency, all taken from that
        // row's record.
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("Fwd/ 200 kHz"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Status"));
        QVERIFY(model.containsUnacceptableResults());
        // Row 3 holds the "P" result, whose background is a translucent orange.
        QCOMPARE(model.data(model.index(3, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 0, 75));
        model.clearData();
        QCOMPARE(model.rowCount(), 0);
    }

    // A record that never had a whole result has no quality and no row.
    void qualityStartsAsNotAvailable()
    {
        SnrCalibrationResultsModel model;
        // A string with only two fields gives no quality code, so the record stays without a row.
        model.updateResult(1, true, "50 kHz", "Fwd", "37.0_38.0");
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.containsUnacceptableResults());
        // An unrecognised code such as "X" still leaves the record without a row.
        model.updateResult(1, true, "50 kHz", "Fwd", "37.0_38.0_X_odd");
        QCOMPARE(model.rowCount(), 0);
    }
};

ES_TEST_DISPLAY(SnrCalibrationTest)
#include "snrcalibrationtest.moc"
