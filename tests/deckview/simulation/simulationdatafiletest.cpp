/*
 * Tests SimulationDataFile, which records streams under /opt/sim_data and replays them one
 * interval per read. In text files every chunk ends with a CRLF and ChunkEnd, and every flushed
 * interval ends with IntervalEnd. In multiline mode a list is stored as one chunk joined with '~'.
 * Binary files hold, per interval, one QDataStream-written byte array of data, info and channel
 * triples. A file starts in reading mode; recording needs setReadingIsOn(false). After the last
 * interval a read reports the end, and the next read starts again from the top. Replay gathers the
 * signals of one readData call as short strings.
 */
#include "testhelpers.h"
#include "testregistry.h"

#include "simulation/simulationdatafile.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// Follows every recorded chunk: 72 '#' then CRLF.
const QByteArray ChunkEnd = QByteArray(72, '#') + "\r\n";
// Closes one interval (a second); e.g. textInterval({"a","b"}) is "a\r\n" + ChunkEnd + "b\r\n" +
// ChunkEnd + IntervalEnd.
const QByteArray IntervalEnd = "\r\n" + QByteArray(13, '+') + "\r\n";

QByteArray textInterval(const QList<QByteArray>& chunks)
{
    QByteArray interval;
    for (const QByteArray& chunk : chunks)
        interval += chunk + "\r\n" + ChunkEnd;
    return interval + IntervalEnd;
}

// Board-relative path; file calls resolve it through RootPath.
QString boardPath(const QString& name)
{
    return QStringLiteral("/opt/sim_data/") + name;
}

// What a file gave back in one read, in the order of its signals.
class Replay : public QObject
{
public:
    explicit Replay(SimulationDataFile* file)
    {
        // Lists are joined with '|', binary records show as data/info/channel, and the end of the
        // file as "end".
        connect(file, &SimulationDataFile::textChunkData, this, [this](const QString& text) { events << "text:" + text; });
        connect(file, &SimulationDataFile::textListData, this,
                [this](const QList<QString>& list) { events << "list:" + QStringList(list).join('|'); });
        connect(file, &SimulationDataFile::binaryData, this, [this](const QByteArray& data, const QString& info, int ch) {
            events << QStringLiteral("bin:%1/%2/%3").arg(QString::fromLatin1(data), info).arg(ch);
        });
        connect(file, &SimulationDataFile::endOfFileReached, this, [this] { events << "end"; });
    }
    // Clears first so the result holds only this read's events; it relies on the signals arriving
    // during readData, as direct connections in one thread do.
    QStringList take(SimulationDataFile* file)
    {
        events.clear();
        file->readData();
        return events;
    }
    QStringList events;
};
} // namespace

// Recording streams into per-second intervals and replaying them a second at
// a time, in the file's own format.
class SimulationDataFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Removes both recordings so no test replays a file left by another.
    void cleanup()
    {
        QFile::remove(RootPath::resolve(boardPath("data.txt")));
        QFile::remove(RootPath::resolve(boardPath("data.bin")));
    }

    void twoChunksInOneSecondGiveOneInterval()
    {
        // The fourth constructor argument comes back from readSize; two chunks before one flush
        // make a single interval.
        SimulationDataFile file("data.txt", false, false, 10);
        file.setReadingIsOn(false);
        file.writeTextChunk("a");
        file.writeTextChunk("b");
        file.flushIntervalBufferToFile();
        const QByteArray expected = "a\r\n" + ChunkEnd + "b\r\n" + ChunkEnd + "\r\n" + QByteArray(13, '+') + "\r\n";
        QCOMPARE(EsTest::readBoardFile(boardPath("data.txt")), expected);
        // A second without data writes nothing.
        file.flushIntervalBufferToFile();
        QCOMPARE(EsTest::readBoardFile(boardPath("data.txt")), expected);
        QCOMPARE(file.readSize(), 10);
    }

    void nothingIsRecordedWhileReplayingOrOff()
    {
        // The first chunk arrives while reading is on and the later ones after simulation is
        // switched off, so the file is never created.
        SimulationDataFile file("data.txt", false, false, 0);
        file.writeTextChunk("replaying");
        file.flushIntervalBufferToFile();
        file.setReadingIsOn(false);
        file.setSimulationOn(false);
        file.writeTextChunk("off");
        file.writeTextList({"x"});
        file.flushIntervalBufferToFile();
        QVERIFY(!QFile::exists(RootPath::resolve(boardPath("data.txt"))));
    }

    void replayGivesOneSecondPerReadAndStartsAgain()
    {
        QVERIFY(EsTest::writeBoardFile(boardPath("data.txt"), textInterval({"a", "b"}) + textInterval({"c"})));
        SimulationDataFile file("data.txt", false, false, 0);
        Replay replay(&file);
        // Two intervals are replayed over three reads: the second read ends with "end", the third
        // starts again at "a".
        QCOMPARE(replay.take(&file), QStringList({"text:a", "text:b"}));
        QCOMPARE(replay.take(&file), QStringList({"text:c", "end"}));
        QCOMPARE(replay.take(&file), QStringList({"text:a", "text:b"}));
    }

    void recordedSecondsReplayAsRecorded()
    {
        SimulationDataFile file("data.txt", false, false, 0);
        file.setReadingIsOn(false);
        file.writeTextChunk("a");
        file.writeTextChunk("b");
        file.flushIntervalBufferToFile();
        file.writeTextChunk("c");
        file.flushIntervalBufferToFile();
        file.setReadingIsOn(true);
        Replay replay(&file);
        QCOMPARE(replay.take(&file), QStringList({"text:a", "text:b"}));
        QCOMPARE(replay.take(&file), QStringList({"text:c", "end"}));
    }

    void listsComeBackAsListsOnePerRead()
    {
        // Multiline mode; the empty list adds nothing, so the first interval holds only "x~y".
        SimulationDataFile file("data.txt", false, true, 0);
        file.setReadingIsOn(false);
        file.writeTextList({"x", "y"});
        file.writeTextList({});
        file.flushIntervalBufferToFile();
        file.writeTextList({"p"});
        file.flushIntervalBufferToFile();
        QCOMPARE(EsTest::readBoardFile(boardPath("data.txt")), textInterval({"x~y"}) + textInterval({"p"}));
        file.setReadingIsOn(true);
        Replay replay(&file);
        // The separators between seconds are passed over, and the end is
        // reported with the last list, not one read later.
        QCOMPARE(replay.take(&file), QStringList({"list:x|y"}));
        QCOMPARE(replay.take(&file), QStringList({"list:p", "end"}));
        QCOMPARE(replay.take(&file), QStringList({"list:x|y"}));
    }

    void binaryRecordsReplayOneSecondPerRead()
    {
        // Binary mode: each interval is written as one serialized byte array.
        SimulationDataFile file("data.bin", true, false, 0);
        file.setReadingIsOn(false);
        file.writeBinaryChunk("d1", "i1", 1);
        file.writeBinaryChunk("d2", "i2", 2);
        file.flushIntervalBufferToFile();
        file.writeBinaryChunk("d3", "i3", -1);
        file.flushIntervalBufferToFile();

        // Builds the expected bytes the same way: each interval's triples (data, info, qint32
        // channel) are serialized into an inner array, and the inner arrays are streamed in order.
        QByteArray first;
        QDataStream firstOut(&first, QIODevice::WriteOnly);
        firstOut << QByteArray("d1") << QString("i1") << qint32(1) << QByteArray("d2") << QString("i2") << qint32(2);
        QByteArray second;
        QDataStream secondOut(&second, QIODevice::WriteOnly);
        secondOut << QByteArray("d3") << QString("i3") << qint32(-1);
        QByteArray expected;
        QDataStream expectedOut(&expected, QIODevice::WriteOnly);
        expectedOut << first << second;
        QCOMPARE(EsTest::readBoardFile(boardPath("data.bin")), expected);

        file.setReadingIsOn(true);
        Replay replay(&file);
        QCOMPARE(replay.take(&file), QStringList({"bin:d1/i1/1", "bin:d2/i2/2"}));
        QCOMPARE(replay.take(&file), QStringList({"bin:d3/i3/-1", "end"}));
        QCOMPARE(replay.take(&file), QStringList({"bin:d1/i1/1", "bin:d2/i2/2"}));
    }

    void switchingToRecordingDeletesTheFileAndReplayRewinds()
    {
        QVERIFY(EsTest::writeBoardFile(boardPath("data.txt"), textInterval({"a"}) + textInterval({"b"})));
        SimulationDataFile file("data.txt", false, false, 0);
        Replay replay(&file);
        // Turning reading on again rewinds to the first interval; turning it off deletes the file.
        QCOMPARE(replay.take(&file), QStringList({"text:a"}));
        file.setReadingIsOn(true);
        QCOMPARE(replay.take(&file), QStringList({"text:a"}));
        file.setReadingIsOn(false);
        QVERIFY(!QFile::exists(RootPath::resolve(boardPath("data.txt"))));
    }

    // A file cut short, or never recorded by this program, ends the read at
    // its end instead of waiting for a separator that never comes.
    void fileWithoutSeparatorsEndsTheRead_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("events");
        // Lines not closed by ChunkEnd run together, e.g. "a\r\nb\r\n" gives "text:ab"; an empty
        // file gives only "end".
        QTest::newRow("text without any separator") << false << QByteArray("a\r\nb\r\n") << QStringList({"text:ab", "end"});
        QTest::newRow("text without line end") << false << QByteArray("a") << QStringList({"text:a", "end"});
        QTest::newRow("text cut after a chunk") << false << QByteArray("a\r\n" + ChunkEnd) << QStringList({"text:a", "end"});
        QTest::newRow("text cut in a chunk") << false << QByteArray("a\r\n" + ChunkEnd + "b\r\n")
                                             << QStringList({"text:a", "text:b", "end"});
        QTest::newRow("empty text file") << false << QByteArray() << QStringList({"end"});
        QTest::newRow("list without any separator") << true << QByteArray("x~y\r\n") << QStringList({"list:x|y", "end"});
        QTest::newRow("separators only") << true << QByteArray(IntervalEnd) << QStringList({"end"});
    }
    void fileWithoutSeparatorsEndsTheRead()
    {
        QFETCH(bool, multiline);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, events);
        QVERIFY(EsTest::writeBoardFile(boardPath("data.txt"), content));
        SimulationDataFile file("data.txt", false, multiline, 0);
        Replay replay(&file);
        QCOMPARE(replay.take(&file), events);
        // The second read gives the same events because replay starts over after the end.
        QCOMPARE(replay.take(&file), events);
    }

    void missingFileIsSkipped()
    {
        SimulationDataFile file("data.txt", false, false, 0);
        Replay replay(&file);
        // A missing file only logs a debug message; the read emits nothing, not even "end".
        QTest::ignoreMessage(QtDebugMsg, "Problem opening file for reading!!");
        QCOMPARE(replay.take(&file), QStringList());
    }
};

ES_TEST_DISPLAY(SimulationDataFileTest)
#include "simulationdatafiletest.moc"
