/*
 * Pins the binary history file format: header bytes, point bytes, header checks and the file-name
 * suffix built from a header. Files are built and read back through HistoryTest helpers.
 * tokenBytes and headerBytes hand-build a header with any token and version, so each refusal by
 * the reader can be reached. A read yields an error code, the header and the points. The
 * short-file cases show that the reader keeps whole points and drops a partial one.
 */
#include "historytesthelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {
const QByteArray kInvalid = QByteArray::fromHex("c7efffffe0000000");

// Serializes the token the way QDataStream writes a QString with its default settings. The passing
// "current" row shows this matches the file's own token field.
QByteArray tokenBytes(const QString& token)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << token;
    return bytes;
}

// Writes the token and both version numbers, then fixed fields and two null date-times, so any
// token or version can be tried.
QByteArray headerBytes(const QString& token, int major, int minor)
{
    QByteArray bytes = tokenBytes(token);
    QDataStream stream(&bytes, QIODevice::Append);
    stream << qint32(major) << qint32(minor) << quint32(1) << quint32(0) << QDateTime() << QDateTime();
    return bytes;
}
}

// The binary history file: header, count and points, byte for byte.
class HistoryFileFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void headerLayout()
    {
        // The file for a header with no points is compared byte for byte, so any change in field
        // order or width fails here. Reading it back must return the same channel, ordinal and
        // start.
        HistoryFileHeader header(1, 42);
        header.setUtcDateTimes(QDateTime(QDate(2024, 1, 5), QTime(12, 30), Qt::UTC), QDateTime());
        const QByteArray bytes = HistoryTest::fileBytes(header, {});
        QByteArray expected = QByteArray::fromHex("0000002c");
        // UTF-16 in big-endian order.
        for (const char c : QByteArray("Korvane TKAx00 History"))
            expected += QByteArray(1, '\0') + c;
        expected += QByteArray::fromHex("00000003" "00000001" "00000001" "0000002a"
                                        "0000000000258a9b" "02aea540" "01"
                                        "8000000000000000" "ffffffff" "00"
                                        "00000000");
        QCOMPARE(bytes.toHex(), expected.toHex());

        const HistoryFile::Contents back = HistoryTest::readBytes(bytes);
        QCOMPARE(back.error, HistoryFileHeader_NoError);
        QCOMPARE(back.header.channelNumber(), 1u);
        QCOMPARE(back.header.ordinalNumber(), 42u);
        QCOMPARE(back.header.startDateTime(), header.startDateTime());
        QVERIFY(back.header.endDateTime().isNull());
    }

    void defaultHeaderCarriesCurrentToken()
    {
        const HistoryFile::Contents back = HistoryTest::readBytes(HistoryTest::fileBytes(HistoryFileHeader(), {}));
        QCOMPARE(back.header.token(), QString("Korvane TKAx00 History"));
        QCOMPARE(back.header.versionMajor(), 3);
        QCOMPARE(back.header.versionMinor(), 1);
        QCOMPARE(back.error, HistoryFileHeader_NoError);
    }

    void headerCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // Error codes 0 to 3 mean none, token, major and minor. Only major 3 with minor 1 passes,
        // and older and newer versions are both refused. The token comparison is case-sensitive,
        // and a bad token is reported ahead of a bad version.
        const QString token = HistoryFileHeader::CURRENT_TOKEN;
        QTest::newRow("current") << token << 3 << 1 << 0 << "None";
        QTest::newRow("letter case") << "korvane TKAx00 History" << 3 << 1 << 1 << "Wrong Token";
        QTest::newRow("older major") << token << 2 << 1 << 2 << "Wrong Major Version";
        QTest::newRow("newer major") << token << 4 << 0 << 2 << "Wrong Major Version";
        QTest::newRow("minor 0") << token << 3 << 0 << 3 << "Wrong Minor Version";
        QTest::newRow("newer minor") << token << 3 << 2 << 3 << "Wrong Minor Version";
        QTest::newRow("token and version") << "Other" << 2 << 0 << 1 << "Wrong Token";
    }
    void headerCheck()
    {
        QFETCH(QString, token);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, error);
        QFETCH(QString, text);
        // A refused header gives no points, whatever follows it.
        QByteArray bytes = headerBytes(token, major, minor);
        // Appends the tail of a valid two-point file, cut at the hand-built header's length. With
        // the current token this lands on the count, so a passing header reads two points.
        bytes += HistoryTest::fileBytes(HistoryFileHeader(), HistoryTest::steps(2)).mid(bytes.size());
        const HistoryFile::Contents back = HistoryTest::readBytes(bytes);
        QCOMPARE(int(back.error), error);
        QCOMPARE(HistoryFileHeader::errorString(back.error), text);
        QCOMPARE(back.points.size(), error == 0 ? 2 : 0);
    }

    void fileNameAddition_data()
    {
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("addition");
        // The ordinal is padded to five digits, but longer numbers are kept whole, and a null
        // start gives utcNA. A start of 23:30 one hour behind UTC becomes 00:30 UTC the next day,
        // rolling day, month and year over in the name.
        QTest::newRow("example") << 42 << QDateTime(QDate(2024, 1, 5), QTime(12, 30), Qt::UTC)
                                 << "_n00042_ch1_utc2024_Jan_05-12_30_00";
        QTest::newRow("long number") << 123456 << QDateTime() << "_n123456_ch1_utcNA";
        QTest::newRow("zero, no time") << 0 << QDateTime() << "_n00000_ch1_utcNA";
        QTest::newRow("local start in UTC")
            << 7 << QDateTime(QDate(2024, 12, 31), QTime(23, 30), Qt::OffsetFromUTC, -3600)
            << "_n00007_ch1_utc2025_Jan_01-00_30_00";
    }
    void fileNameAddition()
    {
        QFETCH(int, ordinal);
        QFETCH(QDateTime, start);
        QFETCH(QString, addition);
        HistoryFileHeader header(1, 0);
        header.setOrdinalNumber(ordinal);
        header.setUtcDateTimes(start, start);
        QCOMPARE(header.fileNameAddition(), addition);
    }

    void pointLayout()
    {
        // A local time one hour ahead of UTC stores 3600 as the point's offset; the same moment
        // given in UTC stores 0.
        const QDateTime local(QDate(2024, 1, 5), QTime(12, 30), Qt::OffsetFromUTC, 3600);
        BasicHistoryPoint point = HistoryTest::point(local, 12.5f);
        point.depth.belowKeel = kHistoryInvalidValue;
        QCOMPARE(point.utcOffset, 3600);
        QCOMPARE(HistoryTest::point(local.toUTC()).utcOffset, 0);

        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << point;
        const QByteArray expected = QByteArray::fromHex("0000000000258a9b" "0277b6c0" "01" "00000e10" "00000000")
            + QByteArray::fromHex("4029000000000000") + kInvalid + QByteArray::fromHex("402d000000000000")
            + kInvalid + QByteArray::fromHex("00000000") + kInvalid.repeated(7);
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void pointRoundTrip_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("hasMark");
        QTest::newRow("no mark") << QString() << false;
        QTest::newRow("reboot") << "Reboot" << true;
        QTest::newRow("operator mark") << "Buoy \u00e6" << true;
    }
    void pointRoundTrip()
    {
        QFETCH(QString, mark);
        QFETCH(bool, hasMark);
        // Fields that were set survive the round trip. The date-time comes back in UTC, with the
        // 7200 s offset kept separately, and fields never set read back as kHistoryInvalidValue.
        BasicHistoryPoint point = HistoryTest::point(HistoryTest::baseTime().toOffsetFromUtc(7200), 3.25f, mark);
        point.position.latitude = 58.5f;
        point.speed.stwLog = 11.0f;
        point.gap = 360;
        point.drawingDateTime = HistoryTest::baseTime();
        point.signalProperties.snrMax = 4.0f;
        const HistoryFile::Contents back
            = HistoryTest::readBytes(HistoryTest::fileBytes(HistoryFileHeader(1, 0), {point}));
        QCOMPARE(back.points.size(), 1);
        const BasicHistoryPoint& read = back.points.first();
        QCOMPARE(read.dateTime, point.dateTime);
        QCOMPARE(read.dateTime.timeSpec(), Qt::UTC);
        QCOMPARE(read.utcOffset, 7200);
        QCOMPARE(read.gap, 360);
        QCOMPARE(read.depth.belowTransducer, 3.25f);
        QCOMPARE(read.depth.logDepth, kHistoryInvalidValue);
        QCOMPARE(read.position.latitude, 58.5f);
        QCOMPARE(read.position.longitude, kHistoryInvalidValue);
        QCOMPARE(read.speed.stwLog, 11.0f);
        // A null mark reads back as an empty string, not a null one.
        QCOMPARE(read.mark.text, mark.isNull() ? QString("") : mark);
        QCOMPARE(read.hasMark(), hasMark);
        // Kept only in memory.
        QVERIFY(read.drawingDateTime.isNull());
        // snrMax is not stored either, so it reads back as -1.
        QCOMPARE(read.signalProperties.snrMax, -1.0f);
    }

    void shortFileKeepsWholePoints_data()
    {
        // A cut of 0 keeps the file whole, 20 chops into the last point, and -1 truncates right
        // after the count.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("points");
        QTest::newRow("whole file") << 0 << 40;
        QTest::newRow("inside the last point") << 20 << 39;
        QTest::newRow("after the count") << -1 << 0;
    }
    void shortFileKeepsWholePoints()
    {
        QFETCH(int, cut);
        QFETCH(int, points);
        QByteArray bytes = HistoryTest::fileBytes(HistoryFileHeader(1, 0), HistoryTest::steps(40));
        // The count says 100 while the file holds 40.
        const int countAt = int(HistoryTest::fileBytes(HistoryFileHeader(1, 0), {}).size()) - 4;
        bytes.replace(countAt, 4, QByteArray::fromHex("00000064"));
        if (cut > 0)
            bytes.chop(cut);
        if (cut < 0)
            bytes.truncate(countAt + 4);
        const HistoryFile::Contents back = HistoryTest::readBytes(bytes);
        // A count larger than the file holds raises no error; only whole points are read. The last
        // one sits 10 s per step after the base time, as steps() spaced them.
        QCOMPARE(back.error, HistoryFileHeader_NoError);
        QCOMPARE(back.points.size(), points);
        if (points > 0)
            QCOMPARE(back.points.last().dateTime, HistoryTest::baseTime().addSecs(10 * (points - 1)));
    }

    void truncatedHeaderIsRefused()
    {
        const QByteArray bytes = HistoryTest::fileBytes(HistoryFileHeader(1, 0), HistoryTest::steps(1));
        // Fifty bytes end inside the header, which is refused as truncated, and this error's text
        // is the generic "Other". Empty input yields no points.
        QCOMPARE(HistoryTest::readBytes(bytes.left(50)).error, HistoryFileHeader_Truncated);
        QCOMPARE(HistoryFileHeader::errorString(HistoryFileHeader_Truncated), QString("Other"));
        QCOMPARE(HistoryTest::readBytes(QByteArray()).points.size(), 0);
    }
};

ES_TEST(HistoryFileFormatTest)
#include "historyfileformattest.moc"
