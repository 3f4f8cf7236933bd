/*
 * Drives the history table model on its own and inside the history screen, checking what it shows
 * for logged depth points. ESHistoryModel is fed straight through addRow, through the sampling
 * entry points, or by attaching a HistoryLogger whose fill, rebuild and mark signals it follows.
 * ESHistoryScreen wraps that model in a filter proxy driven by a local setting and shows it on a
 * page beside a graph. The depth scale and the mark-type setting are process-wide, so tests that
 * change them set them back, and init puts the scale to metres before every test.
 */
#include "historyfixture.h"
#include "testregistry.h"
#include "../widgets/testmainscreen.h"

#include "binding/setuppropertyinfo.h"
#include "screens/setupscreens.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/setuptree.h"
#include "setup/eshistoryfilterproxymodel.h"
#include "setup/eshistorymodel.h"
#include "setup/eshistoryscreen.h"
#include "setup/eshistorywidget.h"

#include <QBrush>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// Shortcut to the local settings held by the ESDataClass singleton; values set through it outlive
// a test, which is why callers restore them.
ESOtherLocalSettings* otherLocal()
{
    return ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
}

// Collects the display text of one column, top row first; an empty model gives an empty list, so
// comparing against it also checks the row count.
QStringList column(const QAbstractItemModel& model, int col)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, col).data().toString());
    return texts;
}

// Reads the colour of column 0's background brush for a row. A row with no brush gives an invalid
// variant whose QBrush is Qt's default brush, which is black, so callers treat black as no colour.
QColor background(const QAbstractItemModel& model, int row)
{
    return model.index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
}

} // namespace

// The history table: sampling of the points, the row limit, the row texts
// and colours, the mark-type filter, and the page that shows them.
class HistoryTableTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function; scale 0 gives metre texts such as "12.3 m",
    // which the expectations below assume.
    void init()
    {
        SetupTree::options()->setScalesDepth(0);
    }

    // Five plain points 10 s apart give no row; the sixth, at 50 s, gives the first row, and that
    // row shows the sixth point's own time, 14:20:50.
    void everySixthPlainPointBecomesARow()
    {
        ESHistoryModel model(0);
        const QDateTime t = HistoryFixture::start();
        for (int i = 0; i < 5; ++i)
            model.addRow_FromHistoryPoint(HistoryFixture::point(t.addSecs(10 * i), 20.0f));
        QCOMPARE(model.rowCount(), 0);
        model.addRow_FromHistoryPoint(HistoryFixture::point(t.addSecs(50), 21.0f));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("12/Dec/2026     14:20:50"));
        // A mark is never skipped and does not count toward the sampling.
        model.addRow_FromMarkPoint(HistoryFixture::point(t.addSecs(55), 21.0f, QStringLiteral("Manual mark")));
        QCOMPARE(model.rowCount(), 2);
        // A point joining after a pause brings its gap into the count.
        model.addRow_FromHistoryPoint(HistoryFixture::point(t.addSecs(600), 22.0f, QString(), 5));
        // With only one plain point since the sampled row at 50 s, this row at 600 s comes from
        // the gap of 5 passed with the point.
        QCOMPARE(model.rowCount(), 3);
    }

    // Attaching a logger fills the model in one pass bracketed by exactly one aboutToInitialize
    // and one finishedInitialization. A day of points yields kDayPoints / 6 plain rows plus every
    // mark that fill reports, and the plain rows are exactly the ones with an empty message
    // column.
    void aDayOfHistoryGivesOneRowAMinuteAndEveryMark()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        const int marks = HistoryFixture::fill(logger, HistoryLogger::kDayPoints, 60);
        ESHistoryModel model(0);
        QSignalSpy before(&model, &ESHistoryModel::aboutToInitialize);
        QSignalSpy after(&model, &ESHistoryModel::finishedInitialization);
        model.setHistoryLogger(&logger);
        QCOMPARE(before.count(), 1);
        QCOMPARE(after.count(), 1);
        QCOMPARE(model.plainRowCount(), HistoryLogger::kDayPoints / 6);
        QCOMPARE(model.rowCount(), HistoryLogger::kDayPoints / 6 + marks);
        QCOMPARE(column(model, 2).count(QString()), HistoryLogger::kDayPoints / 6);
        // A rebuild of the whole history replaces the rows.
        emit logger.completeHistoryChanged();
        // The same count after the rebuild shows the old rows were replaced rather than added to.
        QCOMPARE(model.rowCount(), HistoryLogger::kDayPoints / 6 + marks);
        // A mark of the display arrives on its own.
        logger.addMarkData(HistoryFixture::point(HistoryFixture::start().addDays(1), 30.0f, QStringLiteral("Manual")));
        // A mark added to the logger afterwards arrives as the last row with its own message,
        // without a rebuild.
        QCOMPARE(model.rowCount(), HistoryLogger::kDayPoints / 6 + marks + 1);
        QCOMPARE(model.index(model.rowCount() - 1, 2).data().toString(), QStringLiteral("Manual"));
    }

    // Rows start as [Alarm mark, plain 1, Manual mark, plain 2 .. plain N] with N = PlainRowLimit.
    // One more plain row pushes out plain 1 together with the Alarm mark ahead of it in a single
    // rowsRemoved, leaving N plain rows with the Manual mark now on top.
    void theOldestPlainRowLeavesWithTheMarksBeforeIt()
    {
        ESHistoryModel model(0);
        const QDateTime t = HistoryFixture::start();
        model.addRow(t, 10.0f, QStringLiteral("Alarm Shallow"));
        for (int i = 0; i < ESHistoryModel::PlainRowLimit; ++i) {
            model.addRow(t.addSecs(60 * (i + 1)), 10.0f, QString());
            if (i == 0)
                model.addRow(t.addSecs(90), 10.0f, QStringLiteral("Manual"));
        }
        QCOMPARE(model.plainRowCount(), ESHistoryModel::PlainRowLimit);
        QCOMPARE(model.rowCount(), ESHistoryModel::PlainRowLimit + 2);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.addRow(t.addSecs(60 * 2000), 10.0f, QString());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.plainRowCount(), ESHistoryModel::PlainRowLimit);
        // The first mark and the oldest plain row are gone; the mark after
        // it now leads.
        QCOMPARE(model.rowCount(), ESHistoryModel::PlainRowLimit + 1);
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Manual"));
        // clearAllData resets both the rows and the plain-row tally.
        model.clearAllData();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.plainRowCount(), 0);
    }

    // Depths show one decimal and the unit, so 12.34 gives "12.3 m"; 0, exactly 0.1 and
    // kHistoryInvalidValue all show "-". Alarm and ALR messages are red, Warn, Reboot and a
    // Warning inside the text are orange, an invalid depth without alarm is pale yellow, and an
    // alarm keeps red even over an invalid depth. "AlarmMark//WarningShallow_Water" begins with
    // Alarm yet expects orange, and lower-case "alarm" gets no colour, so matching is
    // case-sensitive.
    void rowTextsAndColours_data()
    {
        QTest::addColumn<float>("depth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("depthText");
        QTest::addColumn<QColor>("colour");
        const QColor none(Qt::black);
        const QColor red(255, 0, 0, 90);
        const QColor orange(255, 128, 0, 75);
        const QColor pale(255, 255, 102, 35);
        QTest::newRow("plain") << 12.34f << QString() << "12.3 m" << none;
        QTest::newRow("alarm") << 12.0f << "Alarm Shallow" << "12.0 m" << red;
        QTest::newRow("alr") << 12.0f << "ALR 3031 Alr" << "12.0 m" << red;
        QTest::newRow("warn") << 12.0f << "Warn Deep" << "12.0 m" << orange;
        QTest::newRow("warning alert") << 12.0f << "AlarmMark//WarningShallow_Water" << "12.0 m" << orange;
        QTest::newRow("reboot") << 12.0f << "Reboot" << "12.0 m" << orange;
        QTest::newRow("alarm over invalid depth") << 0.0f << "Alarm" << "-" << red;
        QTest::newRow("exactly 0.1") << 0.1f << QString() << "-" << pale;
        QTest::newRow("invalid") << kHistoryInvalidValue << "Manual" << "-" << pale;
        QTest::newRow("case matters") << 5.0f << "alarm" << "5.0 m" << none;
    }
    void rowTextsAndColours()
    {
        QFETCH(float, depth);
        QFETCH(QString, message);
        QFETCH(QString, depthText);
        QFETCH(QColor, colour);
        ESHistoryModel model(0);
        // A UTC time two seconds before midnight must keep its own day in the text; date and time
        // are separated by five spaces.
        model.addRow(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 58), Qt::UTC), depth, message);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("05/Mar/2026     23:59:58"));
        QCOMPARE(model.index(0, 1).data().toString(), depthText);
        QCOMPARE(model.index(0, 2).data().toString(), message);
        const QVariant brush = model.index(0, 1).data(Qt::BackgroundRole);
        // Black stands for no colour: then column 1 must carry no background at all.
        if (colour == QColor(Qt::black))
            QVERIFY(!brush.isValid());
        else
            QCOMPARE(background(model, 0), colour);
        // Rows give no tooltip.
        QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
    }

    // Three columns with fixed titles; there is no vertical header text and nothing past column 2.
    void headersAndTimeInUtc()
    {
        ESHistoryModel model(0);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time (UTC)"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Depth"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Message"));
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        // A time kept with a zone offset is shown as UTC.
        model.addRow(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 7200), 3.0f, QString());
        // An offset of 7200 s is two hours ahead of UTC, so 03:04:05 there is 01:04:05 UTC.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("02/Jan/2026     01:04:05"));
    }

    // Twelve logged points give two rows (12 / 6). Switching to scale 1 changes only rows added
    // afterwards: 100 m shows as 328.1 ft (100 × 3.2808, one decimal), while the first row keeps
    // its metre text until initializeData rebuilds every row.
    void aUnitChangeReachesNewRowsAndRebuilds()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        HistoryFixture::fill(logger, 12);
        ESHistoryModel model(0);
        model.setHistoryLogger(&logger);
        QCOMPARE(model.rowCount(), 2);
        const QString metres = model.index(0, 1).data().toString();
        QVERIFY(metres.endsWith(QStringLiteral(" m")));
        SetupTree::options()->setScalesDepth(1);
        // Added with the start time yet shown as row 2, so addRow appends in call order rather
        // than sorting by time.
        model.addRow(HistoryFixture::start(), 100.0f, QStringLiteral("Manual"));
        QCOMPARE(model.index(0, 1).data().toString(), metres);
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("328.1 ft"));
        model.initializeData();
        QVERIFY(model.index(0, 1).data().toString().endsWith(QStringLiteral(" ft")));
        // Restores metres so the scale does not carry into later tests.
        SetupTree::options()->setScalesDepth(0);
    }

    // The time is looked up in the time of day after the date, literally.
    void findsTheRowOfATimeOfDay_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("row");
        // A dash in the search is taken like a colon, so "14-25" finds the same row as "14:25".
        QTest::newRow("minute") << "14:25" << 2;
        QTest::newRow("dashes") << "14-25" << 2;
        QTest::newRow("hour only by fallback") << "15:59" << 3;
        QTest::newRow("absent hour") << "09:00" << -1;
        QTest::newRow("pattern characters are text") << "1.:2." << -1;
        QTest::newRow("broken pattern") << "((" << -1;
    }
    void findsTheRowOfATimeOfDay()
    {
        QFETCH(QString, time);
        QFETCH(int, row);
        ESHistoryModel model(0);
        const QDateTime t = HistoryFixture::start();
        // Rows sit 7 s past minutes 0, 3, 5, 40, 60 and 61 of the fixture start, 14:20:00 as the
        // first test shows: 14:20:07, 14:23:07, 14:25:07, 15:00:07, 15:20:07, 15:21:07. "15:59"
        // matches no minute and falls back to the first row of hour 15, row 3; "09:00" has no such
        // hour. As wildcards the dots in "1.:2." would match 14:25, so -1 shows they are literal,
        // and "((" finds nothing.
        for (int minutes : {0, 3, 5, 40, 60, 61})
            model.addRow(t.addSecs(60 * minutes + 7), 10.0f, QString());
        const QModelIndex found = model.getIndexAtTime(time);
        // No match is mapped to -1 for the comparison; a match is in column 0.
        QCOMPARE(found.isValid() ? found.row() : -1, row);
        if (found.isValid())
            QCOMPARE(found.column(), 0);
    }

    // Each mark type keeps a fixed subset of the seven messages in source order: 0 keeps Alarm,
    // Manual and Reboot; 1 keeps Range, the empty message of a plain row and Range auto; 2 keeps
    // only auto; 3 and an unknown value such as 7 keep everything.
    void filterByMarkType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Alarm", "Range", "auto", "Manual", "", "Reboot", "Range auto"};
        QTest::newRow("alarms and manual") << 0 << QStringList{"Alarm", "Manual", "Reboot"};
        QTest::newRow("basic") << 1 << QStringList{"Range", "", "Range auto"};
        QTest::newRow("other") << 2 << QStringList{"auto"};
        QTest::newRow("all") << 3 << all;
        QTest::newRow("unknown is all") << 7 << all;
    }
    void filterByMarkType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, shown);
        TestMainScreen window;
        auto* screen = new ESHistoryScreen(&window);
        ESHistoryModel* model = screen->tableModel();
        for (const char* message : {"Alarm", "Range", "auto", "Manual", "", "Reboot", "Range auto"})
            model->addRow(HistoryFixture::start(), 10.0f, QLatin1String(message));
        QCOMPARE(screen->filterModel()->rowCount(), 7);
        // Changing the setting re-filters the proxy at once; it is set back to 0 afterwards
        // because the setting is shared.
        otherLocal()->setMarkTypeToShowOnHistoryScreen(type);
        QCOMPARE(column(*screen->filterModel(), 2), shown);
        otherLocal()->setMarkTypeToShowOnHistoryScreen(0);
    }

    // 600 points give 100 rows after sampling. setHistoryLoggers(nullptr) empties the table so the
    // logger can be attached by hand; during a rebuild the proxy must not be sourced from the
    // table model, and afterwards it is reconnected with all rows back.
    void theTableLetsGoOfTheModelWhileItRebuilds()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        HistoryFixture::fill(logger, 600);
        TestMainScreen window;
        auto* screen = new ESHistoryScreen(&window);
        screen->setHistoryLoggers(nullptr);
        QCOMPARE(screen->filterModel()->rowCount(), 0);
        screen->tableModel()->setHistoryLogger(&logger);
        QCOMPARE(screen->filterModel()->rowCount(), 100);
        // Starts at -1 so a handler that never ran fails the check, apart from 0 (detached) and 1
        // (still attached).
        int rowsSeenDuringRebuild = -1;
        connect(screen->tableModel(), &ESHistoryModel::aboutToInitialize, this, [&] {
            rowsSeenDuringRebuild = screen->filterModel()->sourceModel() == screen->tableModel() ? 1 : 0;
        });
        emit logger.completeHistoryChanged();
        QCOMPARE(rowsSeenDuringRebuild, 0);
        QCOMPARE(screen->filterModel()->sourceModel(), screen->tableModel());
        QCOMPARE(screen->filterModel()->rowCount(), 100);
        // Another channel's rebuild leaves the table alone.
        screen->setModelEnabled(1, false);
        QCOMPARE(screen->filterModel()->rowCount(), 100);
        // The second channel shows its own (empty) graph; the table stays on channel 1.
        otherLocal()->setHistoryShowChannel(1);
        QCOMPARE(screen->shownChannel(), 1);
        QCOMPARE(screen->findChild<QStackedWidget*>("channels_graph_stack")->currentIndex(), 1);
        QCOMPARE(screen->filterModel()->rowCount(), 100);
        // Restores channel 0 for later tests.
        otherLocal()->setHistoryShowChannel(0);
    }

    // Builds the real page with a day of points and every mark type shown, checks the table's
    // fixed geometry and behaviour, switches between the graph and table pages by touch, and saves
    // a screenshot of each.
    void thePageOfTheTable()
    {
        HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
        HistoryFixture::fill(logger, HistoryLogger::kDayPoints, 30);
        TestMainScreen window;
        auto* screen = new ESHistoryScreen(&window);
        screen->move(0, 32);
        QCOMPARE(SetupScreens::setButtonPointersForSetupPropertyInfos(screen), 5);
        otherLocal()->setMarkTypeToShowOnHistoryScreen(3);
        screen->setHistoryLoggers(nullptr);
        screen->tableModel()->setHistoryLogger(&logger);
        screen->graph(0)->setHistoryLogger(&logger);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Sizes at the design size: 40/20/40 % of the width less 28, 16 rows.
        QTableView* table = screen->tableView();
        // 168 + 84 + 168 = 420, the 40/20/40 split, so the width the split is taken from is 448
        // less 28.
        QCOMPARE(table->columnWidth(0), 168);
        QCOMPARE(table->columnWidth(1), 84);
        QCOMPARE(table->columnWidth(2), 168);
        // Rows are 22 px and the header 24 px; with the row header hidden, no edit triggers and no
        // selection, the table only displays.
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 22);
        QCOMPARE(table->horizontalHeader()->height(), 24);
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        // Only four rows of the panel can be reached.
        QCOMPARE(screen->findChild<QWidget*>("scrollAreaWidgetContents_5")->height(), 4 * 64);

        WidgetTest::grabTo(&window, QStringLiteral("history_graph_page"));
        // Touching the table button flips the stacked widget to page 1; once pending events have
        // run, the view sits at the bottom of its scroll range, where rows added last appear.
        WidgetTest::touch(screen->findChild<QPushButton*>("page_table_btn"));
        auto* stack = screen->findChild<QStackedWidget*>("es_history_stacked_widget");
        QCOMPARE(stack->currentIndex(), 1);
        QCoreApplication::processEvents();
        QScrollBar* bar = table->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        WidgetTest::grabTo(&window, QStringLiteral("history_table_page"));
        WidgetTest::touch(screen->findChild<QPushButton*>("page_graph_btn"));
        QCOMPARE(stack->currentIndex(), 0);
        // Restores the mark-type setting for later tests.
        otherLocal()->setMarkTypeToShowOnHistoryScreen(0);
    }

    // At the start only zoom in is enabled. Zooming in takes the span to 12 and enables zoom out
    // and move left; one step left sets the offset to 12, as far as it goes, so left disables and
    // right enables; right returns the offset to 0 and zoom out restores 24, where zoom out is
    // disabled again.
    void theGraphButtonsFollowTheGraph()
    {
        TestMainScreen window;
        auto* screen = new ESHistoryScreen(&window);
        auto* in = screen->findChild<QPushButton*>("zoom_in_btn");
        auto* out = screen->findChild<QPushButton*>("zoom_out_btn");
        auto* left = screen->findChild<QPushButton*>("move_left_btn");
        auto* right = screen->findChild<QPushButton*>("move_right_btn");
        window.show();
        // The arrow images must be present in the compiled-in resources.
        QVERIFY(QFile::exists(QStringLiteral(":/Resources/arrow_left.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/Resources/arrow_up_scrollbar.png")));
        QVERIFY(in->isEnabled());
        QVERIFY(!out->isEnabled());
        QVERIFY(!left->isEnabled());
        QVERIFY(!right->isEnabled());
        WidgetTest::touch(in);
        QCOMPARE(screen->graph(0)->span(), 12);
        QVERIFY(out->isEnabled());
        QVERIFY(left->isEnabled());
        WidgetTest::touch(left);
        QCOMPARE(screen->graph(0)->offset(), 12.0f);
        QVERIFY(!left->isEnabled());
        QVERIFY(right->isEnabled());
        WidgetTest::touch(right);
        QCOMPARE(screen->graph(0)->offset(), 0.0f);
        WidgetTest::touch(out);
        QCOMPARE(screen->graph(0)->span(), 24);
        QVERIFY(!out->isEnabled());
    }
};

ES_TEST_DISPLAY(HistoryTableTest)
#include "historytabletest.moc"
