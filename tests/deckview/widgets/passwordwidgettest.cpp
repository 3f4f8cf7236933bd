/*
 * Exercises a PasswordWidget on a TestMainScreen with a clock read from m_now and a verifier that
 * counts its calls and accepts one word. Time moves by adding to m_now, not by waiting. Text is
 * typed and entered through WidgetTest helpers. answerDialog closes the shared dialog after a
 * refusal, enabling its buttons first because they open disabled. init resets the clock and the
 * counter and builds a new page for each test, and cleanup deletes the screen and the page with
 * it.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/alphabeticalkeyboard.h"
#include "widgets/numericalkeyboard.h"
#include "widgets/passwordwidget.h"
#include "widgets/qvirtualkeyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The password page typed on by touch, with a stand-in verifier and clock.
class PasswordWidgetTest : public QObject
{
    Q_OBJECT
private:
    TestMainScreen* m_screen = nullptr;
    PasswordWidget* m_page = nullptr;
    // Clock value in milliseconds, the same unit as LoginPeriodMs and the retry delays that are
    // added to it.
    qint64 m_now = 1000000;
    int m_verifications = 0;

    AlphabeticalKeyboard* letters() const { return m_page->getKeyboard()->alphabeticalKeyboard(); }
    // The page's own line edit, found by object name; it holds the typed text even though it is
    // not visible.
    QLineEdit* entry() const { return m_page->findChild<QLineEdit*>("password_entry"); }
    CustomDialog* dialog() const { return m_screen->getCustomDialog(); }

    void type(const QString& text) { WidgetTest::typePassword(m_page, text); }
    void enter() { WidgetTest::pressPasswordEnter(m_page); }
    void answerDialog()
    {
        QVERIFY(dialog()->isVisible());
        // The dialog's button is disabled when it opens, so it is enabled here before being
        // touched.
        dialog()->enableButtons();
        WidgetTest::touch(dialog()->cancelButton());
    }

private slots:
    void init()
    {
        m_now = 1000000;
        m_verifications = 0;
        m_screen = new TestMainScreen;
        m_page = new PasswordWidget(m_screen);
        m_page->setGeometry(0, 0, 800, 480);
        // The page reads the time only through this clock, so every expiry and delay check follows
        // m_now.
        m_page->setClock([this] { return m_now; });
        m_page->setVerifier([this](const QString& typed) {
            ++m_verifications;
            return typed == QLatin1String("quintal");
        });
        m_screen->show();
        dialog()->raise();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    }
    void cleanup()
    {
        delete m_screen;
        m_screen = nullptr;
    }

    void typedTextIsMasked()
    {
        // Both layouts' entry lines use password echo and the page's own entry is hidden, so the
        // typed text is never drawn on screen.
        type("qu");
        QCOMPARE(entry()->text(), QStringLiteral("qu"));
        QVERIFY(!entry()->isVisible());
        QCOMPARE(letters()->entryLine()->echoMode(), QLineEdit::Password);
        QCOMPARE(m_page->getKeyboard()->numericalKeyboard()->entryLine()->echoMode(), QLineEdit::Password);
        WidgetTest::grabTo(m_screen, "password_widget");
    }

    // A right password logs in for four hours by the clock; a new log-in
    // restarts the period; the log-in can also be ended at once.
    void rightPasswordLogsInForFourHours()
    {
        QSignalSpy login(m_page, &PasswordWidget::login);
        QSignalSpy logout(m_page, &PasswordWidget::logout);
        type("quintal");
        enter();
        QCOMPARE(login.count(), 1);
        QVERIFY(m_page->isLogged());
        // A successful log-in clears both the page entry and the keyboard text and shows no
        // dialog.
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(m_page->getKeyboard()->text(), QString());
        QVERIFY(!dialog()->isVisible());

        // Three hours in, a second log-in restarts the period, so expiry is counted from this
        // moment.
        m_now += 3 * 3600 * 1000;
        type("quintal");
        enter();
        QCOMPARE(login.count(), 2);
        // One millisecond before LoginPeriodMs has passed the log-in still holds; at exactly
        // LoginPeriodMs it has ended.
        m_now += PasswordWidget::LoginPeriodMs - 1;
        m_page->checkLoginExpiry();
        QVERIFY(m_page->isLogged());
        QCOMPARE(logout.count(), 0);
        m_now += 1;
        // isLogged reports false as soon as the time is up, but logout is emitted only when
        // checkLoginExpiry runs.
        QVERIFY(!m_page->isLogged());
        m_page->checkLoginExpiry();
        QCOMPARE(logout.count(), 1);

        type("quintal");
        enter();
        // endLogin emits logout at once and ends the log-in without waiting for the period.
        m_page->endLogin();
        QCOMPARE(logout.count(), 2);
        QVERIFY(!m_page->isLogged());
    }

    // A wrong password is refused and cleared; the next attempt is held back
    // for a growing time, and one made too early is not checked at all.
    void wrongPasswordsAreRefusedAndSlowed()
    {
        QSignalSpy login(m_page, &PasswordWidget::login);
        // The upper-case Q makes the word wrong; all 7 characters reach the keyboard.
        type("Quintal");
        QCOMPARE(m_page->getKeyboard()->text().size(), 7);
        enter();
        QCOMPARE(login.count(), 0);
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->labelText(), QStringLiteral("Wrong password!"));
        QCOMPARE(dialog()->cancelButton()->text(), QStringLiteral("Ok"));
        QVERIFY(!dialog()->cancelButton()->isEnabled());
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(m_page->getKeyboard()->text(), QString());
        // The first failure sets the wait to FirstRetryDelayMs.
        QCOMPARE(m_page->retryDelayMs(), PasswordWidget::FirstRetryDelayMs);
        WidgetTest::grabTo(m_screen, "password_wrong");
        answerDialog();

        // One millisecond too early, the attempt is refused without calling the verifier, so
        // m_verifications stays at 1 and the entry is still cleared.
        m_now += PasswordWidget::FirstRetryDelayMs - 1;
        type("quintal");
        enter();
        QCOMPARE(login.count(), 0);
        QCOMPARE(m_verifications, 1);
        QCOMPARE(dialog()->labelText(), QStringLiteral("Please wait before trying again."));
        QCOMPARE(entry()->text(), QString());
        answerDialog();

        // At exactly the delay the attempt is checked again; a second wrong word doubles the
        // delay.
        m_now += 1;
        type("quintel");
        enter();
        QCOMPARE(m_verifications, 2);
        QCOMPARE(m_page->retryDelayMs(), 2 * PasswordWidget::FirstRetryDelayMs);
        answerDialog();

        // After the doubled delay has passed, the right word logs in and the delay goes back to 0.
        m_now += 2 * PasswordWidget::FirstRetryDelayMs;
        type("quintal");
        enter();
        QCOMPARE(login.count(), 1);
        QCOMPARE(m_page->retryDelayMs(), 0);
    }

    void holdBackIsBounded()
    {
        // Twelve failures, each after the longest wait so that none is refused as too early; the
        // delay grows no further than LongestRetryDelayMs.
        for (int i = 0; i < 12; ++i) {
            type("x");
            enter();
            answerDialog();
            m_now += PasswordWidget::LongestRetryDelayMs;
        }
        QCOMPARE(m_page->retryDelayMs(), PasswordWidget::LongestRetryDelayMs);
    }

    void withoutVerifierNothingIsAccepted()
    {
        // Without a verifier even the right word is refused like a wrong one.
        m_page->setVerifier(nullptr);
        QSignalSpy login(m_page, &PasswordWidget::login);
        type("quintal");
        enter();
        QCOMPARE(login.count(), 0);
        QVERIFY(!m_page->isLogged());
        QCOMPARE(dialog()->labelText(), QStringLiteral("Wrong password!"));
    }

    void backspaceRemovesWhatWasDeleted()
    {
        QSignalSpy login(m_page, &PasswordWidget::login);
        type("qx");
        // Function key 1 of the letters also deletes the last character from the page entry, so
        // "q" followed by "uintal" is accepted.
        WidgetTest::touch(letters()->functionKey(1));
        QCOMPARE(entry()->text(), QStringLiteral("q"));
        type("uintal");
        enter();
        QCOMPARE(login.count(), 1);
    }

    void cancelAndHidingClearTheEntry()
    {
        QSignalSpy cancel(m_page, &PasswordWidget::cancel);
        type("quin");
        // Hiding the page clears both the page entry and the keyboard text.
        m_page->hide();
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(m_page->getKeyboard()->text(), QString());
        m_page->show();
        m_page->getKeyboard()->show();
        type("qu");
        // Function key 3 of the letters is Cancel: it emits cancel, clears the entry and hides the
        // keyboard.
        WidgetTest::touch(letters()->functionKey(3));
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(entry()->text(), QString());
        QVERIFY(!m_page->getKeyboard()->isVisible());
    }
};

ES_TEST_DISPLAY(PasswordWidgetTest)
#include "passwordwidgettest.moc"
