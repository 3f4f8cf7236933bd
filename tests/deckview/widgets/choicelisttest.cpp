/*
 * Tests SetupLongPressScreen's value list and LongPressMenuScreen's options menu and information
 * page. init builds a fresh TestMainScreen with the choice screen as its child and records that
 * screen's three signals, in arrival order, as strings in m_events, so tests can compare the exact
 * sequence emitted. cleanup deletes the screen together with its children and restores the
 * DisplayScale layout size, because the sizing test changes it. The menu tests build their own
 * LongPressMenuScreen on the same main screen.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/choicelistsizing.h"
#include "widgets/displayscale.h"
#include "widgets/longpressmenuscreen.h"
#include "widgets/setuplongpressscreen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Returns the row texts in row order; an empty list gives an empty QStringList.
QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Clicks the centre of the row's rectangle on the viewport, which is the widget that receives an
// item view's mouse events; the row must exist.
void touchItem(QListWidget* list, int row)
{
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

} // namespace

// The setup pages' choice list and the runtime fields' options menu.
class ChoiceListTest : public QObject
{
    Q_OBJECT
private:
    // Parent of m_choices, so deleting it in cleanup frees both.
    TestMainScreen* m_screen = nullptr;
    SetupLongPressScreen* m_choices = nullptr;
    QStringList m_events;

    // Looks the button up by object name and gives null if there is none.
    QPushButton* button(const char* name) const { return m_choices->findChild<QPushButton*>(name); }

private slots:
    void init()
    {
        m_events.clear();
        m_screen = new TestMainScreen;
        m_choices = new SetupLongPressScreen(m_screen);
        // The "value " prefix keeps a chosen value apart from the "auto" and "closed" entries.
        connect(m_choices, &SetupLongPressScreen::valueChanged, this, [this](QString v) { m_events << "value " + v; });
        connect(m_choices, &SetupLongPressScreen::turnOnAutoFunctions, this, [this] { m_events << "auto"; });
        connect(m_choices, &SetupLongPressScreen::closed, this, [this] { m_events << "closed"; });
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    }
    void cleanup()
    {
        delete m_screen;
        m_screen = nullptr;
        DisplayScale::setLayoutSize(DisplayScale::baseSize());
    }

    void chosenValueLeavesWithoutItsUnit_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("emitted");
        // Rows are shown as value, space and unit; with an empty unit nothing is appended.
        QTest::newRow("metres") << QStringList { "5", "10" } << "m" << QStringList { "5 m", "10 m" } << 1 << "10";
        QTest::newRow("no unit") << QStringList { "ALF", "ALR" } << "" << QStringList { "ALF", "ALR" } << 0 << "ALF";
        // The value "1 m" with unit "m" is shown as "1 m m" but emitted as "1 m", so the emitted
        // value is the value as passed in, not the shown text with the unit cut off.
        QTest::newRow("value ending in the unit") << QStringList { "1 m" } << "m" << QStringList { "1 m m" } << 0
                                                  << "1 m";
    }
    void chosenValueLeavesWithoutItsUnit()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, unit);
        QFETCH(QStringList, shown);
        QFETCH(int, row);
        QFETCH(QString, emitted);
        m_choices->setupValuesList(values, unit);
        m_choices->setVariableName("Range");
        m_choices->show();
        QCOMPARE(itemTexts(m_choices->listWidget()), shown);
        QCOMPARE(m_choices->findChild<QLabel*>("title_label_2")->text(), QStringLiteral("Select value for Range:"));
        // OK stays disabled until a row is touched.
        QVERIFY(!button("ok_btn")->isEnabled());
        touchItem(m_choices->listWidget(), row);
        QVERIFY(button("ok_btn")->isEnabled());
        // Spaces in the data tag become underscores for the screenshot name.
        WidgetTest::grabTo(m_screen, "setup_long_press_" + QString(QTest::currentDataTag()).replace(' ', '_'));
        WidgetTest::touch(button("ok_btn"));
        // The value is emitted before the close.
        QCOMPARE(m_events, QStringList({ "value " + emitted, "closed" }));
        QVERIFY(!m_choices->isVisible());
        // Closing empties the list and disables OK again, so the next fill starts with nothing
        // chosen.
        QCOMPARE(m_choices->listWidget()->count(), 0);
        QVERIFY(!button("ok_btn")->isEnabled());
    }

    void autoAndCancelEmitNoValue()
    {
        m_choices->setupValuesList({ "1", "2" }, "m");
        m_choices->setHasAutoMode(true);
        m_choices->show();
        touchItem(m_choices->listWidget(), 0);
        // Auto emits no value even though a row is selected.
        WidgetTest::touch(button("auto_btn"));
        QCOMPARE(m_events, QStringList({ "auto", "closed" }));
        QVERIFY(!m_choices->isVisible());
        QVERIFY(!button("ok_btn")->isEnabled());

        m_events.clear();
        // The same screen is refilled, and turning auto mode off hides the Auto button.
        m_choices->setupValuesList({ "3", "4" }, "m");
        m_choices->setDescriptionText("Pick one");
        m_choices->setHasAutoMode(false);
        m_choices->show();
        QCOMPARE(itemTexts(m_choices->listWidget()), QStringList({ "3 m", "4 m" }));
        QCOMPARE(m_choices->labelText(), QStringLiteral("Pick one"));
        QVERIFY(!button("auto_btn")->isVisible());
        // Cancel emits only the close and still empties the list.
        WidgetTest::touch(button("cancel_btn_2"));
        QCOMPARE(m_events, QStringList({ "closed" }));
        QCOMPARE(m_choices->listWidget()->count(), 0);
    }

    // The list keeps one size at a screen size however often it is filled
    // or resized; its largest height follows the screen's height only.
    void listSizeDoesNotCompound_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        // Three rows fit, so the height is exactly what ChoiceListSizing computes at scale 1.0.
        QTest::newRow("design size, 3 rows") << QSize(800, 480) << 3 << ChoiceListSizing::neededHeight(3, 1.0);
        // Twelve rows hit the cap, which scales with the screen height and is truncated: 351 at
        // 480 high, 351 × 240/480 = 175.5 gives 175, and 351 × 720/480 = 526.5 gives 526.
        QTest::newRow("design size, 12 rows") << QSize(800, 480) << 12 << 351;
        QTest::newRow("half height, 12 rows") << QSize(800, 240) << 12 << 175;
        QTest::newRow("larger screen, 12 rows") << QSize(1200, 720) << 12 << 526;
    }
    void listSizeDoesNotCompound()
    {
        QFETCH(QSize, screen);
        QFETCH(int, rows);
        QFETCH(int, height);
        DisplayScale::setLayoutSize(screen);
        QStringList values;
        for (int i = 0; i < rows; ++i)
            values << QString::number(i);
        // Three rounds of filling and resizing must give the same height each time, so repeated
        // calls do not grow the list.
        for (int round = 0; round < 3; ++round) {
            m_choices->setupValuesList(values, "m");
            m_choices->resize(screen);
            // The widget is put back to 800×480, yet the list height still follows the layout size
            // set through DisplayScale.
            m_choices->resize(800, 480);
            QCOMPARE(m_choices->listWidget()->height(), height);
        }
    }

    void optionsTitleAndButtons_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        // An empty options string gives the "cannot be changed" title and no buttons.
        QTest::newRow("none") << "" << "Depth" << "Depth cannot be changed." << QStringList();
        QTest::newRow("change and default")
            << "Change;Default:10" << "Alarm_Shallow_(Keel)" << " You have 2 options for Alarm_Shallow_(Keel): "
            << QStringList({ " Modify Value", " Set to \n Default Value :10" });
        // One option gives the singular title with no trailing space, and a bare "Default" shows
        // 0.0.
        QTest::newRow("default alone") << "Default" << "Gain" << " You have 1 option for Gain:"
                                       << QStringList({ " Set to \n Default Value :0.0" });
        // "None" counts toward the total but gets no button.
        QTest::newRow("none counts") << "None;Reset" << "Log" << " You have 2 options for Log: "
                                     << QStringList({ " Reset Value" });
        // A lower-case "reset" counts but gets no button either, so option names match only with
        // their exact case.
        QTest::newRow("other case") << "reset;Change" << "Log" << " You have 2 options for Log: "
                                    << QStringList({ " Modify Value" });
        // All four entries are counted in the title, but only three buttons exist, so the second
        // "Reset" shows nothing.
        QTest::newRow("more than three") << "Reset;Change;Default:5;Reset" << "X" << " You have 4 options for X: "
                                         << QStringList({ " Reset Value", " Modify Value",
                                                          " Set to \n Default Value :5" });
    }
    void optionsTitleAndButtons()
    {
        QFETCH(QString, options);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        LongPressMenuScreen menu(m_screen);
        menu.setOptions(options, name);
        menu.show();
        QCOMPARE(menu.titleText(), title);
        QStringList shown;
        // Only visible buttons are collected, in the order of the three button names.
        for (const char* id : { "option_1_btn", "option_2_btn", "option_3_btn" }) {
            auto* option = menu.findChild<QPushButton*>(id);
            if (option->isVisible())
                shown << option->text();
        }
        QCOMPARE(shown, buttons);
        // Only one data row saves a screenshot.
        if (QByteArray(QTest::currentDataTag()) == "change and default")
            WidgetTest::grabTo(m_screen, "long_press_menu");
    }

    void optionPressAndInformationPage()
    {
        LongPressMenuScreen menu(m_screen);
        QSignalSpy remote(&menu, &LongPressMenuScreen::signalRemoteChange);
        QSignalSpy information(&menu, &LongPressMenuScreen::informationChanged);
        // The information page lists whatever names this source returns.
        menu.setPropertyNamesSource([] { return QStringList({ "DepthBlwTransducer", "Speed" }); });
        menu.setOptions("Reset", "Log");
        menu.show();
        // An option press emits signalRemoteChange with the button text, leading space included,
        // and leaves the menu open.
        WidgetTest::touch(menu.findChild<QPushButton*>("option_1_btn"));
        QCOMPARE(remote.count(), 1);
        QCOMPARE(remote.at(0).at(0).toString(), QStringLiteral(" Reset Value"));
        QVERIFY(menu.isVisible());
        QVERIFY(!menu.findChild<QPushButton*>("page_b_btn")->isVisible());

        // Index 1 of the stacked widget is the information page that holds the name list.
        menu.stackedWidget()->setCurrentIndex(1);
        QCOMPARE(itemTexts(menu.listWidget()), QStringList({ "DepthBlwTransducer", "Speed" }));
        auto* apply = menu.findChild<QPushButton*>("apply_btn");
        QVERIFY(!apply->isEnabled());
        // Apply is enabled only after a row is selected; it emits the row text, disables itself
        // again and keeps the menu open.
        touchItem(menu.listWidget(), 1);
        WidgetTest::touch(apply);
        QCOMPARE(information.count(), 1);
        QCOMPARE(information.at(0).at(0).toString(), QStringLiteral("Speed"));
        QVERIFY(!apply->isEnabled());
        QVERIFY(menu.isVisible());
        // OK emits informationChanged a second time and closes the menu.
        WidgetTest::touch(menu.findChild<QPushButton*>("ok_btn"));
        QCOMPARE(information.count(), 2);
        QVERIFY(!menu.isVisible());

        // Showing the menu again returns it to the first page with OK disabled.
        menu.show();
        QCOMPARE(menu.stackedWidget()->currentIndex(), 0);
        QVERIFY(!menu.findChild<QPushButton*>("ok_btn")->isEnabled());
    }
};

ES_TEST_DISPLAY(ChoiceListTest)
#include "choicelisttest.moc"
