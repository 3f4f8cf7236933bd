/*
 * Tests the demo chooser: the form holds one exclusive group of seven checkable system buttons.
 * Pressing Simulate ("pushButton") with a system chosen starts /bin/sh on the root's run_demo.sh,
 * passing this process id, a Qt version and a system id. While a RecordingCommandRunner exists,
 * each command started shows up in its calls, so the tests check the program and arguments there.
 * Without a chosen system, Simulate switches the shared SimulationDataManager between replay and
 * recording instead of starting a command.
 */
#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "simulation/demosystemselect.h"
#include "simulation/simulationdatamanager.h"
#include "system/rootpath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// The demo chooser: which system starts the demo script with which
// arguments, and the replay and recording switches when none is picked.
class DemoSystemSelectTest : public QObject
{
    Q_OBJECT
private:
    // Finds a button by object name and clicks it; a missing one fails with its name, and QVERIFY2
    // then returns from this helper only.
    static void click(DemoSystemSelect& select, const QString& name)
    {
        auto* button = select.findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

private slots:
    // The seven buttons must appear in this order and be checkable; the selected-system button and
    // label and the save-data checkbox start hidden, the checkbox also disabled.
    void formShowsTheSystemsOnly()
    {
        DemoSystemSelect select;
        const QStringList names{"qv81SelectedButton",         "tka200SelectedButton",         "tka100SelectedButton",
                                "ob64SelectedButton",         "ob5500SelectedButton",         "wqm_qv7_compact_SelectedButton",
                                "wqm_qv7_full_SelectedButton"};
        auto* group = select.findChild<QButtonGroup*>("systemSelectButtonGroup");
        QVERIFY(group && group->exclusive());
        QCOMPARE(group->buttons().size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(group->buttons().at(i)->objectName(), names.at(i));
            QVERIFY(group->buttons().at(i)->isCheckable());
        }
        // Index 5 is the compact WQM button.
        QCOMPARE(group->buttons().at(5)->text(), QStringLiteral("WQM/QV7Compact"));
        QVERIFY(select.findChild<QPushButton*>("selectedSystem_btn")->isHidden());
        QVERIFY(select.findChild<QLabel*>("selectedSystem_lbl")->isHidden());
        auto* saveData = select.findChild<QCheckBox*>("checkBox");
        QVERIFY(saveData->isHidden() && !saveData->isEnabled());
        QCOMPARE(select.findChild<QScrollArea*>("scrollArea")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(select.findChild<QPushButton*>("pushButton")->text(), QStringLiteral("Simulate"));
    }

    void simulateStartsTheChosenSystem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("qtVersion");
        QTest::addColumn<QString>("systemId");
        // Each row pairs a button with the Qt version and system id passed to the script; only the
        // QV81 row passes "Qt4".
        QTest::newRow("QV81") << "qv81SelectedButton" << "Qt4" << "SW_Q440";
        QTest::newRow("TKA200") << "tka200SelectedButton" << "Qt5" << "TKA200_deckview";
        QTest::newRow("TKA100") << "tka100SelectedButton" << "Qt5" << "TKA100_deckview";
        QTest::newRow("OB64") << "ob64SelectedButton" << "Qt5" << "ORBITA2000_deckview";
        QTest::newRow("OB5500") << "ob5500SelectedButton" << "Qt5" << "ORBITA1000_deckview";
        QTest::newRow("compact") << "wqm_qv7_compact_SelectedButton" << "Qt5" << "WQM_QV7_Compact_deckview";
        QTest::newRow("full") << "wqm_qv7_full_SelectedButton" << "Qt5" << "WQM_QV7_Full_deckview";
    }
    void simulateStartsTheChosenSystem()
    {
        QFETCH(QString, button);
        QFETCH(QString, qtVersion);
        QFETCH(QString, systemId);
        RecordingCommandRunner runner;
        DemoSystemSelect select;
        // Pressing TKA100 first shows that the group keeps only the last choice; for the TKA100
        // row the second click leaves it checked.
        click(select, "tka100SelectedButton");
        click(select, button);
        click(select, "pushButton");
        QCOMPARE(runner.calls.size(), 1);
        const RecordingCommandRunner::Call call = runner.calls.at(0);
        QVERIFY(call.detached);
        QCOMPARE(call.program, QStringLiteral("/bin/sh"));
        // E.g. the TKA200 row expects [root + "/opt/run_demo.sh", this pid, "Qt5",
        // "TKA200_deckview"].
        QCOMPARE(call.arguments, QStringList({RootPath::root() + "/opt/run_demo.sh",
                                              QString::number(QCoreApplication::applicationPid()), qtVersion,
                                              systemId}));
    }

    void simulateWithoutSystemReplaysAndSaveDataRecords()
    {
        RecordingCommandRunner runner;
        DemoSystemSelect select;
        SimulationDataManager* manager = SimulationDataManager::instance();
        // With no system chosen, Simulate turns the manager's read mode on, which is replay.
        manager->setReadData(false);
        click(select, "pushButton");
        QVERIFY(manager->readData());

        QTest::ignoreMessage(QtDebugMsg, "Save data toggled: true");
        // The checkbox is hidden and disabled, but setChecked still works from code and logs the
        // toggle message.
        select.findChild<QCheckBox*>("checkBox")->setChecked(true);
        click(select, "qv81SelectedButton");
        // With save data checked, the slot turns read mode off, which is recording, and starts no
        // command even though QV81 is chosen.
        select.pushButton_clicked_slot();
        QVERIFY(!manager->readData());
        QVERIFY(runner.calls.isEmpty());
        // Restores read mode because the manager is a singleton shared with later tests.
        manager->setReadData(true);
    }

    void failedStartIsOnlyLogged()
    {
        RecordingCommandRunner runner;
        // Makes the runner report a failed detached start; the chooser only logs "Failed to run",
        // and the attempt is still recorded once.
        runner.detachedStarts = false;
        DemoSystemSelect select;
        click(select, "ob64SelectedButton");
        QTest::ignoreMessage(QtDebugMsg, "Failed to run");
        click(select, "pushButton");
        QCOMPARE(runner.calls.size(), 1);
    }
};

ES_TEST_DISPLAY(DemoSystemSelectTest)
#include "demosystemselecttest.moc"
