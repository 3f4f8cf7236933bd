/*
 * Table-driven check of NmeaLineCutter. Each row feeds its chunks in order to one cutter, then
 * compares the lines handed out and what the cutter still holds. The rows cover where a sentence
 * starts, where it ends, and when held bytes are given up.
 */
#include "hardware/nmealinecutter.h"
#include "testregistry.h"

#include <QTest>

// Cutting sentences out of the chunks a serial line delivers.
class NmeaLineCutterTest : public QObject
{
    Q_OBJECT
private slots:
    void cutting_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("pending");
        QTest::newRow("a sentence keeps its line end")
            << QList<QByteArray>{"$GPDPT,1.0,0.0*00\r\n"} << QStringList{"$GPDPT,1.0,0.0*00\r\n"} << QString();
        QTest::newRow("stray prefix, line end in the second chunk")
            << QList<QByteArray>{"xy$GPDPT,1.0", ",0.0*00\r\n"} << QStringList{"$GPDPT,1.0,0.0*00\r\n"} << QString();
        QTest::newRow("a broken start is dropped up to the last $")
            << QList<QByteArray>{"$GPD$SD$GPDPT,1.0*00\r\n"} << QStringList{"$GPDPT,1.0*00\r\n"} << QString();
        // The explicit length keeps the zero byte, which a plain literal would stop at. The bytes
        // after it in that chunk are lost, and the held "$SD" joins the next chunk to make
        // $SDBT*11.
        QTest::newRow("a zero byte ends the chunk")
            << QList<QByteArray>{QByteArray("$GPDPT,1*00\r\n$SD\0DBT*00\r\n", 26), "BT*11\r\n"}
            << QStringList{"$GPDPT,1*00\r\n", "$SDBT*11\r\n"} << QString();
        QTest::newRow("text without $ or ! is dropped")
            << QList<QByteArray>{"hello world\r\n", "more"} << QStringList() << QString();
        QTest::newRow("an encapsulated sentence starts at its !")
            << QList<QByteArray>{"ab!AIVDM,1,1,,A,13aG,0*00\r\n"} << QStringList{"!AIVDM,1,1,,A,13aG,0*00\r\n"}
            << QString();
        QTest::newRow("a $ after the ! wins")
            << QList<QByteArray>{"!AIV$GPDPT*00\r\n"} << QStringList{"$GPDPT*00\r\n"} << QString();
        // Both \r\n and a bare \n end a line; "$C" has no end yet and stays pending.
        QTest::newRow("several lines in one chunk, the rest kept")
            << QList<QByteArray>{"$A*00\r\n$B*00\n$C"} << QStringList{"$A*00\r\n", "$B*00\n"} << "$C";
        // 82 characters, the $ included, are still held. The next row reaches 83 with its second
        // chunk, and everything held is dropped without a line.
        QTest::newRow("a partial sentence of 82 characters is kept")
            << QList<QByteArray>{'$' + QByteArray(81, 'x')} << QStringList() << '$' + QString(81, 'x');
        QTest::newRow("a partial sentence of 83 characters is dropped")
            << QList<QByteArray>{'$' + QByteArray(80, 'x'), "yy"} << QStringList() << QString();
        // A line end with no sentence start yields nothing.
        QTest::newRow("a line end alone") << QList<QByteArray>{"\r\n"} << QStringList() << QString();
        // The byte 0xB0 comes out as the single character its Latin-1 decoding gives.
        QTest::newRow("Latin-1 text passes") << QList<QByteArray>{"$PZRWTXT,\xb0" "C*00\r\n"}
                                             << QStringList{QString::fromLatin1("$PZRWTXT,\xb0" "C*00\r\n")} << QString();
    }

    void cutting()
    {
        QFETCH(QList<QByteArray>, chunks);
        NmeaLineCutter cutter;
        QStringList lines;
        // All chunks go through one cutter, so a sentence may span chunks, and pending shows only
        // what is left after the last chunk.
        for (const QByteArray& chunk : chunks)
            lines += cutter.cut(chunk);
        QTEST(lines, "lines");
        QTEST(cutter.pending(), "pending");
    }
};

ES_TEST(NmeaLineCutterTest)

#include "nmealinecuttertest.moc"
