/*
 * Tests the shared message and question dialog, the system reset panel and the dialog manager. The
 * dialog is always taken from a fresh test main screen, which is built and exposed before each
 * test and deleted after it. The dialog is shown with a text, a one-letter icon code and a lock
 * time in milliseconds. It is answered by touching its buttons, and the tests check the signals,
 * the labels and whether the dialog is visible. The reset panel's restore choices go through the
 * same shared dialog, and so do the manager's callbacks, so these tests also check that no
 * connection outlives its answer.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/customdialog.h"
#include "widgets/customdialogmanager.h"
#include "widgets/systemresetdialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The shared message and question box, the system reset panel and the
// dialog manager, answered by simulated touches.
class DialogTest : public QObject
{
    Q_OBJECT
private:
    // Owned by the test and deleted in cleanup, which also deletes the dialog and any panels
    // parented to it.
    TestMainScreen* m_screen = nullptr;
    // The dialog is one instance kept by the screen and reused across every showDialog call in a
    // test.
    CustomDialog* dialog() const { return m_screen->getCustomDialog(); }

private slots:
    void init()
    {
        m_screen = new TestMainScreen;
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    }
    void cleanup()
    {
        delete m_screen;
        m_screen = nullptr;
    }

    void buttonsOfEachIcon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("cancelText");
        // Only the question icon "q" shows an OK button, labelled Yes, with No on cancel. The
        // other three icons show just the cancel button, labelled Ok.
        QTest::newRow("question") << "q" << "Yes" << "No";
        QTest::newRow("warning") << "x" << QString() << "Ok";
        QTest::newRow("exclamation") << "e" << QString() << "Ok";
        QTest::newRow("information") << "i" << QString() << "Ok";
    }
    void buttonsOfEachIcon()
    {
        QFETCH(QString, icon);
        QFETCH(QString, okText);
        QFETCH(QString, cancelText);
        dialog()->showDialog("Some text", icon, 0);
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->labelText(), QStringLiteral("Some text"));
        QCOMPARE(dialog()->okButton()->isVisibleTo(dialog()), !okText.isEmpty());
        if (!okText.isEmpty())
            QCOMPARE(dialog()->okButton()->text(), okText);
        QCOMPARE(dialog()->cancelButton()->text(), cancelText);
        // Each successful showDialog raises the dialog through the screen once, and the test
        // screen counts these calls.
        QCOMPARE(m_screen->raiseCount, 1);
        auto* iconLabel = dialog()->findChild<QLabel*>("icon_label");
        QVERIFY(iconLabel && !iconLabel->pixmap(Qt::ReturnByValue).isNull());
        WidgetTest::grabTo(m_screen, "dialog_" + icon);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<int>("oks");
        QTest::addColumn<int>("cancels");
        QTest::newRow("message Ok") << "x" << false << 0 << 1;
        QTest::newRow("question Yes") << "q" << true << 1 << 0;
        QTest::newRow("question No") << "q" << false << 0 << 1;
    }
    void answers()
    {
        QFETCH(QString, icon);
        QFETCH(bool, pressOk);
        QFETCH(int, oks);
        QFETCH(int, cancels);
        QSignalSpy ok(dialog(), &CustomDialog::okButtonClicked);
        QSignalSpy cancel(dialog(), &CustomDialog::cancelButtonClicked);
        bool hiddenFirst = false;
        // Records the dialog's visibility at the moment the answer signal fires, to prove the
        // dialog hides before it emits.
        auto seeVisibility = [&] { hiddenFirst = !dialog()->isVisible(); };
        connect(dialog(), &CustomDialog::okButtonClicked, this, seeVisibility);
        connect(dialog(), &CustomDialog::cancelButtonClicked, this, seeVisibility);
        dialog()->showDialog("Wrong password!", icon, 0);
        // A message box has only the cancel button, so its Ok answer arrives as
        // cancelButtonClicked.
        WidgetTest::touch(pressOk ? dialog()->okButton() : dialog()->cancelButton());
        QCOMPARE(ok.count(), oks);
        QCOMPARE(cancel.count(), cancels);
        QVERIFY(hiddenFirst);
    }

    void lockedButtonsUnlockByTimeOrHiding()
    {
        QSignalSpy ok(dialog(), &CustomDialog::okButtonClicked);
        // A lock time of 3000 ms disables both buttons, and touching the disabled OK button emits
        // nothing.
        dialog()->showDialog("Sure?", "q", 3000);
        QVERIFY(!dialog()->okButton()->isEnabled());
        QVERIFY(!dialog()->cancelButton()->isEnabled());
        WidgetTest::touch(dialog()->okButton());
        QCOMPARE(ok.count(), 0);
        WidgetTest::grabTo(m_screen, "dialog_locked");
        // Hiding ends the lock early, so the next show does not start with the buttons locked.
        dialog()->hide();
        QVERIFY(dialog()->okButton()->isEnabled());

        dialog()->showDialog("Sure?", "q", 50);
        QVERIFY(!dialog()->okButton()->isEnabled());
        // With a 50 ms lock, the buttons become enabled on their own. QTRY_VERIFY keeps processing
        // events until the lock ends.
        QTRY_VERIFY(dialog()->okButton()->isEnabled());
        QVERIFY(dialog()->cancelButton()->isEnabled());
    }

    void unknownIconShowsNothing()
    {
        // An icon code other than q, x, e and i logs a debug message. The dialog stays hidden and
        // is not raised.
        QTest::ignoreMessage(QtDebugMsg, "CustomDialog::showDialog: Wrong icon identifier!");
        dialog()->showDialog("text", "w", 0);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(m_screen->raiseCount, 0);
    }

    // A press beside the panel shows the green frame three times and ends
    // grey; a press on the panel's text does nothing.
    void pressBesideThePanelFlashesTheFrame()
    {
        dialog()->showDialog("text", "i", 0);
        QWidget* panel = dialog()->dialogWidget();
        // The wait gives any flash started by this press time to appear before the frame property
        // is checked.
        QTest::mouseClick(dialog()->findChild<QLabel*>("label"), Qt::LeftButton);
        QTest::qWait(150);
        QCOMPARE(panel->property("frameColored").toBool(), false);

        int greenPhases = 0;
        bool wasGreen = false;
        // The point (700, 20) lies on the dialog but outside its panel.
        QTest::mouseClick(dialog(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 20));
        QElapsedTimer clock;
        clock.start();
        // The property is polled every 10 ms for 900 ms and each change from off to on is counted.
        // Three rising edges means three flashes.
        while (clock.elapsed() < 900) {
            const bool green = panel->property("frameColored").toBool();
            if (green && !wasGreen)
                ++greenPhases;
            wasGreen = green;
            QTest::qWait(10);
        }
        QCOMPARE(greenPhases, 3);
        QCOMPARE(panel->property("frameColored").toBool(), false);
    }

    void resetPanelChoices_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("options");
        // Restart and Cancel emit their option at once. Both restore buttons first ask through the
        // shared dialog and emit their option only on Yes, so the "no" rows expect nothing.
        QTest::newRow("restart") << "restart_btn" << false << QList<int> { 0 };
        QTest::newRow("cancel") << "cancel_btn" << false << QList<int> { 3 };
        QTest::newRow("restore all, yes") << "restore_all_btn" << true << QList<int> { 2 };
        QTest::newRow("restore all, no") << "restore_all_btn" << false << QList<int>();
        QTest::newRow("restore except net, yes") << "restore_except_io_btn" << true << QList<int> { 1 };
        QTest::newRow("restore except net, no") << "restore_except_io_btn" << false << QList<int>();
    }
    void resetPanelChoices()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirm);
        QFETCH(QList<int>, options);
        auto* panel = new SystemResetDialog(m_screen);
        panel->show();
        QList<int> seen;
        connect(panel, &SystemResetDialog::optionClicked, this, [&](SystemResetOption o) { seen << int(o); });
        WidgetTest::touch(panel->findChild<QPushButton*>(button));
        if (button.startsWith("restore")) {
            // A restore choice hides the panel before asking, so the question is the only thing
            // left to answer.
            QVERIFY(!panel->isVisible());
            QVERIFY(dialog()->isVisible());
            QCOMPARE(dialog()->labelText(), QStringLiteral("Are you sure to want to restore system?"));
            QCOMPARE(dialog()->okButton()->text(), QStringLiteral("Yes"));
            WidgetTest::touch(confirm ? dialog()->okButton() : dialog()->cancelButton());
        }
        QCOMPARE(seen, options);

        // The shared dialog keeps no tie to the panel after the answer.
        dialog()->showDialog("Another question", "q", 0);
        WidgetTest::touch(dialog()->okButton());
        QCOMPARE(seen, options);
        delete panel;
    }

    void grabResetPanel()
    {
        // A stack object parented to the screen. It is destroyed at the end of this function,
        // before cleanup deletes the screen.
        SystemResetDialog panel(m_screen);
        panel.show();
        WidgetTest::grabTo(m_screen, "system_reset_dialog");
    }

    void managerCallsTheAnswersCallbackOnce()
    {
        CustomDialogManager manager;
        QStringList calls;
        CustomDialogManager::DialogParameters question;
        question.okCallback = [&] { calls << "ok"; };
        question.cancelCallback = [&] { calls << "cancel"; };
        question.text = "Turn off?";
        question.icon = "q";
        // The manager shows the dialog with the given text and icon and calls the callback that
        // matches the answer.
        manager.openDialog(dialog(), question);
        QCOMPARE(dialog()->labelText(), QStringLiteral("Turn off?"));
        WidgetTest::touch(dialog()->okButton());
        QCOMPARE(calls, QStringList { "ok" });

        // A dialog shown directly, not through the manager, must not reach the callbacks of the
        // earlier question.
        dialog()->showDialog("Unrelated", "q", 0);
        WidgetTest::touch(dialog()->cancelButton());
        QCOMPARE(calls, QStringList { "ok" });

        // Reopening with the same parameters connects again, and this time only the cancel
        // callback runs.
        manager.openDialog(dialog(), question);
        WidgetTest::touch(dialog()->cancelButton());
        QCOMPARE(calls, QStringList({ "ok", "cancel" }));
    }
};

ES_TEST_DISPLAY(DialogTest)
#include "dialogtest.moc"
