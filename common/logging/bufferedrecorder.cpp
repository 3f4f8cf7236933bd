#include "bufferedrecorder.h"

#include "settings/applicationdatetime.h"
#include "settings/threadedfilewriter.h"

#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {
// Readings of this many empty lines in a row end the loading of a damaged file.
constexpr int maximumEmptyReads = 10;
}

BufferedRecorder::BufferedRecorder(const QString& file_path, int maximum_record_count)
    : m_file_path(file_path)
    , m_maximum_record_count(maximum_record_count)
    , m_writer(std::make_unique<ThreadedFileWriter>())
{
    readFileContents(file_path);
    m_changed = false;
}

BufferedRecorder::~BufferedRecorder()
{
    // A file just given its contents (the logs' end flushes them all at
    // once) is not written again: each write is a flush to a perhaps slow
    // disk, in the end of the program.
    if (!m_saved)
        flushToFile();
    waitForWrites();
}

void BufferedRecorder::waitForWrites()
{
    m_writer->finishWrites();
}

QString BufferedRecorder::recordText(const QString& text)
{
    const QString stamp = QLocale().toString(ApplicationDateTime::currentDateTimeUtc(),
                                             QStringLiteral("dd-MMM-yyyy_hh:mm:ss"));
    const QString marker = ApplicationDateTime::isUtcJbTimeValid() ? QStringLiteral(" (UTC)") : QStringLiteral(" (SYS)");
    return stamp + marker + QStringLiteral(" >> ") + text + QStringLiteral("<<");
}

void BufferedRecorder::record(QString text)
{
    m_changed = true;
    m_saved = false;
    const QString entry = recordText(text);
    m_contents += entry;
    m_record_lengths.append(entry.size());
    dropOldestBeyondMaximum();
}

void BufferedRecorder::record(int number, const QString& text)
{
    record(QString::number(number) + QStringLiteral(": ") + text);
}

void BufferedRecorder::dropOldestBeyondMaximum()
{
    while (m_record_lengths.size() > m_maximum_record_count && !m_record_lengths.isEmpty())
        m_contents.remove(0, m_record_lengths.takeFirst());
}

void BufferedRecorder::setFilePath(const QString& file_path)
{
    m_file_path = file_path;
    m_saved = false;
}

void BufferedRecorder::writeToFile()
{
    if (!m_changed)
        return;
    m_changed = false;
    saveContents();
}

void BufferedRecorder::flushToFile()
{
    m_changed = false;
    saveContents();
}

bool BufferedRecorder::saveContents()
{
    // Without a folder (no logging device yet) the file would land in
    // whatever folder the program runs in.
    if (!m_file_path.contains(QLatin1Char('/')))
        return false;
    // Atomic also for the minute's plain rewrite: truncating in place would
    // leave an empty or half file behind a power cut.
    m_writer->writeWhole(m_file_path, m_contents.toLatin1());
    m_saved = true;
    return true;
}

void BufferedRecorder::readFileContents(const QString& file_path)
{
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines;
    int emptyReads = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        const QString text = QString::fromLatin1(line);
        if (text.isEmpty()) {
            if (++emptyReads > maximumEmptyReads)
                break;
        } else {
            emptyReads = 0;
        }
        lines.append(text);
    }
    appendLoadedRecords(lines);
}

void BufferedRecorder::appendLoadedRecords(const QStringList& lines)
{
    // Our records end with "<<" but may hold line ends and "<<" themselves:
    // one begins where a date-time mark follows the previous end mark. Text
    // of another form counts one record per line.
    static const QString stamp =
        QStringLiteral("\\d\\d-[^\\s-]+-\\d{4}_\\d\\d:\\d\\d:\\d\\d \\((?:UTC|SYS)\\) >> ");
    static const QRegularExpression first(QStringLiteral("\\A") + stamp);
    static const QRegularExpression start(QStringLiteral("<<(?=") + stamp + QStringLiteral(")"));
    const QString loaded = lines.join(QString());
    QList<int> lengths;
    if (first.match(loaded).hasMatch()) {
        int from = 0;
        auto boundaries = start.globalMatch(loaded);
        while (boundaries.hasNext()) {
            const int end = boundaries.next().capturedEnd();
            lengths.append(end - from);
            from = end;
        }
        if (from < loaded.size())
            lengths.append(loaded.size() - from);
    } else {
        for (const QString& line : lines)
            lengths.append(line.size());
    }
    // Loading stops at the maximum: the records after it go at the next write.
    int kept = 0;
    for (int i = 0; i < lengths.size() && m_record_lengths.size() < m_maximum_record_count; ++i) {
        m_record_lengths.append(lengths.at(i));
        kept += lengths.at(i);
    }
    m_contents += loaded.left(kept);
    m_saved = false;
}
