/*
 * Qt Test cases for ColorThemeScreen. The first case uses the instance the main window creates;
 * the others use one parented to a bare TestMainScreen. The tests find inner widgets by object
 * name and read the frame's "frameColored" property to tell lit from unlit. They save window grabs
 * for visual inspection.
 */
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "setup/colorthemescreen.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QListWidget>

// The colour theme chooser: hidden in the main window, closes without
// applying anything, and flashes its frame at a touch beside it.
class ColorThemeScreenTest : public QObject
{
    Q_OBJECT
private:
    static QFrame* frame(ColorThemeScreen& screen)
    {
        // Null if no child has that name, in which case lit() would dereference null.
        return screen.findChild<QFrame*>(QStringLiteral("color_theme_widget"));
    }
    static bool lit(ColorThemeScreen& screen) { return frame(screen)->property("frameColored").toBool(); }

private slots:
    void mainWindowHoldsItHidden()
    {
        MainScreenFixture f;
        f.build();
        // Searched among all descendants by object name; the window creates it hidden.
        auto* chooser = f.screen->findChild<ColorThemeScreen*>(QStringLiteral("color_theme_screen"));
        QVERIFY(chooser);
        QVERIFY(chooser->isHidden());
        f.destroy();
    }

    void listAndButtonsCloseIt()
    {
        TestMainScreen window;
        // Parented to the stack window, so it is deleted with the window at the end of the test.
        auto* screen = new ColorThemeScreen(&window);
        window.show();
        QVERIFY(screen->isHidden());
        screen->show();
        auto* list = screen->findChild<QListWidget*>(QStringLiteral("theme_list"));
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        QCOMPARE(items, QStringList({"Green", "Blue", "Yellow", "Red", "Magenta"}));
        QVERIFY(!list->item(0)->icon().isNull());
        QCOMPARE(list->item(0)->sizeHint().height(), 55);
        // Five 55-pixel rows plus 6 plus twice 6 gives 293, capped by the list's maximumHeight.
        QCOMPARE(list->height(), qMin(55 * 5 + 6 + 2 * 6, list->maximumHeight()));
        WidgetTest::grabTo(&window, QStringLiteral("color_theme_screen"));
        // OK hides the chooser and leaves it enabled; cancel_btn_2 hides it as well.
        WidgetTest::touch(screen->findChild<QPushButton*>(QStringLiteral("ok_btn")));
        QVERIFY(screen->isHidden());
        QVERIFY(screen->isEnabled());
        screen->show();
        WidgetTest::touch(screen->findChild<QPushButton*>(QStringLiteral("cancel_btn_2")));
        QVERIFY(screen->isHidden());
    }

    // On, off, on, off, 100 ms apart; a press on the frame does nothing.
    void touchBesideTheFrameFlashesItTwice()
    {
        TestMainScreen window;
        auto* screen = new ColorThemeScreen(&window);
        window.show();
        screen->show();
        // A press inside the frame at (10, 10) leaves it unlit.
        QTest::mousePress(frame(*screen), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!lit(*screen));
        QTest::mousePress(screen, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QList<bool> states{lit(*screen)};
        QElapsedTimer clock;
        clock.start();
        // Polls for one second, processing events for at most 10 ms each round, and records each
        // change of the lit state. Exactly four states are expected, starting lit.
        while (clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (lit(*screen) != states.last())
                states << lit(*screen);
        }
        QCOMPARE(states, QList<bool>({true, false, true, false}));
        WidgetTest::grabTo(&window, QStringLiteral("color_theme_screen_after_flash"));
    }

    void litFrameHasTheGreenBorder()
    {
        TestMainScreen window;
        auto* screen = new ColorThemeScreen(&window);
        window.show();
        screen->show();
        QFrame* box = frame(*screen);
        // The pixel at x = 2, halfway down, lies on the border: grey 170 while unlit, green after
        // flashFrame.
        QCOMPARE(QColor(box->grab().toImage().pixel(2, box->height() / 2)), QColor(170, 170, 170));
        screen->flashFrame();
        QVERIFY(lit(*screen));
        QCOMPARE(QColor(box->grab().toImage().pixel(2, box->height() / 2)), QColor(82, 255, 96));
        WidgetTest::grabTo(&window, QStringLiteral("color_theme_screen_lit"));
    }
};

ES_TEST_DISPLAY(ColorThemeScreenTest)
#include "colorthemescreentest.moc"
