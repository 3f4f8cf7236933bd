/*
 * Drives an InformationWidget on a TestMainScreen against a setup object and a runtime object from
 * the binding fixture, and checks the table cells it fills. init builds two ValuePropertyInfo
 * objects over the setup and one RuntimePropertyInfo over the runtime, starts up the setup ones
 * and gives Supply 24.0. It then adds Depth, Supply and Label in that order, so rows 0, 1 and 2
 * hold them and column 2 holds each value text. cleanup destroys the screen, which owns the list
 * as its Qt parent, then puts the shared theme back to Green and resets display choices so every
 * test starts from the same state.
 */
#include "../binding/bindingfixture.h"
#include "testmainscreen.h"
#include "testregistry.h"

#include "binding/runtimepropertyinfo.h"
#include "binding/valuepropertyinfo.h"
#include "widgets/informationtablemodel.h"
#include "widgets/informationwidget.h"
#include "widgets/sectionedinformationwidget.h"
#include "widgets/themecolorsingleton.h"

#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace BindingTest;

// The information pages' lists: live texts while shown, the out-of-limit
// tint, the theme colour, scaling, and rows added and removed.
class InformationWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Display choices are reset both before and after each test, so a choice changed by one
        // test cannot carry over into the next.
        resetDisplayChoices();
        m_setup = std::make_unique<BindingSetup>();
        m_runtime = std::make_unique<BindingRuntime>();
        m_depth = std::make_unique<ValuePropertyInfo>(definitionOf(*m_setup, "Depth"), m_setup.get());
        m_label = std::make_unique<ValuePropertyInfo>(definitionOf(*m_setup, "Label"), m_setup.get());
        m_supply = std::make_unique<RuntimePropertyInfo>(definitionOf(*m_runtime, "Supply"), m_runtime.get());
        startUp(*m_setup, *m_depth);
        startUp(*m_setup, *m_label);
        m_runtime->receive("Supply", 24.0);
        m_screen = std::make_unique<TestMainScreen>();
        m_list = new InformationWidget(m_screen.get());
        // 400x280 is the base size: the scaling data expects a 19 px font and 28 px rows at
        // exactly this size.
        m_list->setBaseSize(400, 280);
        m_list->setGeometry(10, 10, 400, 280);
        m_list->addProperty(m_depth.get());
        m_list->addProperty(m_supply.get());
        m_list->addProperty(m_label.get());
        m_screen->show();
        // The live-update checks below depend on the list being shown, as
        // hiddenListCatchesUpOnShow makes plain.
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    }
    void cleanup()
    {
        // Deleting the screen deletes m_list with it; m_list is left dangling until the next init
        // assigns a new list.
        m_screen.reset();
        ThemeColorSingleton::instance()->setColorEnum(Green);
        resetDisplayChoices();
    }

    void rowsShowNamesAndLiveValues()
    {
        QCOMPARE(table()->rowCount(), 3);
        // Adding Depth a second time still leaves three rows, so a property already listed is not
        // added again.
        m_list->addProperty(m_depth.get());
        QCOMPARE(table()->rowCount(), 3);
        QVERIFY(m_list->containsProperty("Depth"));
        // Column 0 holds the display name and column 2 the value with its unit; Depth reads 10.0 m
        // without being set here, so that value comes from the fixture's start-up.
        QCOMPARE(table()->item(0, 0)->text(), m_depth->getNameToDisplay());
        QCOMPARE(table()->item(0, 2)->text(), QString("10.0 m"));
        QCOMPARE(table()->item(1, 2)->text(), QString("24.0 V"));
        // Both kinds of property refresh their cells at once: the setup through setDepth, the
        // runtime through receive.
        m_setup->setDepth(12.5);
        m_runtime->receive("Supply", 25.5);
        QCOMPARE(table()->item(0, 2)->text(), QString("12.5 m"));
        QCOMPARE(table()->item(1, 2)->text(), QString("25.5 V"));
        // Once Supply is marked invalid, even a new value of 25.5 shows as -/- instead of a
        // number.
        m_runtime->setPropertyValid("Supply", false);
        m_runtime->setSupply(25.5);
        QCOMPARE(table()->item(1, 2)->text(), QString("-/-"));
    }

    // Outside its limits a runtime value is tinted at once; inside again the
    // table's own background shows. Setup values are never tinted.
    void outOfLimitTint()
    {
        // The tint is the invalid-value yellow at half opacity, alpha 128 out of 255.
        QColor tint = CustomColorDefinitions::Invalid_Value_Yellow;
        tint.setAlpha(128);
        // Row 1 is Supply; at 24.0 its cell has the default empty brush.
        QCOMPARE(background(1), QBrush());
        m_runtime->receive("Supply", 30.0);
        QCOMPARE(background(1).color(), tint);
        QCOMPARE(background(1).style(), Qt::SolidPattern);
        QCOMPARE(background(0), QBrush());
        WidgetTest::grabTo(m_screen.get(), "information_table_tinted");
        m_runtime->receive("Supply", 24.0);
        QCOMPARE(background(1), QBrush());
        WidgetTest::grabTo(m_screen.get(), "information_table");
    }

    // A hidden list costs nothing and shows the current texts when shown again.
    void hiddenListCatchesUpOnShow()
    {
        m_list->hide();
        m_setup->setDepth(33.0);
        m_runtime->receive("Supply", 30.0);
        QCOMPARE(table()->item(0, 2)->text(), QString("10.0 m"));
        // Showing the list again refreshes both the Depth text and the Supply tint from the
        // current values.
        m_list->show();
        QCOMPARE(table()->item(0, 2)->text(), QString("33.0 m"));
        QCOMPARE(background(1).style(), Qt::SolidPattern);
        // Shown twice: still one connection.
        m_list->hide();
        m_list->show();
        m_list->show();
        m_setup->setDepth(34.0);
        QCOMPARE(table()->item(0, 2)->text(), QString("34.0 m"));
    }

    void themeRecoloursEveryCell()
    {
        // A second list that stays hidden and holds only Depth shows that a theme change also
        // reaches lists that are not on screen.
        auto* hidden = new InformationWidget(m_screen.get());
        hidden->hide();
        hidden->addProperty(m_depth.get());
        ThemeColorSingleton::instance()->setColorEnum(Bright_Yellow);
        const QColor yellow = CustomColorDefinitions::Bright_Yellow;
        // Rows 0 to 2 of the main list: both the name column and the value column take the new
        // theme colour.
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(table()->item(row, 0)->foreground().color(), yellow);
            QCOMPARE(table()->item(row, 2)->foreground().color(), yellow);
        }
        QCOMPARE(hidden->table()->item(0, 2)->foreground().color(), yellow);
    }

    void scalesWithItsSize_data()
    {
        // The font and row height follow the height ratio: at half height 19 becomes 9 and 28
        // becomes 14, and at double size they become 38 and 56; the spacer column stays 24 at half
        // height but doubles to 48.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("spacer");
        QTest::newRow("base size") << QSize(400, 280) << 19 << 28 << 24;
        QTest::newRow("half the height") << QSize(400, 140) << 9 << 14 << 24;
        QTest::newRow("double") << QSize(800, 560) << 38 << 56 << 48;
    }
    void scalesWithItsSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, font);
        QFETCH(int, row);
        QFETCH(int, spacer);
        m_list->resize(size);
        // At every size the table fills the whole list.
        QCOMPARE(table()->size(), size);
        QCOMPARE(table()->font().pixelSize(), font);
        QCOMPARE(table()->font().family(), QString("Bitstream Vera Sans Mono"));
        QCOMPARE(table()->verticalHeader()->defaultSectionSize(), row);
        QCOMPARE(table()->horizontalHeader()->defaultSectionSize(), spacer);
        QCOMPARE(table()->accessibleDescription(), QString("ExcludeFromCL"));
    }

    void removingARowMovesTheRestUp()
    {
        // Removing Supply from row 1 moves Label up from row 2 to row 1.
        m_list->removeProperty(QStringLiteral("Supply"));
        QCOMPARE(table()->rowCount(), 2);
        QVERIFY(!m_list->containsProperty("Supply"));
        QCOMPARE(table()->item(1, 0)->text(), m_label->getNameToDisplay());
        // A name that is not in the list is ignored and the rows stay as they are.
        m_list->removeProperty(QStringLiteral("Nothing"));
        // Supply changes while it is out of the list, then removeAllProperties empties the table.
        m_runtime->receive("Supply", 30.0);
        m_list->removeAllProperties();
        QCOMPARE(table()->rowCount(), 0);
        m_setup->setDepth(40.0);
        // Supply is added again and shows 30.0 V, the value received while it was out of the list,
        // so a row reads its value when it is added.
        m_list->addProperty(m_supply.get());
        QCOMPARE(table()->item(0, 2)->text(), QString("30.0 V"));
    }

    // The two unused members of the family: a model over a grid of infos
    // and titled sections of table views.
    void gridModelAndSections()
    {
        // Infos and names are given as matching 2x2 grids; each info gets a name column and a
        // value column, so there are 4 columns, (0,2) is Supply's name and (0,3) its value.
        InformationTableModel model({ { m_depth.get(), m_supply.get() }, { nullptr, m_label.get() } },
                                    { { "Depth", "Supply" }, { "None", "Label" } });
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString("Supply"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QString("24.0 V"));
        // The null info at grid position (1,0) leaves its value cell at (1,1) without data, even
        // though a name is given for it.
        QVERIFY(!model.data(model.index(1, 1)).isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A runtime change emits dataChanged for Supply's value cell; the test requires at least
        // one emission, not an exact count.
        m_runtime->receive("Supply", 30.0);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 3));
        // At 30.0 Supply's value cell gets the foreground (140, 60, 0), while Depth's value cell
        // at (0,1) stays black.
        QCOMPARE(model.data(model.index(0, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(140, 60, 0));
        QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

        // Both sections share one model; each becomes a title with a table view under it.
        SectionedInformationWidget sections;
        sections.resize(300, 300);
        sections.addSection("First", &model);
        sections.addSection("Second", &model);
        const QList<QTableView*> views = sections.findChildren<QTableView*>();
        QCOMPARE(views.size(), 2);
        // The first view starts 25 px down, 300 wide and 56 high; the second starts 56 + 5 + 20 +
        // 5 below that, at y 111.
        QCOMPARE(views.at(0)->geometry(), QRect(0, 25, 300, 56));
        QCOMPARE(views.at(1)->y(), 25 + 56 + 5 + 20 + 5);
        // After removeAllSections no table view is left among the widget's children.
        sections.removeAllSections();
        QVERIFY(sections.findChildren<QTableView*>().isEmpty());
    }

private:
    QTableWidget* table() const { return m_list->table(); }
    // Column 2 is the value column, whose background carries the out-of-limit tint.
    QBrush background(int row) const { return table()->item(row, 2)->background(); }

    std::unique_ptr<BindingSetup> m_setup;
    std::unique_ptr<BindingRuntime> m_runtime;
    std::unique_ptr<ValuePropertyInfo> m_depth;
    std::unique_ptr<ValuePropertyInfo> m_label;
    std::unique_ptr<RuntimePropertyInfo> m_supply;
    std::unique_ptr<TestMainScreen> m_screen;
    // A raw pointer, because m_screen owns the list as its Qt parent.
    InformationWidget* m_list = nullptr;
};

ES_TEST_DISPLAY(InformationWidgetTest)
#include "informationwidgettest.moc"
