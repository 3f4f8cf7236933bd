/*
 * Covers OutlinedTextLabel's split of text into plain and italic runs, its text path, colours and
 * sizing, and DisplayButton's click on release. It also checks PixmapComparisonWidget's titles and
 * the text shown for a missing picture, and UnitButtonMoveFilter, which holds a button in place.
 * The display tile test also lays several of these widgets out on one TestMainScreen and grabs a
 * picture of it.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "widgets/displaybutton.h"
#include "widgets/outlinedtextlabel.h"
#include "widgets/pixmapcomparisonwidget.h"
#include "widgets/unitbuttonmovefilter.h"

#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The outlined depth text, the display tile and the two unused helpers.
class SmallWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void italicRuns_data()
    {
        // Only <i> and </i> are read as markup: the tags are dropped from text(), each change of
        // style starts a new run, an unclosed tag runs to the end, and an empty text gives no
        // runs.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QList<bool>>("italic");
        QTest::newRow("number and unit") << "12.5<i> m</i>" << "12.5 m" << QStringList({ "12.5", " m" })
                                         << QList<bool>({ false, true });
        QTest::newRow("plain") << "12.5 m" << "12.5 m" << QStringList({ "12.5 m" }) << QList<bool>({ false });
        QTest::newRow("italic first") << "<i>ab</i>cd<i>e</i>" << "abcde" << QStringList({ "ab", "cd", "e" })
                                      << QList<bool>({ true, false, true });
        QTest::newRow("unclosed tag") << "1<i>m" << "1m" << QStringList({ "1", "m" }) << QList<bool>({ false, true });
        QTest::newRow("empty") << "" << "" << QStringList() << QList<bool>();
    }
    void italicRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, runs);
        QFETCH(QList<bool>, italic);
        OutlinedTextLabel label;
        label.setText(text);
        QCOMPARE(label.text(), shown);
        QCOMPARE(label.runs(), runs);
        QCOMPARE(label.runItalic(), italic);
    }

    // The unit follows the number on one baseline; the size follows the
    // sizing text, kept when an empty text is given.
    void drawingAndSizing()
    {
        OutlinedTextLabel label;
        QFont font;
        font.setPixelSize(60);
        label.setFont(font);
        label.resize(300, 100);
        label.setText("12.5<i> m</i>");
        QSignalSpy adjusted(&label, &OutlinedTextLabel::sizeAdjusted);
        // Sized for "88.8 m" at 60 px, the label grows past 100x40 and sizeAdjusted fires once.
        label.adjustSizeToFitText("88.8 m");
        QCOMPARE(adjusted.count(), 1);
        const QSize first = label.size();
        QVERIFY(first.width() > 100 && first.height() > 40);
        label.adjustSizeToFitText(QString());
        QCOMPARE(label.size(), first);

        OutlinedTextLabel number;
        number.setFont(font);
        number.resize(300, 100);
        number.setText("12.5");
        // label is resized back to 300x100 so both paths are built at the same size; its italic
        // unit then reaches more than 20 px past the number's right edge, from the same left edge.
        label.resize(300, 100);
        const QRectF whole = label.textPath().boundingRect();
        const QRectF numberOnly = number.textPath().boundingRect();
        QVERIFY(whole.right() > numberOnly.right() + 20);
        QCOMPARE(whole.left(), numberOnly.left());

        label.setTextColor(QColor(82, 255, 96));
        label.setOutlineColor(Qt::black);
        QCOMPARE(label.strokeColor(), QColor(Qt::black));
        // With an outline width of 0 the stroke takes the text colour instead of black.
        label.setOutlineWidth(0);
        QCOMPARE(label.strokeColor(), QColor(82, 255, 96));
    }

    void displayTileClicksOnRelease()
    {
        TestMainScreen screen;
        // The size passed in becomes both the size and the base size of the tile.
        DisplayButton tile(&screen, QSize(240, 160));
        QCOMPARE(tile.size(), QSize(240, 160));
        QCOMPARE(tile.baseSize(), QSize(240, 160));
        QCOMPARE(tile.caption(), QStringLiteral("CU-R210"));
        tile.move(40, 40);
        QSignalSpy clicked(&tile, &DisplayButton::clicked);
        QTest::mousePress(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(clicked.count(), 0);
        // The release at x 400 lies outside the 240-wide tile but still counts as a click, and the
        // press alone gives none.
        QTest::mouseRelease(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
        QCOMPARE(clicked.count(), 1);
        tile.changeSelected();
        QVERIFY(tile.isSelected());

        DisplayButton other(&screen, QSize(240, 160));
        other.move(320, 40);
        PixmapComparisonWidget pictures(&screen);
        pictures.move(40, 260);
        pictures.setTitleLeft("Before");
        pictures.setTitleRight("After");
        pictures.setPixmapLeft(tile.grab());
        QCOMPARE(pictures.findChild<QLabel*>("lbl_title_right")->text(), QStringLiteral("After"));
        QVERIFY(!pictures.findChild<QLabel*>("lbl_pixmap_left")->pixmap(Qt::ReturnByValue).isNull());
        // No right picture was set, so its label shows NOT AVAILABLE.
        QCOMPARE(pictures.findChild<QLabel*>("lbl_pixmap_right")->text(), QStringLiteral("NOT AVAILABLE"));

        OutlinedTextLabel depth(&screen);
        QFont font;
        font.setPixelSize(60);
        depth.setFont(font);
        depth.setTextColor(QColor(82, 255, 96));
        depth.setOutlineColor(Qt::black);
        depth.setBackgroundColor(QColor(0, 0, 0, 128));
        depth.setText("12.5<i> m</i>");
        depth.adjustSizeToFitText("888.8 m");
        depth.move(560, 300);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        WidgetTest::grabTo(&screen, "small_widgets");
    }

    void unitButtonKeepsItsScaledPlace()
    {
        QWidget parent;
        QPushButton button(&parent);
        button.move(100, 50);
        bool infoVisible = true;
        // While info is visible the filter undoes outside moves and keeps (100, 50); when it is
        // hidden the filter adds 30 to x, so a move to (7, 7) ends at (130, 50).
        UnitButtonMoveFilter filter(&button, 30);
        filter.setInfoVisibleQuery([&] { return infoVisible; });
        button.installEventFilter(&filter);
        parent.show();
        button.move(5, 5);
        QCOMPARE(button.pos(), QPoint(100, 50));
        infoVisible = false;
        button.move(7, 7);
        QCOMPARE(button.pos(), QPoint(130, 50));
    }
};

ES_TEST_DISPLAY(SmallWidgetsTest)
#include "smallwidgetstest.moc"
