/*
 * Checks RuntimeScreenButton, a field with a name text and a value text that reports presses
 * either from one single part or from an up half and a down half with arrows. Most tests build the
 * button on its own and inspect its labels, palettes and grabbed images. The touch test puts it on
 * a TestMainScreen and clicks whichever child lies at the point, because labels and arrows can sit
 * above the parts. The arrow test changes the shared theme colour and puts it back to Green.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/runtimescreenbutton.h"
#include "widgets/themecolorsingleton.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The runtime field: which part a touch reports, the parts shown, the
// italics of units and key words, the integrity colour and the arrow colour.
class RuntimeScreenButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void touchesReportTheirPart_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<int>("part");
        // Points are in button coordinates: x 40 falls in the left half and x 130 in the right;
        // (5, 5) lies on the up arrow and must still count as the up half.
        QTest::newRow("left half") << false << QPoint(40, 40) << int(UpButton);
        QTest::newRow("right half") << false << QPoint(130, 40) << int(DownButton);
        QTest::newRow("single part, on the value text") << true << QPoint(85, 50) << int(SingleButton);
        QTest::newRow("left half, on the arrow") << false << QPoint(5, 5) << int(UpButton);
    }
    void touchesReportTheirPart()
    {
        QFETCH(bool, single);
        QFETCH(QPoint, where);
        QFETCH(int, part);
        TestMainScreen screen;
        auto* button = new RuntimeScreenButton(&screen);
        // true shows only the single part, false shows the two halves with their arrows.
        button->changeShownButtons(single);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QSignalSpy pressed(button, &RuntimeScreenButton::buttonPressed);
        QSignalSpy released(button, &RuntimeScreenButton::buttonReleased);
        // The touch lands on whatever is on top there and takes mouse events.
        const QPoint onScreen = button->mapTo(&screen, where);
        // childAt returns the topmost widget, so a label or arrow lying over a part receives the
        // click and has to pass it on.
        QWidget* touched = screen.childAt(onScreen);
        QVERIFY(touched);
        QTest::mouseClick(touched, Qt::LeftButton, Qt::NoModifier, touched->mapFrom(&screen, onScreen));
        QCOMPARE(pressed.count(), 1);
        // Each click gives exactly one press and one release, and the press carries the part as a
        // ButtonType.
        QCOMPARE(pressed.at(0).at(0).value<ButtonType>(), ButtonType(part));
        QCOMPARE(released.count(), 1);
    }

    void partsShownFollowTheChoice()
    {
        RuntimeScreenButton button;
        button.changeShownButtons(true);
        QVERIFY(button.arrowUp()->isHidden() && button.arrowDown()->isHidden());
        QVERIFY(button.upButton()->isHidden() && button.downButton()->isHidden());
        QVERIFY(!button.singleButton()->isHidden());
        button.changeShownButtons(false);
        QVERIFY(!button.arrowUp()->isHidden() && !button.arrowDown()->isHidden());
        QVERIFY(!button.upButton()->isHidden() && !button.downButton()->isHidden());
    }

    // The name and the value stay readable over the opaque parts, in both
    // ways of pressing; a text hidden under them changes nothing on screen.
    void textsShowOverTheParts_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("single part") << true;
        QTest::newRow("up and down halves") << false;
    }
    void textsShowOverTheParts()
    {
        QFETCH(bool, single);
        RuntimeScreenButton button;
        button.changeShownButtons(single);
        // Images are grabbed with empty texts, then with a name, then with a value; each must
        // differ from the one before, which fails if a text is drawn under an opaque part.
        button.setLabelText(QString());
        button.setButtonText(QString());
        const QImage blank = button.grab().toImage();
        button.setLabelText(QStringLiteral("Range"));
        const QImage named = button.grab().toImage();
        button.setButtonText(QStringLiteral("100 m"));
        const QImage valued = button.grab().toImage();
        QVERIFY2(named != blank, "the name is hidden");
        QVERIFY2(valued != named, "the value is hidden");
    }

    void unitsAndKeyWordsInItalics_data()
    {
        QTest::addColumn<bool>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A unit or key word is put in <i> only as a whole word, so ON is and Online is not;
        // blanks are kept as given, and label key words such as Gain or DPTH are marked the same
        // way.
        QTest::newRow("unit") << false << "12.5 m" << "12.5 <i>m</i>";
        QTest::newRow("whole word only") << false << "ON Online" << "<i>ON</i> Online";
        QTest::newRow("double blank kept") << false << "12  m" << "12  <i>m</i>";
        QTest::newRow("degree sign") << false << QStringLiteral("45 \u00B0") << QStringLiteral("45 <i>\u00B0</i>");
        QTest::newRow("label word") << true << "Gain Ch1" << "<i>Gain</i> Ch1";
        QTest::newRow("label words") << true << "DPTH Blw Keel" << "<i>DPTH</i> Blw Keel";
    }
    void unitsAndKeyWordsInItalics()
    {
        QFETCH(bool, label);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        RuntimeScreenButton button;
        if (label) {
            button.setLabelText(text);
            QCOMPARE(button.textLabel()->text(), shown);
        } else {
            button.setButtonText(text);
            QCOMPARE(button.valueLabel()->text(), shown);
        }
    }

    void integrityTurnsTheTextsOrange()
    {
        TestMainScreen screen;
        auto* button = new RuntimeScreenButton(&screen);
        button->setButtonText(QStringLiteral("VALUE"));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QColor orange(255, 158, 0);
        // setIntegrityOk(false) puts (255, 158, 0) on the WindowText of both labels and on the
        // ButtonText of the single part; true gives them a different colour.
        button->setIntegrityOk(false);
        QCOMPARE(button->valueLabel()->palette().color(QPalette::WindowText), orange);
        QCOMPARE(button->textLabel()->palette().color(QPalette::WindowText), orange);
        QCOMPARE(button->singleButton()->palette().color(QPalette::ButtonText), orange);
        button->setIntegrityOk(true);
        QVERIFY(button->valueLabel()->palette().color(QPalette::WindowText) != orange);
        WidgetTest::grabTo(&screen, QStringLiteral("runtime_button_orange"));
    }

    void arrowsTakeTheThemeColour()
    {
        RuntimeScreenButton button;
        ThemeColorSingleton::instance()->setColorEnum(Bright_Yellow);
        // The arrow pixmap is drawn in the theme colour: every fully opaque pixel must have the
        // theme's RGB, pixels with partial alpha are not checked, and at least one clear pixel
        // must exist so that a filled square fails.
        const QImage arrow = button.arrowUp()->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!arrow.isNull());
        bool opaqueSeen = false;
        bool clearSeen = false;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                const QColor pixel = arrow.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    opaqueSeen = true;
                    QCOMPARE(pixel.rgb(), CustomColorDefinitions::Bright_Yellow.rgb());
                }
                clearSeen = clearSeen || pixel.alpha() == 0;
            }
        }
        QVERIFY(opaqueSeen && clearSeen);
        // The theme is shared, so it is set back to Green for the tests that follow.
        ThemeColorSingleton::instance()->setColorEnum(Green);
    }
};

ES_TEST_DISPLAY(RuntimeScreenButtonTest)
#include "runtimescreenbuttontest.moc"
