/*
 * Checks a writer that keeps lines in a buffer and writes the whole buffer to a file away from the
 * calling thread. It covers the line limit with and without loop logging, line breaks inside a
 * line, loading with a limit and a NUL byte, UTF-8 round trips, requests queued while a job runs,
 * the one-time report of a hung job, many writers at once and a failed open. Every write is
 * followed by drainPoolWrites before the file is read, because the file appears only after the
 * pool job ends.
 */
#include "heldthreadpool.h"
#include "messagecapture.h"
#include "settings/threadedfilewriter.h"
#include "slowflush.h"
#include "testregistry.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace {
// A missing file reads as "<missing>", so it cannot be mistaken for an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray numberedLines(int from, int to)
{
    QByteArray text;
    for (int i = from; i <= to; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}
} // namespace

class ThreadedFileWriterTest : public QObject
{
    Q_OBJECT
private:
    // One temporary folder serves every case, and each case uses file names of its own.
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void lineLimit_data()
    {
        QTest::addColumn<bool>("loopLogging");
        QTest::addColumn<bool>("lastAccepted");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("loop logging drops the oldest") << true << true << numberedLines(2, 101);
        QTest::newRow("without it the new line is refused") << false << false << numberedLines(1, 100);
    }
    void lineLimit()
    {
        QFETCH(bool, loopLogging);
        QFETCH(bool, lastAccepted);
        QFETCH(QByteArray, expected);
        ThreadedFileWriter writer;
        writer.setLoopLogging(loopLogging);
        writer.setMaxLinesCount(100);
        writer.setFilePath(path("limit.txt"));
        QVERIFY(writer.isBufferEmpty());
        for (int i = 1; i <= 100; ++i)
            QVERIFY(writer.addLineToBuffer("line " + QString::number(i)));
        QVERIFY(writer.maxLinesCountReached());
        QCOMPARE(writer.addLineToBuffer("line 101"), lastAccepted);
        // The buffer stays at the limit either way: one line dropped for one added, or the new
        // line refused.
        QCOMPARE(writer.linesCount(), 100);
        writer.writeToFile();
        drainPoolWrites();
        QCOMPARE(readFile(path("limit.txt")), expected);
    }

    void lineBreaksInsideALineAreSpelledOut()
    {
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(10);
        writer.setFilePath(path("breaks.txt"));
        // CR and LF inside a line are written as the texts <CR> and <LF>, so one buffered line
        // stays one line in the file.
        QVERIFY(writer.addLineToBuffer("a\r\nb"));
        QCOMPARE(writer.linesCount(), 1);
        writer.writeToFile();
        drainPoolWrites();
        QCOMPARE(readFile(path("breaks.txt")), QByteArray("a<CR><LF>b\n"));
        // Clearing empties the buffer and resets the count to zero.
        writer.clearBuffer();
        QVERIFY(writer.isBufferEmpty());
        QCOMPARE(writer.linesCount(), 0);
    }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("150 lines, limit 100") << numberedLines(1, 150) << 100 << numberedLines(51, 150);
        // The explicit length keeps the embedded NUL and the bytes after it, which the plain
        // char-pointer form would cut. Reading stops at that NUL, leaving two lines.
        QTest::newRow("text ends at a NUL byte") << QByteArray("x\ny\n\0junk\n", 11) << 2 << QByteArray("x\ny\n");
    }
    void loading()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lines);
        QFETCH(QByteArray, kept);
        QFile file(path("load.txt"));
        // WriteOnly truncates, so a file left by an earlier row does not add to this one.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(100);
        writer.setFilePath(file.fileName());
        writer.readFromFile();
        QCOMPARE(writer.linesCount(), lines);
        writer.writeToFile();
        drainPoolWrites();
        QCOMPARE(readFile(file.fileName()), kept);
    }

    void missingFileLeavesTheBuffer()
    {
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(10);
        writer.addLineToBuffer("kept");
        writer.setFilePath(path("absent.txt"));
        // Reading a file that does not exist leaves the buffer as it was.
        writer.readFromFile();
        QCOMPARE(writer.linesCount(), 1);
        QVERIFY(!writer.isBufferEmpty());
    }

    // The file is UTF-8 when written and when read: text outside ASCII
    // survives any number of load and write cycles.
    void nonAsciiTextSurvives()
    {
        const QString line = QStringLiteral("Grüße – 12,5 °C – ÆØÅ € 水深");
        const QByteArray expected = line.toUtf8() + '\n';
        // Cycle 0 writes from the buffer. Cycles 1 and 2 load the file the cycle before wrote and
        // write it back, and the bytes must stay the same.
        for (int cycle = 0; cycle < 3; ++cycle) {
            ThreadedFileWriter writer;
            writer.setMaxLinesCount(10);
            writer.setFilePath(path("utf8.txt"));
            if (cycle == 0)
                writer.addLineToBuffer(line);
            else
                writer.readFromFile();
            QCOMPARE(writer.linesCount(), 1);
            writer.writeToFile();
            drainPoolWrites();
            QCOMPARE(readFile(path("utf8.txt")), expected);
        }
    }

    // While a job runs, requests wait, one per path, the newest text winning.
    void requestsDuringAJobWaitOnePerPath()
    {
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(10);
        // Each whole file written is one flush to the disk.
        SlowFlush disk;
        {
            // While held, pool jobs do not finish, so the first job stays running and the later
            // requests queue behind it.
            HeldThreadPool held;
            for (const QString text : {"1", "2", "3", "4"}) {
                // Clearing first means each request carries only its own one-line text.
                writer.clearBuffer();
                writer.addLineToBuffer(text);
                writer.setFilePath(path("a.txt"));
                writer.writeToFile();
            }
            writer.clearBuffer();
            writer.addLineToBuffer("b");
            writer.setFilePath(path("b.txt"));
            writer.writeToFile();
            // Nothing is on disk yet, because even the first job is still held.
            QVERIFY(!QFile::exists(path("a.txt")));
            held.release();
            drainPoolWrites();
        }
        // Of "2", "3" and "4" queued for a.txt, only the newest text is written.
        QCOMPARE(readFile(path("a.txt")), QByteArray("4\n"));
        QCOMPARE(readFile(path("b.txt")), QByteArray("b\n"));
        // Five requests: the first, then the one waiting text of each path.
        QCOMPARE(disk.count(), 3);
    }

    // A job that hangs (a disk that no longer answers) holds the writes
    // behind it: that is said once, with the file it hangs on.
    void aHungJobIsToldOnceWithItsFile()
    {
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(10);
        // After 300 ms without finishing, a job counts as overdue and is reported.
        writer.setOverdueAfterMs(300);
        writer.addLineToBuffer("x");
        MessageCapture capture;
        // Counts the captured lines that report an unfinished job.
        const auto told = [&capture] { return capture.taken().filter("has not finished").size(); };
        {
            HeldThreadPool hungDisk;
            writer.setFilePath(path("hung.txt"));
            writer.writeToFile();
            writer.setFilePath(path("held.txt"));
            writer.writeToFile();
            // Polls while letting events run, until the overdue report has appeared.
            QTRY_COMPARE(told(), 1);
            // The report names the file of the running job, not held.txt that waits behind it.
            QVERIFY2(capture.taken().filter("has not finished").first().contains(path("hung.txt")),
                     qPrintable(capture.taken().join('\n')));
            // More writes held, more time: still the one line.
            for (const QString name : {"held.txt", "other.txt"}) {
                writer.setFilePath(path(name));
                writer.writeToFile();
            }
            // Waits three times the overdue time while still held, and the count must stay at one.
            QTest::qWait(900);
            QCOMPARE(told(), 1);
            hungDisk.release();
            drainPoolWrites();
        }
        // The last request for other.txt still carries the buffer "x".
        QCOMPARE(readFile(path("other.txt")), QByteArray("x\n"));
        QCOMPARE(told(), 1);
    }

    void concurrentWritesEachComplete()
    {
        // Six writers, each with 5000 lines and three files, make eighteen files to check.
        const int writers = 6;
        std::vector<std::unique_ptr<ThreadedFileWriter>> all;
        QByteArray expected;
        for (int w = 0; w < writers; ++w) {
            auto writer = std::make_unique<ThreadedFileWriter>();
            // The limit is raised so that all 5000 lines fit and none are dropped.
            writer->setMaxLinesCount(5000);
            for (int i = 1; i <= 5000; ++i)
                writer->addLineToBuffer("line " + QString::number(i));
            all.push_back(std::move(writer));
        }
        expected = numberedLines(1, 5000);
        // Every writer starts at once; each also queues two more files behind its job.
        for (int w = 0; w < writers; ++w) {
            for (int f = 0; f < 3; ++f) {
                all[w]->setFilePath(path(QStringLiteral("concurrent_%1_%2.txt").arg(w).arg(f)));
                all[w]->writeToFile();
            }
        }
        // One drain covers every writer's jobs before any file is read.
        drainPoolWrites();
        for (int w = 0; w < writers; ++w)
            for (int f = 0; f < 3; ++f)
                QCOMPARE(readFile(path(QStringLiteral("concurrent_%1_%2.txt").arg(w).arg(f))), expected);
    }

    void unwritableFileIsReported()
    {
        ThreadedFileWriter writer;
        writer.setMaxLinesCount(10);
        writer.addLineToBuffer("kept");
        // The folder does not exist, so the file cannot be opened.
        writer.setFilePath(path("no_such_folder/file.txt"));
        MessageCapture capture;
        writer.writeToFile();
        drainPoolWrites();
        // A failed write gives exactly one message, starting with "Error: ".
        QCOMPARE(capture.taken().size(), 1);
        QVERIFY(capture.taken().at(0).startsWith("Error: "));
        // The buffer is kept, so the next write carries the whole text.
        writer.setFilePath(path("retry.txt"));
        writer.writeToFile();
        drainPoolWrites();
        QCOMPARE(readFile(path("retry.txt")), QByteArray("kept\n"));
    }
};

ES_TEST(ThreadedFileWriterTest)
#include "threadedfilewritertest.moc"
