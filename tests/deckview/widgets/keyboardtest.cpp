/*
 * Puts a QVirtualKeyboard on a TestMainScreen, 800x288 from y 192, and drives its alphabetical and
 * numerical layouts with simulated touches. It reads back what the keyPressed signal reports and
 * the text the keyboard holds. keyWithText finds a key by its caption, tap touches that key and
 * fails if there is none, and reported turns the spied signals into strings of hexadecimal key
 * code and text. init builds a new keyboard for each test, and cleanup deletes the screen and the
 * keyboard with it. Later tests cover the keyboard page, the inactivity timer, the entry flash and
 * the inset touch area of QPushButton1.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/alphabeticalkeyboard.h"
#include "widgets/keyboardscreen.h"
#include "widgets/numericalkeyboard.h"
#include "widgets/qpushbutton1.h"
#include "widgets/qvirtualkeyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QAbstractButton* keyWithText(KeyboardLayout* layout, const QString& text)
{
    // Only QPushButton children are searched, and the first caption match in findChildren order
    // wins.
    for (QPushButton* key : layout->findChildren<QPushButton*>()) {
        if (key->text() == text)
            return key;
    }
    // When no key has that caption the result is null, which tap turns into a test failure.
    return nullptr;
}

// What the keyboard reported, as "key code:text" per key.
QStringList reported(const QSignalSpy& spy)
{
    QStringList keys;
    for (const QList<QVariant>& arguments : spy) {
        const auto info = arguments.at(0).value<KeyEventInfo>();
        // The key code is printed in hexadecimal without padding, so a code of 0x31 appears as 31,
        // as in "31:1".
        keys << QStringLiteral("%1:%2").arg(info.key, 0, 16).arg(info.text);
        // An event of any type other than key press adds an extra entry, which makes every list
        // comparison fail.
        if (info.type != QEvent::KeyPress)
            keys << QStringLiteral("wrong type");
    }
    return keys;
}

} // namespace

// Typing on the two key layouts with simulated touches.
class KeyboardTest : public QObject
{
    Q_OBJECT
private:
    TestMainScreen* m_screen = nullptr;
    QVirtualKeyboard* m_keyboard = nullptr;

    AlphabeticalKeyboard* letters() const { return m_keyboard->alphabeticalKeyboard(); }
    NumericalKeyboard* digits() const { return m_keyboard->numericalKeyboard(); }

    void tap(KeyboardLayout* layout, const QString& text)
    {
        QAbstractButton* key = keyWithText(layout, text);
        // QVERIFY2 returns from tap only; the calling test keeps running, though the failure is
        // still recorded.
        QVERIFY2(key, qPrintable("no key " + text));
        WidgetTest::touch(key);
    }

private slots:
    void init()
    {
        m_screen = new TestMainScreen;
        m_keyboard = new QVirtualKeyboard(m_screen);
        // The keyboard covers the 288 px from y 192 down to y 480.
        m_keyboard->setGeometry(0, 192, 800, 288);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    }
    void cleanup()
    {
        delete m_screen;
        m_screen = nullptr;
    }

    void digitsAreReportedAndCopiedToTheLetters()
    {
        QSignalSpy keys(m_keyboard, &QVirtualKeyboard::keyPressed);
        // A new keyboard starts on the alphabetical layout.
        QCOMPARE(m_keyboard->layout(), QStringLiteral("Alphabetical"));
        m_keyboard->setLayout("Numerical");
        QCOMPARE(m_keyboard->layout(), QStringLiteral("Numerical"));
        // The decimal point is a key like the digits and is reported with its own code and text.
        for (const char* key : { "1", "2", ".", "5" })
            tap(digits(), key);
        QCOMPARE(reported(keys), QStringList({ "31:1", "32:2", "2e:.", "35:5" }));
        QCOMPARE(m_keyboard->text(), QStringLiteral("12.5"));

        // ABC switches back to the letters and reports a key with empty text; the letters layout
        // takes over the text typed on the digits.
        tap(digits(), "ABC");
        QCOMPARE(reported(keys).last(), QStringLiteral("1000024:"));
        QCOMPARE(m_keyboard->layout(), QStringLiteral("Alphabetical"));
        QCOMPARE(letters()->getText(), QStringLiteral("12.5"));
        WidgetTest::grabTo(m_screen, "keyboard_alphabetical");
        tap(letters(), "123");
        QCOMPARE(m_keyboard->layout(), QStringLiteral("Numerical"));
        WidgetTest::grabTo(m_screen, "keyboard_numerical");
    }

    void functionKeysOfBothLayouts()
    {
        QSignalSpy keys(m_keyboard, &QVirtualKeyboard::keyPressed);
        // Space is reported with empty text but puts a blank into the text; function key 1 then
        // removes the b, leaving "a ".
        tap(letters(), "a");
        tap(letters(), "Space");
        tap(letters(), "b");
        WidgetTest::touch(letters()->functionKey(1));
        QCOMPARE(letters()->getText(), QStringLiteral("a "));
        // Enter reports two carriage returns as its text and, unlike Cancel below, leaves the
        // keyboard visible.
        tap(letters(), "Enter");
        QCOMPARE(reported(keys), QStringList({ "61:a", "20:", "62:b", "1000003:", "1000005:\r\r" }));
        QVERIFY(m_keyboard->isVisible());

        // The digits layout shares the same text, so its function key 0 removes the 7 and reports
        // the same code as the letters' function key 1.
        m_keyboard->setLayout("Numerical");
        tap(digits(), "7");
        WidgetTest::touch(digits()->functionKey(0));
        QCOMPARE(digits()->getText(), QStringLiteral("a "));
        tap(digits(), "Cancel");
        // mid(5) skips the five reports made on the letters layout.
        QCOMPARE(reported(keys).mid(5), QStringList({ "37:7", "1000003:", "1020001:" }));
        QVERIFY(!m_keyboard->isVisible());
    }

    // One Shift makes the next letter upper case; a second makes caps lock
    // until the third.
    void shiftCycle()
    {
        QSignalSpy keys(m_keyboard, &QVirtualKeyboard::keyPressed);
        // Function key 0 of the letters is Shift; the colour in its QLabel's style sheet shows the
        // state: (240, 240, 240) off, (0, 0, 240) for one letter, (240, 0, 0) for caps lock.
        QAbstractButton* shift = letters()->functionKey(0);
        auto* indicator = shift->findChild<QLabel*>();
        QVERIFY(indicator);
        QVERIFY(indicator->styleSheet().contains("rgb(240, 240, 240)"));

        WidgetTest::touch(shift);
        QVERIFY(indicator->styleSheet().contains("rgb(0, 0, 240)"));
        // Key captions change with the Shift state, so the key is found as "A" right after Shift
        // and as "b" once one letter has been typed.
        tap(letters(), "A");
        tap(letters(), "b");
        // Shift is reported itself, with empty text, before the letters it affects.
        QCOMPARE(reported(keys), QStringList({ "1000024:", "41:A", "62:b" }));
        QVERIFY(indicator->styleSheet().contains("rgb(240, 240, 240)"));

        // Starting from off, the first touch gives one upper-case letter and the second gives caps
        // lock.
        WidgetTest::touch(shift);
        WidgetTest::touch(shift);
        QVERIFY(indicator->styleSheet().contains("rgb(240, 0, 0)"));
        tap(letters(), "C");
        tap(letters(), "D");
        WidgetTest::grabTo(m_screen, "keyboard_capslock");
        // A third touch ends caps lock, so the e comes out lower case.
        WidgetTest::touch(shift);
        tap(letters(), "e");
        QCOMPARE(letters()->getText(), QStringLiteral("AbCDe"));
    }

    // A finger pressed on 5 and slid to 6 types 6 only; lifted outside every
    // key it types nothing.
    void slidingFingerTypesTheKeyUnderItAtLiftOff()
    {
        m_keyboard->setLayout("Numerical");
        QSignalSpy keys(m_keyboard, &QVirtualKeyboard::keyPressed);
        QAbstractButton* five = keyWithText(digits(), "5");
        QAbstractButton* six = keyWithText(digits(), "6");
        // Every event goes to the 5 key, as a real touch keeps the widget it pressed first; the
        // key under the point decides what is pressed and typed.
        QTest::mousePress(five, Qt::LeftButton, Qt::NoModifier, five->rect().center());
        const QPoint overSix = six->mapToGlobal(six->rect().center());
        // A move with the left button held, at 6's centre given in 5's coordinates; the pressed
        // state moves with the finger from 5 to 6.
        QMouseEvent move(QEvent::MouseMove, five->mapFromGlobal(overSix), overSix, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(five, &move);
        QVERIFY(six->isDown());
        QVERIFY(!five->isDown());
        // Releasing over 6 reports 6 only and clears its pressed state.
        QTest::mouseRelease(five, Qt::LeftButton, Qt::NoModifier, five->mapFromGlobal(overSix));
        QCOMPARE(reported(keys), QStringList({ "36:6" }));
        QVERIFY(!six->isDown());

        // Point (790, 5) of the screen lies above the keyboard, which starts at y 192, so it is
        // outside every key.
        const QPoint outside = m_screen->mapToGlobal(QPoint(790, 5));
        QTest::mousePress(five, Qt::LeftButton, Qt::NoModifier, five->rect().center());
        QTest::mouseRelease(five, Qt::LeftButton, Qt::NoModifier, five->mapFromGlobal(outside));
        // Still a single report: the second press on 5, released outside, typed nothing.
        QCOMPARE(keys.count(), 1);
        QCOMPARE(digits()->getText(), QStringLiteral("6"));
    }

    void layoutRequests_data()
    {
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("shown");
        // Names are compared case-sensitively, so "numerical" is ignored; once the switch is
        // disabled even a valid name is ignored.
        QTest::newRow("numerical") << true << "Numerical" << "Numerical";
        QTest::newRow("already shown") << true << "Alphabetical" << "Alphabetical";
        QTest::newRow("unknown name") << true << "numerical" << "Alphabetical";
        QTest::newRow("switch disabled") << false << "Numerical" << "Alphabetical";
    }
    void layoutRequests()
    {
        QFETCH(bool, switchEnabled);
        QFETCH(QString, request);
        QFETCH(QString, shown);
        if (!switchEnabled)
            m_keyboard->disableLayoutSwitch();
        m_keyboard->setLayout(request);
        QCOMPARE(m_keyboard->layout(), shown);
    }

    // Nothing typed for the inactivity time: Cancel is reported and the
    // keyboard hides, also when it was hidden from outside meanwhile.
    void inactivityReportsCancel()
    {
        QSignalSpy keys(m_keyboard, &QVirtualKeyboard::keyPressed);
        // The timer is already running at 15000 ms; it is cut to 30 ms so the test does not wait
        // long.
        QCOMPARE(m_keyboard->inactivityTimer()->interval(), 15000);
        QVERIFY(m_keyboard->inactivityTimer()->isActive());
        m_keyboard->inactivityTimer()->setInterval(30);
        // The tap gives the first report, so the second report must be the Cancel from the timer.
        tap(letters(), "x");
        m_keyboard->hide();
        // QTRY_COMPARE polls until the count reaches 2 or its default timeout ends.
        QTRY_COMPARE(keys.count(), 2);
        QCOMPARE(reported(keys).last(), QStringLiteral("1020001:"));
        QVERIFY(!m_keyboard->isVisible());
    }

    void entryLineFlashesOnEveryChange()
    {
        QLineEdit* entry = letters()->entryLine();
        const QString normal = entry->styleSheet();
        // This is the exact resting style sheet; any text change switches to another one and then
        // back.
        QCOMPARE(normal, QStringLiteral("QLineEdit {color:black; font: 24px; background-color: rgb(240, 255, 255);}"));
        m_keyboard->slotSetText("abc");
        QVERIFY(entry->styleSheet() != normal);
        // QTRY_COMPARE waits for the flash to end, so the flash must be shorter than its default
        // timeout.
        QTRY_COMPARE(entry->styleSheet(), normal);
    }

    void keyboardScreenCaptionAndPlace()
    {
        KeyBoardScreen page(m_screen);
        page.setBaseSize(800, 480);
        page.setGeometry(0, 0, 800, 480);
        // setLabel wraps the name as "Enter <name>:".
        page.setLabel("Depth");
        QCOMPARE(page.label(), QStringLiteral("Enter Depth:"));
        page.show();
        // On an 800x480 page the keyboard sits at (0, 216), 472 wide and 264 high.
        QCOMPARE(page.getKeyboard()->geometry(), QRect(0, 216, 472, 264));
        WidgetTest::grabTo(&page, "keyboard_screen");
    }

    void insetTouchArea()
    {
        QPushButton1 button("x");
        button.resize(200, 100);
        // The inset is 5 px: on a 200x100 button the clickable rect runs from (10, 5) to (189,
        // 94), so it loses twice the inset at the left and right and once at the top and bottom.
        QCOMPARE(QPushButton1::getMoveFromEdge(), 5.0f);
        QCOMPARE(button.clickableRect(), QRect(QPoint(10, 5), QPoint(189, 94)));
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // x 3 lies in the left margin and gives no click; x 100 lies inside and gives one.
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 50));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(clicked.count(), 1);
    }
};

ES_TEST_DISPLAY(KeyboardTest)
#include "keyboardtest.moc"
