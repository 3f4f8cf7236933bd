/*
 * Tests the setup page's restore of a stored setup and its system reset dialog, using
 * EsSetupFixture's main window and SentLines, which captures the lines the settings send as
 * "Group,Property=value". A logged-in press of SetupRestore_btn sends RequestAvailableSetupsList=1
 * and starts a timer. Setting AvailableSetupsList then opens the choice list with the names split
 * on "?", and a choice sends SetupRestore with the chosen name; "_" opens nothing. Each reset
 * button first raises a question. Yes then either runs reboot or, when logged in, sets a KX40
 * restore flag, and otherwise asks for the password.
 */
#include "essetupfixture.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/esoptionssetup.h"
#include "setup/optionselector.h"
#include "widgets/customdialog.h"
#include "widgets/setuplongpressscreen.h"
#include "widgets/systemresetdialog.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>

using namespace EsSetupTest;

// Restoring a stored setup (request, answer, choice) and the system reset
// (restart, factory restores), each behind its question and the password.
class SetupRestoreResetTest : public QObject
{
    Q_OBJECT
private:
    EsSetupFixture f;

    // The choice list and question dialog belong to the main window and are shared, so cleanup
    // hides them.
    ESOptionsSetup* options() const { return SetupTree::options(); }
    ESKX40Setup* kx40() const { return SetupTree::setupRoot()->getKX40Setup(); }
    SetupLongPressScreen* choiceList() const { return f.main.screen->getSetupLongPressScreen(); }
    CustomDialog* question() const { return f.main.screen->getCustomDialog(); }

    void openMainPage() { f.tap(QStringLiteral("main_setup_btn")); }
    // Plays the reply by setting the list property directly.
    void answer(const QString& list) { options()->setAvailableSetupsList(list); }
    void choose(int row)
    {
        choiceList()->listWidget()->setCurrentRow(row);
        WidgetTest::touch(choiceList()->findChild<QPushButton*>(QStringLiteral("ok_btn")));
    }
    void cancelChoice() { WidgetTest::touch(choiceList()->findChild<QPushButton*>(QStringLiteral("cancel_btn_2"))); }
    // Returns null unless the dialog exists and is shown, so one QVERIFY in the tests covers both
    // cases.
    SystemResetDialog* openResetDialog()
    {
        f.tap(QStringLiteral("reset_btn"));
        SystemResetDialog* dialog = f.screen->resetDialog();
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    // Runs pending deleteLater calls, so a QPointer shows whether a closed dialog was deleted.
    static void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // Puts the list back to "_" and all request and restore flags to 0, so an earlier test's
    // values neither open the list nor count as sent.
    void init()
    {
        options()->setAvailableSetupsList(QStringLiteral("_"));
        options()->setRequestAvailableSetupsList(0);
        kx40()->setRestoreAllSetups(0);
        kx40()->setRestoreAllSetupsExceptIO(0);
        f.build();
        openMainPage();
    }
    void cleanup()
    {
        choiceList()->hide();
        question()->hide();
        f.destroy();
        kx40()->setRestoreAllSetups(0);
        kx40()->setRestoreAllSetupsExceptIO(0);
    }

    void answerOpensTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("two names") << "alpha?beta" << true << QStringList{"alpha", "beta"};
        QTest::newRow("empty entry") << "alpha??beta" << true << QStringList{"alpha", "", "beta"};
        QTest::newRow("none stored") << "?" << true << QStringList();
        QTest::newRow("no answer") << "_" << false << QStringList();
    }
    // After the answer the timer stops, the request flag is 0 again without a second request line,
    // and the list property is reset to "_", which is itself sent.
    void answerOpensTheList()
    {
        QFETCH(QString, list);
        QFETCH(bool, opens);
        f.logIn();
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        QCOMPARE(sent.of("OptionsSetup", "RequestAvailableSetupsList"),
                 QStringList{"OptionsSetup,RequestAvailableSetupsList=1"});
        QVERIFY(f.screen->listRequestTimer()->isActive());
        QCOMPARE(f.screen->listRequestTimer()->interval(), ESSetupSetupScreen::ListRequestTimeoutMs);

        answer(list);
        QCOMPARE(choiceList()->isVisible(), opens);
        QVERIFY(!f.screen->listRequestTimer()->isActive());
        QCOMPARE(options()->getRequestAvailableSetupsList(), 0);
        QCOMPARE(sent.of("OptionsSetup", "RequestAvailableSetupsList").count(), 1);
        if (!opens)
            return;
        QTEST(choiceList()->values(), "choices");
        QCOMPARE(choiceList()->labelText(), QStringLiteral("Select Setup To Load:"));
        QCOMPARE(options()->getAvailableSetupsList(), QStringLiteral("_"));
        QCOMPARE(sent.of("OptionsSetup", "AvailableSetupsList"),
                 QStringList{"OptionsSetup,AvailableSetupsList=_"});
        WidgetTest::grabTo(f.main.screen, QStringLiteral("setup_restore_list_") + QTest::currentDataTag());
    }

    // Row 1 of "alpha?beta" sends "beta". A later valueChanged on the shared list must not send a
    // second restore.
    void choiceSendsTheSetupName()
    {
        f.logIn();
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        answer(QStringLiteral("alpha?beta"));
        choose(1);
        QCOMPARE(sent.of("OptionsSetup", "SetupRestore"),
                 QStringList{"OptionsSetup,SetupRestore=beta"});
        // The shared list no longer reaches the restore.
        emit choiceList()->valueChanged(QStringLiteral("alpha"));
        QCOMPARE(sent.of("OptionsSetup", "SetupRestore").count(), 1);
    }

    // An empty entry names no folder: the old name is not sent in its place.
    void emptyEntryIsNotSent()
    {
        f.logIn();
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        answer(QStringLiteral("alpha??beta"));
        choose(1);
        QVERIFY(sent.of("OptionsSetup", "SetupRestore").isEmpty());
    }

    // Two presses send two requests, but one answer opens one list and resets the list property
    // once.
    void twoPressesOpenOneList()
    {
        f.logIn();
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        f.tap(QStringLiteral("SetupRestore_btn"));
        QCOMPARE(sent.of("OptionsSetup", "RequestAvailableSetupsList").count(), 2);
        answer(QStringLiteral("alpha?beta"));
        QCOMPARE(sent.of("OptionsSetup", "AvailableSetupsList").count(), 1);
        QCOMPARE(choiceList()->values(), (QStringList{"alpha", "beta"}));
    }

    // After each opening the property is reset to "_", so setting the same list again is a change
    // and opens the list again.
    void sameListOpensAgain()
    {
        f.logIn();
        for (int round = 0; round < 2; ++round) {
            f.tap(QStringLiteral("SetupRestore_btn"));
            answer(QStringLiteral("alpha?beta"));
            QVERIFY(choiceList()->isVisible());
            cancelChoice();
            QVERIFY(!choiceList()->isVisible());
        }
    }

    void waitEnds_data()
    {
        QTest::addColumn<bool>("byHiding");
        QTest::newRow("no answer in time") << false;
        QTest::newRow("page left") << true;
    }
    // A timeout or leaving the page ends the wait: the timer stops and the request flag returns to
    // 0. A later answer stays in the property without opening the list, and only the request line
    // was sent.
    void waitEnds()
    {
        QFETCH(bool, byHiding);
        f.logIn();
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        if (byHiding)
            f.screen->hide();
        else
            QMetaObject::invokeMethod(f.screen->listRequestTimer(), "timeout");
        QVERIFY(!f.screen->listRequestTimer()->isActive());
        QCOMPARE(options()->getRequestAvailableSetupsList(), 0);
        answer(QStringLiteral("alpha?beta"));
        QVERIFY(!choiceList()->isVisible());
        QCOMPARE(options()->getAvailableSetupsList(), QStringLiteral("alpha?beta"));
        QCOMPARE(sent.lines().count(), 1);
    }

    // Without a login the press shows the password dialog, sends nothing and starts no timer, so
    // an answer opens nothing.
    void restoreAsksForThePassword()
    {
        SentLines sent;
        f.tap(QStringLiteral("SetupRestore_btn"));
        QVERIFY(f.password()->isVisible());
        QVERIFY(sent.lines().isEmpty());
        QVERIFY(!f.screen->listRequestTimer()->isActive());
        answer(QStringLiteral("alpha?beta"));
        QVERIFY(!choiceList()->isVisible());
    }

    void factoryRestoreAfterQuestionAndPassword_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("except net") << "restore_except_io_btn" << "RestoreAllSetupsExceptIO" << true;
        QTest::newRow("all") << "restore_all_btn" << "RestoreAllSetups" << true;
        QTest::newRow("except net without login") << "restore_except_io_btn" << "RestoreAllSetupsExceptIO" << false;
        QTest::newRow("all without login") << "restore_all_btn" << "RestoreAllSetups" << false;
    }
    // Nothing is sent before OK. Logged in, OK sets the chosen flag to 1 and sends it; otherwise
    // the password dialog appears and the flag stays 0. No command runs either way, and the reset
    // dialog is deleted.
    void factoryRestoreAfterQuestionAndPassword()
    {
        QFETCH(QString, option);
        QFETCH(QString, property);
        QFETCH(bool, loggedIn);
        if (loggedIn)
            f.logIn();
        RecordingCommandRunner commands;
        SentLines sent;
        QPointer<SystemResetDialog> dialog = openResetDialog();
        QVERIFY(dialog);
        WidgetTest::grabTo(f.main.screen, QStringLiteral("system_reset_dialog"));
        WidgetTest::touch(dialog->findChild<QPushButton*>(option));
        QVERIFY(question()->isVisible());
        QCOMPARE(question()->labelText(), QStringLiteral("Are you sure to want to restore system?"));
        QVERIFY(sent.lines().isEmpty());
        WidgetTest::touch(question()->okButton());
        const QByteArray name = property.toLatin1();
        // Reads the flag by name through Qt's property system.
        QCOMPARE(kx40()->property(name.constData()).toInt(), loggedIn ? 1 : 0);
        QCOMPARE(sent.of("KX40Setup", property),
                 loggedIn ? QStringList{"KX40Setup," + property + "=1"} : QStringList());
        QCOMPARE(f.password()->isVisible(), !loggedIn);
        QVERIFY(commands.calls.isEmpty());
        deleteDeferred();
        QVERIFY(!dialog);
    }

    void restartAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Yes runs "reboot" without arguments and No runs nothing. Neither sends a line, and the
    // dialog is deleted afterwards.
    void restartAsksFirst()
    {
        QFETCH(bool, yes);
        RecordingCommandRunner commands;
        SentLines sent;
        QPointer<SystemResetDialog> dialog = openResetDialog();
        QVERIFY(dialog);
        WidgetTest::touch(dialog->findChild<QPushButton*>(QStringLiteral("restart_btn")));
        QVERIFY(question()->isVisible());
        QVERIFY(commands.calls.isEmpty());
        WidgetTest::grabTo(f.main.screen, QStringLiteral("system_restart_question"));
        WidgetTest::touch(yes ? question()->okButton() : question()->cancelButton());
        QCOMPARE(commands.calls.count(), yes ? 1 : 0);
        if (yes) {
            QCOMPARE(commands.calls.first().program, QStringLiteral("reboot"));
            QVERIFY(commands.calls.first().arguments.isEmpty());
        }
        QVERIFY(sent.lines().isEmpty());
        deleteDeferred();
        QVERIFY(!dialog);
        // The question's answers no longer reach the reset.
        question()->showDialog(QStringLiteral("Other question?"), QStringLiteral("q"), 0);
        WidgetTest::touch(question()->okButton());
        QCOMPARE(commands.calls.count(), yes ? 1 : 0);
    }

    // Cancel closes the reset dialog with no question, command or line, and the dialog is deleted.
    void cancelOnlyCloses()
    {
        RecordingCommandRunner commands;
        SentLines sent;
        QPointer<SystemResetDialog> dialog = openResetDialog();
        QVERIFY(dialog);
        WidgetTest::touch(dialog->findChild<QPushButton*>(QStringLiteral("cancel_btn")));
        QVERIFY(!question()->isVisible());
        QVERIFY(commands.calls.isEmpty());
        QVERIFY(sent.lines().isEmpty());
        deleteDeferred();
        QVERIFY(!dialog);
    }
};

// Registers the class through the macro from testregistry.h.
ES_TEST_DISPLAY(SetupRestoreResetTest)
#include "setuprestoreresettest.moc"
