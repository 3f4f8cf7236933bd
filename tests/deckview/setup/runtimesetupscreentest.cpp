/*
 * Tests the runtime page setup screen inside the main window fixture, and the colour bar on its
 * own. init builds the main window and a hidden ESRuntimeSetupScreen for each test. cleanup clears
 * property bindings that point at its buttons, then hides it so the runtime pages go back, then
 * deletes it and destroys the fixture. While shown, the setup borrows the main window's
 * RuntimeScreens into its holder, passes mouse events through it, and ties the colour bar to the
 * edited page's echo colour. The page and table helpers use the shared data singleton, whose
 * values carry over between tests.
 */
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "echogram/echosoundercolortables.h"
#include "screens/runtimescreens.h"
#include "settings/eslocalsetup.h"
#include "setup/colorbar.h"
#include "setup/esruntimesetupscreen.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The palette's colour table, compared with the bar's colours.
QVector<unsigned int> table(int palette)
{
    return ESDataClass::instance()->getEchoSounderColorTables()->getColorTable(palette);
}

// The runtime page setting for the letter "A", "B" or "C".
ESRuntimeScreenSetup* page(const char* letter)
{
    return ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetup(QLatin1String(letter));
}

} // namespace

// The runtime page setup inside the main window: its rows, the borrowed
// runtime pages and the echo colour bar.
class RuntimeSetupScreenTest : public QObject
{
    Q_OBJECT
private:
    MainScreenFixture f;
    ESRuntimeSetupScreen* setup = nullptr;

    // Null if the main window's runtime screens are not a RuntimeScreens.
    RuntimeScreens* runtime() const { return qobject_cast<RuntimeScreens*>(f.screen->getRuntimeScreens()); }
    QPushButton* button(const QString& name) const { return setup->findChild<QPushButton*>(name); }
    ColorBar* colourBar() const { return setup->findChild<ColorBar*>(QStringLiteral("echogram_color_bar")); }
    QWidget* holder() const { return setup->findChild<QWidget*>(QStringLiteral("es_rt_holder")); }
    // Takes the third underscore-separated field of each button name in the group, in child order;
    // "ls_st_PicSpeed_RuntimeScreenSetupB_btn" gives "PicSpeed".
    QStringList rowButtons(const char* box) const
    {
        QStringList names;
        auto* group = setup->findChild<QGroupBox*>(QLatin1String(box));
        for (QPushButton* b : group->findChildren<QPushButton*>())
            names << b->objectName().section(QLatin1Char('_'), 2, 2);
        return names;
    }
    void showSetup()
    {
        setup->show();
        setup->raise();
    }
    // The settings outlive the page's buttons.
    void unbindButtons()
    {
        // Names of the form prefix_st_Name_Group give the property info key from fields 0, 2 and
        // 3. A button is cleared only while the info still points at this page's button, so no
        // info keeps a pointer to a button that delete removes.
        for (QPushButton* b : setup->findChildren<QPushButton*>()) {
            const QStringList parts = b->objectName().split(QLatin1Char('_'));
            if (parts.size() < 4 || parts.at(1) != QLatin1String("st"))
                continue;
            SetupPropertyInfo* info =
                ESDataInfoClass::instance()->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3));
            if (info && info->getButton() == b)
                info->setButton(nullptr);
        }
    }

private slots:
    // Kept hidden so each test decides when to show it, because showing borrows the runtime pages.
    void init()
    {
        f.build();
        setup = new ESRuntimeSetupScreen(f.screen);
        setup->setObjectName(QStringLiteral("es_runtime_setup"));
        setup->setGeometry(0, 33, 800, 447);
        setup->hide();
    }
    // Bindings are cleared before delete removes the buttons they point to.
    void cleanup()
    {
        unbindButtons();
        setup->hide(); // gives the runtime pages back even after a failed check
        delete setup;
        setup = nullptr;
        f.destroy();
    }

    // Pages A and B have the same 17 rows; page C has EchogramSplit inserted as the fourth row.
    // BottomBar1 is disabled on A and enabled on B.
    void rowsOfEachPage()
    {
        const QStringList pageA{"ShowPage", "ShowMarks", "MarkTypeToShow", "DigitalFontSize", "DepthValue",
                                "EchoColour", "PicSpeed", "Information", "Information1", "Information2",
                                "Information3", "Information4", "Information5", "BottomBars", "BottomBar1",
                                "BottomBar2", "BottomBar3"};
        QCOMPARE(rowButtons("grpBox_RuntimeScreenSetupA"), pageA);
        QCOMPARE(rowButtons("grpBox_RuntimeScreenSetupB"), pageA);
        QStringList pageC = pageA;
        pageC.insert(3, QStringLiteral("EchogramSplit"));
        QCOMPARE(rowButtons("grpBox_RuntimeScreenSetupC"), pageC);
        QVERIFY(button(QStringLiteral("ls_st_PicSpeed_RuntimeScreenSetupB_btn")));
        QVERIFY(!button(QStringLiteral("ls_st_BottomBar1_RuntimeScreenSetupA_btn"))->isEnabled());
        QVERIFY(button(QStringLiteral("ls_st_BottomBar1_RuntimeScreenSetupB_btn"))->isEnabled());
    }

    // Only page A is edited: no selectors, the bar 30 pixels lower, and its
    // "Show Page" row above the reachable content.
    void singleEditedPageLayout()
    {
        // The group box is moved up by one row height, so the content is 17 - 1 = 16 rows high and
        // Show Page ends above the scrolled area's top even at scroll value 0.
        showSetup();
        for (const char* name : {"page_a_btn", "page_b_btn", "page_c_btn"})
            QVERIFY(!button(QLatin1String(name))->isVisible());
        QCOMPARE(colourBar()->geometry(), QRect(70, 395, 361, 20));
        auto* box = setup->findChild<QGroupBox*>(QStringLiteral("grpBox_RuntimeScreenSetupA"));
        QCOMPARE(box->y(), -ESRuntimeSetupScreen::RowHeight);
        auto* area = setup->findChild<QScrollArea*>(QStringLiteral("scrollArea_2"));
        QCOMPARE(area->widget()->height(), 16 * ESRuntimeSetupScreen::RowHeight);
        area->verticalScrollBar()->setValue(0);
        QPushButton* showPage = button(QStringLiteral("ls_st_ShowPage_RuntimeScreenSetupA_btn"));
        QVERIFY(showPage->mapTo(area->widget(), showPage->rect().bottomLeft()).y() < 0);
        WidgetTest::grabTo(f.screen, QStringLiteral("runtime_setup_screen"));
    }

    // Runs twice so the borrow and return must work again. Although the runtime stack was set to 1
    // while shown, hiding puts it back to 0.
    void showBorrowsAndHideReturnsTheRuntimePages()
    {
        QWidget* mainStack = f.child("stacked_basescreen");
        for (int round = 0; round < 2; ++round) {
            showSetup();
            QCOMPARE(runtime()->parentWidget(), holder());
            QVERIFY(runtime()->testAttribute(Qt::WA_TransparentForMouseEvents));
            QVERIFY(runtime()->isInRuntimeSetupScreen());
            setup->updateConnectionsForColorBar(); // renewed while shown
            runtime()->getStackES()->setCurrentIndex(1);
            setup->hide();
            QCOMPARE(runtime()->parentWidget(), mainStack);
            QCOMPARE(qobject_cast<QStackedWidget*>(mainStack)->indexOf(runtime()), 1);
            QVERIFY(!runtime()->testAttribute(Qt::WA_TransparentForMouseEvents));
            QCOMPARE(runtime()->getStackES()->currentIndex(), 0);
        }
    }

    // A touch on the bound echo colour row steps page A's colour; the bar
    // follows the edited page only, and only while shown.
    void echoColourTouchRepaintsTheBar()
    {
        // Binds the property infos to this page's buttons so that the touch reaches page A's
        // setting.
        SetupScreens::setButtonPointersForSetupPropertyInfos(setup);
        page("A")->setEchoColour(0);
        showSetup();
        QCOMPARE(colourBar()->colorsVector(), table(0));
        // One touch steps the colour from 0 to 1; the bar then shows table 1.
        WidgetTest::touch(button(QStringLiteral("ls_st_EchoColour_RuntimeScreenSetupA_btn")));
        QCOMPARE(page("A")->getEchoColour(), 1);
        QCOMPARE(colourBar()->colorsVector(), table(1));
        // Changing page C or changing A after hiding leaves the bar on table 1.
        page("C")->setEchoColour(3);
        QCOMPARE(colourBar()->colorsVector(), table(1));
        setup->hide();
        page("A")->setEchoColour(2);
        QCOMPARE(colourBar()->colorsVector(), table(1));
    }

    // channel_1_PrimaryChanged(0) forces page A's ShowPage to 0 and disables its row; 1 does the
    // same to B. Both are reset at the end because the settings outlive the test.
    void primaryTransducerPageStaysShown()
    {
        page("A")->setShowPage(1);
        page("B")->setShowPage(1);
        setup->channel_1_PrimaryChanged(0);
        QCOMPARE(page("A")->getShowPage(), 0);
        QVERIFY(!button(QStringLiteral("ls_st_ShowPage_RuntimeScreenSetupA_btn"))->isEnabled());
        QVERIFY(button(QStringLiteral("ls_st_ShowPage_RuntimeScreenSetupB_btn"))->isEnabled());
        setup->channel_1_PrimaryChanged(1);
        QCOMPARE(page("B")->getShowPage(), 0);
        QVERIFY(button(QStringLiteral("ls_st_ShowPage_RuntimeScreenSetupA_btn"))->isEnabled());
        QVERIFY(!button(QStringLiteral("ls_st_ShowPage_RuntimeScreenSetupB_btn"))->isEnabled());
        page("A")->setShowPage(0);
        page("B")->setShowPage(0);
    }

    void pageSelectorShowsTheEditedPage_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("index");
        QTest::newRow("page_b") << "page_b_btn" << 1;
        QTest::newRow("page_c") << "page_c_btn" << 2;
        QTest::newRow("page_a") << "page_a_btn" << 0;
    }
    void pageSelectorShowsTheEditedPage()
    {
        QFETCH(QString, selector);
        QFETCH(int, index);
        // A and B get colour 3 and C gets 2, so table 2 shows that page C is edited and table 3
        // that A or B is.
        page("B")->setEchoColour(3);
        page("C")->setEchoColour(2);
        page("A")->setEchoColour(3);
        showSetup();
        setup->navigationButtonClicked(button(selector));
        QCOMPARE(setup->findChild<QStackedWidget*>(QStringLiteral("stacked_es_rt_setup"))->currentIndex(), index);
        QCOMPARE(runtime()->getStackES()->currentIndex(), index);
        QCOMPARE(colourBar()->colorsVector(), table(index == 2 ? 2 : 3));
    }
};

// The colour bar draws table entries 0 to 254 across its width inside a frame.
class ColorBarTest : public QObject
{
    Q_OBJECT
private slots:
    // Without a table only the grey frame is drawn; the inside stays the window colour or
    // transparent.
    void emptyTableDrawsOnlyTheFrame()
    {
        ColorBar bar;
        bar.resize(259, 20);
        const QImage image = bar.grab().toImage();
        QCOMPARE(QColor(image.pixel(1, 10)), QColor(80, 80, 80));
        const QColor inside(image.pixel(100, 10));
        QVERIFY(inside != QColor(80, 80, 80));
        QVERIFY(inside == bar.palette().color(QPalette::Window) || inside.alpha() == 0);
    }

    void tableEntriesLeftToRight()
    {
        ColorBar bar;
        bar.resize(259, 20); // 255 pixels inside the frame: one per entry
        QVector<unsigned int> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = qRgb(i, 0, 255 - i);
        bar.setColorsVector(colours);
        const QImage image = bar.grab().toImage();
        // The first entry sits at x 2 after the frame, so x 102 is entry 100: qRgb(100, 0, 155).
        // The last shown pixel, at x 256, is entry 254.
        QCOMPARE(QColor(image.pixel(2, 10)), QColor(0, 0, 255));
        QCOMPARE(QColor(image.pixel(256, 10)), QColor(254, 0, 1)); // entry 255 is never shown
        QCOMPARE(QColor(image.pixel(2 + 100, 10)), QColor(100, 0, 155));
        WidgetTest::grabTo(&bar, QStringLiteral("color_bar"));
    }
};

// Registers both classes through the macro from testregistry.h.
ES_TEST_DISPLAY(RuntimeSetupScreenTest)
ES_TEST_DISPLAY(ColorBarTest)
#include "runtimesetupscreentest.moc"
