/*
 * Checks the echosounder colour tables by sampling single entries of each 256-entry table,
 * including the printing table and the inactive entry 255. It also checks how a palette index
 * outside the four palettes is looked up, and tests the stop interpolation of a small ColorTable
 * directly. Each test builds its own EchoSounderColorTables, so no state is shared between rows.
 */
#include "echogram/echosoundercolortables.h"
#include "testregistry.h"

#include <QTest>

namespace
{
QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}
} // namespace

class ColorTablesTest : public QObject
{
    Q_OBJECT
private slots:
    void entries_data()
    {
        QTest::addColumn<int>("palette"); // -1 = printing
        QTest::addColumn<int>("entry");
        // The colour travels as a uint so it fits a plain data column; it is turned back into a
        // QRgb before comparing.
        QTest::addColumn<uint>("colour");
        QTest::newRow("brown first") << 0 << 0 << uint(rgb(40, 120, 252));
        QTest::newRow("brown inactive") << 0 << 255 << uint(rgb(41, 110, 253));
        QTest::newRow("brown loses a unit between equal stops") << 0 << 27 << uint(rgb(39, 119, 251));
        QTest::newRow("printing white head") << -1 << 0 << uint(rgb(255, 255, 255));
        QTest::newRow("printing last white") << -1 << 31 << uint(rgb(255, 255, 255));
        QTest::newRow("printing first blend") << -1 << 32 << uint(rgb(253, 253, 253));
        QTest::newRow("printing inactive") << -1 << 255 << uint(rgb(255, 255, 255));
        QTest::newRow("orange below last stop") << 1 << 212 << uint(rgb(253, 127, 0));
        QTest::newRow("orange at last stop") << 1 << 213 << uint(rgb(255, 128, 0));
        QTest::newRow("orange above last stop") << 1 << 254 << uint(rgb(255, 128, 0));
        QTest::newRow("orange inactive") << 1 << 255 << uint(rgb(25, 25, 25));
        QTest::newRow("yellow top") << 2 << 254 << uint(rgb(207, 239, 24));
        QTest::newRow("grey black head") << 3 << 0 << uint(rgb(0, 0, 0));
    }
    void entries()
    {
        QFETCH(int, palette);
        QFETCH(int, entry);
        QFETCH(uint, colour);
        const EchoSounderColorTables tables;
        // A negative palette selects the printing table; every other value, valid or not, goes
        // through getColorTable.
        const QVector<QRgb> table = palette < 0 ? tables.getPrintingColorTable() : tables.getColorTable(palette);
        QCOMPARE(table.size(), 256);
        // QColor built from a QRgb ignores the alpha byte, so opacity is checked separately on the
        // next line.
        QCOMPARE(QColor(table.at(entry)), QColor(QRgb(colour)));
        QCOMPARE(qAlpha(table.at(entry)), 255);
    }

    void indexOutsideGivesFirstPalette()
    {
        const EchoSounderColorTables tables;
        QCOMPARE(tables.count(), 4);
        // Indices 7 and -1 both fall back to palette 0 rather than failing.
        QCOMPARE(tables.getColorTable(7), tables.getColorTable(0));
        QCOMPARE(tables.getColorTable(-1), tables.getColorTable(0));
        // Inactive colour 4 gives palette 0's inactive colour, the same one the "brown inactive"
        // row reads at entry 255.
        QCOMPARE(tables.getInactiveColor(4), QColor(41, 110, 253));
        QCOMPARE(tables.getInactiveColor(3), QColor(25, 25, 25));
        QCOMPARE(tables.getPrintingInactiveColor(), QColor(255, 255, 255));
    }

    void interpolation()
    {
        const ColorTable table { QColor(0, 0, 0), QColor(200, 100, 50) };
        // At 0.25 the result is half of the second colour, and at 0.9 it is the full second
        // colour; inputs above 1 or below 0 give the first stop's colour, not the nearest end.
        QCOMPARE(table.interpolate(0.25), QColor(100, 50, 25));
        QCOMPARE(table.interpolate(0.9), QColor(200, 100, 50)); // above the last stop
        QCOMPARE(table.interpolate(1.5), QColor(0, 0, 0)); // outside: the stop at 0
        QCOMPARE(table.interpolate(-0.1), QColor(0, 0, 0));
        // A ColorTable with no stops expands to 256 opaque black entries.
        QCOMPARE(ColorTable().complete_color_map(), QVector<QRgb>(256, qRgb(0, 0, 0)));
    }
};

ES_TEST(ColorTablesTest)
#include "colortablestest.moc"
