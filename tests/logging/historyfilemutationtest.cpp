#include "historytesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <random>

using namespace HistoryTest;

namespace {
// The smallest point a file can hold: time, offset, gap, seven doubles and
// an empty mark text.
const int kMinPointBytes = 13 + 4 + 4 + 8 * 11 + 4;

QByteArray validFile()
{
    // One point keeps each case small; it carries a mark and a position.
    QList<BasicHistoryPoint> points = steps(1);
    points[0].mark.setText("Reboot");
    points[0].position.latitude = 58.5f;
    HistoryFileHeader header(1, 12);
    header.setUtcDateTimes(points.first().dateTime, points.last().dateTime);
    return fileBytes(header, points);
}

QByteArray headerWith(const QString& token, int major, int minor)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << token << qint32(major) << qint32(minor) << quint32(1) << quint32(0) << QDateTime() << QDateTime();
    return bytes;
}

// One random damage: flipped bits, a wild byte, a cut, inserted or removed
// bytes, or a 32-bit field (a count or a text length) set to an extreme.
QByteArray mutate(QByteArray bytes, std::mt19937& rng)
{
    auto pick = [&rng](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    const int rounds = 1 + pick(3);
    for (int round = 0; round < rounds && !bytes.isEmpty(); ++round) {
        const int at = pick(bytes.size());
        switch (pick(6)) {
        case 0:
            bytes[at] = char(bytes.at(at) ^ char(1 << pick(8)));
            break;
        case 1:
            bytes[at] = char(pick(256));
            break;
        case 2:
            bytes.truncate(at);
            break;
        case 3:
            bytes.insert(at, QByteArray(1 + pick(16), char(pick(256))));
            break;
        case 4:
            bytes.remove(at, 1 + pick(16));
            break;
        default: {
            static const quint32 extremes[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x00010000u, 1u};
            quint32 value = extremes[pick(5)];
            for (int k = 0; k < 4 && at + k < bytes.size(); ++k)
                bytes[at + k] = char(value >> (24 - 8 * k));
        }
        }
    }
    return bytes;
}
}

// Damaged history files never crash the reader: a bad header is refused,
// a damaged body gives the whole points before the damage.
class HistoryFileMutationTest : public QObject
{
    Q_OBJECT
private slots:
    void damagedStreams()
    {
        const QByteArray valid = validFile();
        QCOMPARE(readBytes(valid).points.size(), 1);
        std::mt19937 rng(20241213);
        int refused = 0;
        int withPoints = 0;
        const int cases = 100000;
        for (int i = 0; i < cases; ++i) {
            const QByteArray bytes = mutate(valid, rng);
            const HistoryFile::Contents contents = readBytes(bytes);
            if (contents.error != HistoryFileHeader_NoError) {
                ++refused;
                QVERIFY(contents.points.isEmpty());
            }
            QVERIFY(contents.points.size() <= bytes.size() / kMinPointBytes);
            if (!contents.points.isEmpty())
                ++withPoints;
        }
        // Both ways out were taken many times.
        QVERIFY2(refused > cases / 10, qPrintable(QString::number(refused)));
        QVERIFY2(withPoints > cases / 10, qPrintable(QString::number(withPoints)));
    }

    void refusedFilesAreLogged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString token = HistoryFileHeader::CURRENT_TOKEN;
        QTest::newRow("cut in the header") << validFile().left(60) << "History file header error: Other";
        QTest::newRow("empty") << QByteArray() << "History file header error: Other";
        QTest::newRow("other file") << headerWith("Raw Echo Data", 3, 1) << "History file header error: Wrong Token";
        QTest::newRow("newer major version") << headerWith(token, 4, 0)
                                             << "History file header error: Wrong Major Version";
        QTest::newRow("newer minor version") << headerWith(token, 3, 2)
                                             << "History file header error: Wrong Minor Version";
    }
    void refusedFilesAreLogged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = QStringLiteral("/opt/History/TKA_History_Ch1");
        QVERIFY(EsTest::writeBoardFile(path, bytes));
        LogCapture log;
        HistoryLogger logger(1, true, path);
        logger.readFromFile();
        QVERIFY(log.contains(message));
        QCOMPARE(logger.getHistorySize(), 0);
        QVERIFY(waitForSaves(logger));
    }

    // Damaged files on disk go the logger's whole way in: read, join, save.
    void damagedFilesThroughTheLogger()
    {
        const QString path = QStringLiteral("/opt/History/TKA_History_Ch1");
        std::mt19937 rng(7);
        LogCapture quiet;
        for (int i = 0; i < 30; ++i) {
            QVERIFY(EsTest::writeBoardFile(path, mutate(validFile(), rng)));
            QVERIFY(EsTest::writeBoardFile(path + "_short", mutate(validFile(), rng)));
            HistoryLogger logger(1, true, path);
            logger.readFromFile();
            QVERIFY(logger.getHistorySize() <= 4);
            QVERIFY(waitForSaves(logger));
        }
    }
};

ES_TEST(HistoryFileMutationTest)
#include "historyfilemutationtest.moc"
