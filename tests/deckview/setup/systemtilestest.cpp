/*
 * Checks the system overview container with its eight demo tiles and the connection lines it
 * draws, then the start page's system list that copies those tiles each time it is shown. The
 * tiles are reached through the static SystemSetupWidgetContainer::getSystems() list, which is
 * filled only while an overview exists. The pen and line shapes come from static helpers that are
 * tested here with fixed rectangles. The list tests build an Overview first, because the list
 * copies its tiles from it, and init resets BaseScreen's selected system before each test because
 * the list reads that value when it is shown.
 */
#include "testregistry.h"
#include "../widgets/testmainscreen.h"

#include "screens/basescreen.h"
#include "setup/systemmenuwidgetcontainer.h"
#include "setup/systemsetupwidget.h"
#include "setup/systemsetupwidgetcontainer.h"
#include "widgets/displaybutton.h"

#include <QFile>
#include <QScrollArea>
#include <QSignalSpy>

// The system tiles, the network overview with its connection lines, and the
// system list of the setup start page that copies the overview's tiles.
class SystemTilesTest : public QObject
{
    Q_OBJECT

    // The overview as the system setup page holds it.
    struct Overview
    {
        TestMainScreen window;
        // The overview is a child of the window, so it is destroyed with the fixture, and its
        // tiles leave the static list at that point.
        SystemSetupWidgetContainer* overview = new SystemSetupWidgetContainer(&window);
        Overview()
        {
            overview->setGeometry(0, 0, 560, 440);
            window.show();
        }
        // Reads the program-wide static list rather than asking the overview, which only works
        // while a single Overview exists.
        SystemSetupWidget* tile(int index) const { return SystemSetupWidgetContainer::getSystems().at(index); }
        QColor pixelOnLineOfTile3()
        {
            // Tile 3 is joined straight across at the display's centre height.
            const QRect display = overview->displayButton()->geometry();
            const QRect tile3 = tile(3)->geometry();
            // Picks the point halfway between tile 3's right edge and the display's left edge, at
            // the display's centre height. This point lies on the straight line to tile 3.
            const QPoint middle((tile3.right() + display.left()) / 2, display.center().y());
            // Renders the overview off screen and reads the colour at that point, which is the
            // colour the operator would see there.
            return overview->grab().toImage().pixelColor(middle);
        }
    };

private slots:
    // QtTest runs init before each test. Selecting "0" makes the list start with tile 0 selected,
    // which the later list tests rely on.
    void init() { BaseScreen::setSelectedSystem(QStringLiteral("0")); }

    void overviewHoldsTheEightDemonstrationSystems()
    {
        Overview f;
        const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystems();
        QCOMPARE(tiles.size(), 8);
        QCOMPARE(f.overview->getSystemCount(), 8);
        const QStringList names{"ES SYS 1", "QV7 SYS 2", "QV8 SYS 3", "ES SYS 4",
                                "ES SYS 5", "QV8 SYS 6", "QV7 SYS 7", "QV8 SYS 8"};
        for (int i = 0; i < tiles.size(); ++i) {
            QCOMPARE(tiles.at(i)->getSystemName(), names.at(i));
            QCOMPARE(tiles.at(i)->accessibleName(), names.at(i));
            // The system type is the first word of the name, so "QV7 SYS 2" has type "QV7".
            QCOMPARE(tiles.at(i)->getSystemType(), names.at(i).section(' ', 0, 0));
            QCOMPARE(tiles.at(i)->getSystemID(), QString("1234"));
            // Only the first tile starts as paired, and all the others start as repeaters.
            QCOMPARE(tiles.at(i)->getSystemConnection(), i == 0 ? paired : repeater);
            QVERIFY(!tiles.at(i)->isActive());
        }
        QVERIFY(!f.overview->getActive());
        // The display sits in the middle of the grid, between tiles 3 and 4.
        const QRect display = f.overview->displayButton()->geometry();
        // The display is level with tile 3 and lies between tiles 3 and 4. It also shares its x
        // position with tiles 1 and 6, which puts it in the grid's middle column.
        QCOMPARE(display.y(), f.tile(3)->y());
        QVERIFY(display.left() > f.tile(3)->geometry().right());
        QVERIFY(display.right() < f.tile(4)->x());
        QCOMPARE(display.x(), f.tile(1)->x());
        QCOMPARE(display.x(), f.tile(6)->x());
        WidgetTest::grabTo(&f.window, QStringLiteral("system-overview"));
    }

    // Only the overview's tiles are in the program's list, and only while
    // it exists.
    void tilesLeaveTheListWithTheirOverview()
    {
        {
            Overview f;
            QCOMPARE(SystemSetupWidgetContainer::getSystems().size(), 8);
        }
        // Once the overview goes out of scope, the static list is empty again.
        QCOMPARE(SystemSetupWidgetContainer::getSystems().size(), 0);
    }

    void touchActivatesExactlyOneTile()
    {
        Overview f;
        QSignalSpy selected(f.overview, &SystemSetupWidgetContainer::systemSelected);
        WidgetTest::touch(f.tile(5));
        WidgetTest::touch(f.tile(2));
        // Each touch emits the tile's index. After two touches only the last tile touched is
        // active, and it is the one that getActive returns.
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toInt(), 5);
        QCOMPARE(selected.at(1).at(0).toInt(), 2);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(f.tile(i)->isActive(), i == 2);
        QCOMPARE(f.overview->getActive(), f.tile(2));
        // A tile of another list is not one of the overview's.
        SystemSetupWidget stranger(*f.tile(1));
        f.overview->slotSystemSelected(&stranger);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(f.overview->getActive(), f.tile(2));
        WidgetTest::grabTo(&f.window, QStringLiteral("system-overview-active"));
    }

    void tileImageFollowsActivityAndState_data()
    {
        QTest::addColumn<int>("connection");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("image");
        QTest::newRow("paired active") << int(paired) << true << ":/Resources/ES SYS 4_selected_Paired.png";
        QTest::newRow("repeater active") << int(repeater) << true << ":/Resources/ES SYS 4_selected_Repeater.png";
        QTest::newRow("disconnected active") << int(disconnected) << true
                                             << ":/Resources/ES SYS 4_selected_Disconnected.png";
        // Inactive tiles use the not_selected Disconnected image whatever their connection is.
        // Only active tiles show their connection in the image name.
        QTest::newRow("paired inactive") << int(paired) << false << ":/Resources/ES SYS 4_not_selected_Disconnected.png";
        QTest::newRow("repeater inactive") << int(repeater) << false
                                           << ":/Resources/ES SYS 4_not_selected_Disconnected.png";
    }
    void tileImageFollowsActivityAndState()
    {
        QFETCH(int, connection);
        QFETCH(bool, active);
        QFETCH(QString, image);
        SystemSetupWidget tile(nullptr, QSize(200, 100), "ES", "ES SYS 4", "1234", "10.0.0.1",
                               systemConnection(connection));
        tile.setActive(active);
        QCOMPARE(tile.imageName(), image);
        // The image path must also exist in the compiled resources, not just match the name.
        QVERIFY(QFile::exists(image));
    }

    void connectionPenPerState_data()
    {
        QTest::addColumn<int>("connection");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("style");
        QTest::newRow("paired active") << int(paired) << true << QColor(249, 249, 116) << int(Qt::SolidLine);
        QTest::newRow("paired") << int(paired) << false << QColor(Qt::gray) << int(Qt::SolidLine);
        QTest::newRow("repeater active") << int(repeater) << true << QColor(97, 154, 219) << int(Qt::DotLine);
        QTest::newRow("repeater") << int(repeater) << false << QColor(Qt::gray) << int(Qt::DotLine);
        QTest::newRow("disconnected") << int(disconnected) << true << QColor() << int(Qt::NoPen);
    }
    void connectionPenPerState()
    {
        QFETCH(int, connection);
        QFETCH(bool, active);
        QFETCH(QColor, colour);
        QFETCH(int, style);
        // The last argument is passed as 1.5. With that value, every pen that is drawn comes out
        // 9.0 wide.
        const QPen pen = SystemSetupWidgetContainer::connectionPen(systemConnection(connection), active, 1.5);
        QCOMPARE(int(pen.style()), style);
        // A disconnected pen has NoPen style, so its colour, width and caps are not checked.
        if (style == Qt::NoPen)
            return;
        QCOMPARE(pen.color(), colour);
        QCOMPARE(pen.widthF(), 9.0);
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    }

    // What the operator sees on the straight line to tile 3.
    void drawnLineFollowsTheState()
    {
        Overview f;
        f.overview->setSystemConnection(3, paired);
        f.overview->setActive(3);
        // Being active turns the paired line yellow, and making another tile active turns it grey.
        QCOMPARE(f.pixelOnLineOfTile3(), QColor(249, 249, 116));
        f.overview->setActive(0);
        QCOMPARE(f.pixelOnLineOfTile3(), QColor(Qt::gray));
        f.overview->setSystemConnection(3, disconnected);
        // When disconnected, no line is drawn, so the pixel shows neither line colour.
        const QColor none = f.pixelOnLineOfTile3();
        QVERIFY(none != QColor(Qt::gray) && none != QColor(249, 249, 116));
        WidgetTest::grabTo(&f.window, QStringLiteral("system-overview-disconnected"));
    }

    void linesBendHalfWayToTheTile_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        // Display at (300, 200) 100 x 80; tile at (100, 20) 100 x 80 above, (100, 380) below.
        QTest::newRow("0 top left") << 0 << QPointF(315, 200) << QPointF(150, 100);
        QTest::newRow("1 top centre") << 1 << QPointF(350, 200) << QPointF(150, 100);
        QTest::newRow("2 top right") << 2 << QPointF(385, 200) << QPointF(150, 100);
        QTest::newRow("5 bottom left") << 5 << QPointF(315, 280) << QPointF(150, 380);
        QTest::newRow("7 bottom right") << 7 << QPointF(385, 280) << QPointF(150, 380);
    }
    void linesBendHalfWayToTheTile()
    {
        QFETCH(int, place);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        const QRectF display(300, 200, 100, 80);
        const QRectF tile(100, place < 3 ? 20 : 380, 100, 80);
        const QPolygonF line = SystemSetupWidgetContainer::connectionLine(place, display, tile, 1.5);
        QCOMPARE(line.size(), 4);
        QCOMPARE(line.first(), start);
        QCOMPARE(line.last(), end);
        // The bend lies halfway between the two ends vertically: (200 + 100) / 2 = 150 above the
        // display and (280 + 380) / 2 = 330 below it.
        const double middle = place < 3 ? 150 : 330;
        // The four points go up or down from the start, then across at the bend height, then
        // straight to the end.
        QCOMPARE(line.at(1), QPointF(start.x(), middle));
        QCOMPARE(line.at(2), QPointF(end.x(), middle));
    }

    // The list takes fresh copies on every show: paired ones beside the
    // display, repeaters in the scroll list, disconnected ones nowhere.
    void listCopiesTheOverviewOnShow()
    {
        Overview f;
        // The list sits in a separate window and finds its tiles through the overview that already
        // exists.
        TestMainScreen window;
        auto* list = new SystemMenuWidgetContainer(&window);
        list->setGeometry(0, 0, 400, 440);
        window.show();
        QCOMPARE(list->getSystemCount(), 8);
        QCOMPARE(list->getSelectedIndex(), 0);
        // The list's selection comes from the "0" set in init, so tile 0 starts active.
        QVERIFY(list->getSelected()->isActive());
        // The paired tile is placed directly on the list, beside the display, while the repeater
        // tiles sit inside the scroll area's content widget.
        QCOMPARE(list->getSystemAtIndex(0)->parentWidget(), list);
        QCOMPARE(list->getSystemAtIndex(1)->parentWidget(), list->scrollArea()->widget());
        QVERIFY(list->getSystemAtIndex(1)->isVisible());
        WidgetTest::grabTo(&window, QStringLiteral("system-list"));

        // Hiding and showing the list again makes it copy the tiles fresh, so it picks up the
        // change to the overview.
        f.overview->setSystemConnection(2, disconnected);
        list->hide();
        list->show();
        QCOMPARE(list->getSystemCount(), 8);
        // The disconnected tile still counts among the 8 copies, but it has no parent and is not
        // shown.
        QVERIFY(!list->getSystemAtIndex(2)->parentWidget());
        QVERIFY(!list->getSystemAtIndex(2)->isVisible());
        QCOMPARE(list->getSystemAtIndex(2)->getSystemConnection(), disconnected);
    }

    void listSignalsTouches()
    {
        Overview f;
        TestMainScreen window;
        auto* list = new SystemMenuWidgetContainer(&window);
        list->setGeometry(0, 0, 400, 440);
        window.show();
        QSignalSpy systems(list, &SystemMenuWidgetContainer::systemSelected);
        QSignalSpy display(list, &SystemMenuWidgetContainer::displaySelected);
        WidgetTest::touch(list->getSystemAtIndex(0));
        QCOMPARE(systems.count(), 1);
        // The signal carries the tile's name and its index. Calling the slot directly reports tile
        // 6 in the same way as a touch would.
        QCOMPARE(systems.first().at(0).toString(), QString("ES SYS 1"));
        QCOMPARE(systems.first().at(1).toInt(), 0);
        list->slotSystemSelected(list->getSystemAtIndex(6));
        QCOMPARE(systems.last().at(0).toString(), QString("QV7 SYS 7"));
        QCOMPARE(systems.last().at(1).toInt(), 6);
        WidgetTest::touch(list->displayButton());
        QCOMPARE(display.count(), 1);

        // Selecting the display deactivates the selected tile without dropping the selection, so
        // deselecting the display makes that tile active again.
        list->setDisplaySelected();
        QVERIFY(list->displayButton()->isSelected());
        QVERIFY(!list->getSelected()->isActive());
        list->deselectDisplay();
        QVERIFY(!list->displayButton()->isSelected());
        QVERIFY(list->getSelected()->isActive());
    }

    // No selection is an answer, never an exception out of the event loop.
    void noSelectionGivesMinusOne()
    {
        Overview f;
        TestMainScreen window;
        auto* list = new SystemMenuWidgetContainer(&window);
        list->setGeometry(0, 0, 400, 440);
        window.show();
        list->setSelected(3);
        QCOMPARE(list->getSelectedIndex(), 3);
        // An index past the end gives -1 and a null selection, and it leaves no tile active.
        list->setSelected(42);
        QCOMPARE(list->getSelectedIndex(), -1);
        QVERIFY(!list->getSelected());
        // With no selection there is no line, and painting by grab must still succeed.
        QVERIFY(list->connectionLine().isEmpty());
        list->grab();
        for (int i = 0; i < list->getSystemCount(); ++i)
            QVERIFY(!list->getSystemAtIndex(i)->isActive());

        // An index from the main screen outside the list selects nothing.
        BaseScreen::setSelectedSystem(QStringLiteral("12"));
        list->hide();
        list->show();
        QCOMPARE(list->getSelectedIndex(), -1);
    }

    void listLineReachesTheSelectedTile()
    {
        Overview f;
        TestMainScreen window;
        auto* list = new SystemMenuWidgetContainer(&window);
        list->setGeometry(0, 0, 400, 440);
        window.show();
        const QRectF display(list->displayButton()->geometry());

        // Paired: up from the display's top centre to the tile's bottom centre.
        QPolygonF line = list->connectionLine();
        const QRectF pairedTile(list->getSelected()->geometry());
        // For the paired tile, the line starts at the display's top centre and ends at the tile's
        // bottom centre.
        QCOMPARE(line.first(), QPointF(display.center().x(), display.top()));
        QCOMPARE(line.last(), QPointF(pairedTile.center().x(), pairedTile.bottom()));

        // A repeater scrolled below the list: the line points at its bottom edge.
        list->setSelected(7);
        line = list->connectionLine();
        const QRectF area(list->scrollArea()->geometry());
        // For a repeater out of sight, the line starts at the display's right centre and its third
        // point lies on the scroll area's bottom edge. The last point is 10 to the right of and 10
        // below that third point.
        QCOMPARE(line.first(), QPointF(display.right(), display.center().y()));
        QCOMPARE(line.at(2).y(), area.bottom());
        QCOMPARE(line.last(), QPointF(line.at(2).x() + 10, area.bottom() + 10));
        WidgetTest::grabTo(&window, QStringLiteral("system-list-repeater"));

        // In sight: straight to the tile's left edge.
        list->setSelected(1);
        line = list->connectionLine();
        QRectF tile(list->getSelected()->geometry());
        // The tile's geometry is relative to the scroll content, so it is moved by the scroll
        // area's position and the content widget's position to match the list's coordinates.
        tile.translate(list->scrollArea()->pos() + list->scrollArea()->widget()->pos());
        // For a tile in view, the line ends at the centre of the tile's left edge.
        QCOMPARE(line.last(), QPointF(tile.left(), tile.center().y()));
    }
};

ES_TEST_DISPLAY(SystemTilesTest)
#include "systemtilestest.moc"
