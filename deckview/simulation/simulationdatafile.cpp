/*
 * Records simulation data into memory buffers and appends them to a file under /opt/sim_data one
 * interval at a time. It later replays that file through signals, one interval or one chunk per
 * readData call. A text chunk ends with a line of 72 '#' characters, and an interval ends with a
 * blank line followed by a line of 13 '+' characters. A binary interval is one length-prefixed
 * byte array of (data, info, channel) records. Every read reopens the file, so m_readPosition
 * carries the place between calls. At the end, markEndOfFile sets it back to 0, so replay starts
 * over, and reportEndOfFile emits endOfFileReached once, after that read's data.
 */
#include "simulationdatafile.h"

#include "system/rootpath.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
const QString LineEnd = QStringLiteral("\r\n");

bool isBlankLine(const QString& line)
{
    return line.isEmpty() || line == LineEnd;
}
} // namespace

SimulationDataFile::SimulationDataFile(QString name, bool binary, bool multiline, int readSize, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_intervalSeparator(QString(13, QLatin1Char('+')))
    , m_chunkSeparator(QString(72, QLatin1Char('#')))
    , m_listSeparator(QStringLiteral("~"))
    , m_directory(QStringLiteral("/opt/sim_data/"))
    , m_binary(binary)
    , m_multiline(multiline)
    , m_readSize(readSize)
    , m_file(new QFile(RootPath::resolve(m_directory + m_name), this))
{
}

SimulationDataFile::~SimulationDataFile() = default;

void SimulationDataFile::setReadingIsOn(bool on)
{
    if (m_file->isOpen())
        m_file->close();
    // Every switch makes the next replay start from the beginning of the file.
    m_readPosition = 0;
    qDebug().noquote() << QStringLiteral("Reading changed to:  ") + (on ? QStringLiteral("true") : QStringLiteral("false"));
    m_readingOn = on;
    // A recording starts with an empty file.
    if (!on)
        m_file->remove();
}

void SimulationDataFile::writeTextChunk(QString text)
{
    qDebug().noquote() << QStringLiteral("Writing:  ") + text;
    if (!recording())
        return;
    // A chunk "a" is stored as "a\r\n", then the line of 72 '#' characters, then "\r\n".
    m_textBuffer += text + LineEnd + m_chunkSeparator + LineEnd;
}

void SimulationDataFile::writeTextList(QList<QString> list)
{
    // An empty list writes nothing. When a list is read back, empty elements are skipped.
    if (!list.isEmpty())
        writeTextChunk(QStringList(list).join(m_listSeparator));
}

void SimulationDataFile::writeBinaryChunk(QByteArray data, QString info, int channel)
{
    if (!recording())
        return;
    // Append mode adds each record after those already buffered for this interval.
    QDataStream out(&m_binaryBuffer, QIODevice::WriteOnly | QIODevice::Append);
    out << data << info << qint32(channel);
}

void SimulationDataFile::flushIntervalBufferToFile()
{
    if (m_binary)
        flushBinaryBufferToFile();
    else
        flushTextBufferToFile();
}

bool SimulationDataFile::openForAppending()
{
    // The folder is created if it is missing, before every open.
    QDir().mkpath(RootPath::resolve(m_directory));
    if (m_file->open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    qDebug() << "Problem opening file for writing!!";
    return false;
}

void SimulationDataFile::flushTextBufferToFile()
{
    if (m_textBuffer.isEmpty())
        return;
    if (openForAppending()) {
        QTextStream out(m_file);
        // UTF-8 here matches the fromUtf8 decoding in readLine.
        out.setCodec("UTF-8");
        out << m_textBuffer << LineEnd << m_intervalSeparator << LineEnd;
        out.flush();
        m_file->close();
    }
    // The buffer is cleared even when the file could not be opened, so that interval is dropped
    // instead of being written together with the next one.
    m_textBuffer.clear();
}

void SimulationDataFile::flushBinaryBufferToFile()
{
    if (m_binaryBuffer.isEmpty())
        return;
    if (openForAppending()) {
        qDebug().noquote() << QStringLiteral("Binary buffer size (write): ") + QString::number(m_binaryBuffer.size());
        QDataStream out(m_file);
        // The whole interval goes out as one QByteArray with its size in front, so a reader can
        // take back exactly one interval.
        out << m_binaryBuffer;
        m_file->flush();
        m_file->close();
    }
    m_binaryBuffer.clear();
}

void SimulationDataFile::readData()
{
    // Nothing is read unless both reading and simulation are on.
    if (!m_readingOn || !m_simulationOn)
        return;
    if (m_binary) {
        readIntervalBinaryChunks();
    } else if (!m_multiline) {
        readIntervalTextChunks();
    } else {
        const QStringList list = readChunk(false).split(m_listSeparator, Qt::SkipEmptyParts);
        // An unreadable or empty file gives no list: there is nothing to replay.
        if (!list.isEmpty())
            emit textListData(list);
        reportEndOfFile();
    }
}

bool SimulationDataFile::openForReading()
{
    if (m_file->open(QIODevice::ReadOnly))
        return true;
    qDebug() << "Problem opening file for reading!!";
    return false;
}

QString SimulationDataFile::readLine()
{
    return QString::fromUtf8(m_file->readLine());
}

void SimulationDataFile::markEndOfFile()
{
    m_readPosition = 0;
    m_endReached = true;
}

void SimulationDataFile::reportEndOfFile()
{
    if (!m_endReached)
        return;
    m_endReached = false;
    emit endOfFileReached();
}

void SimulationDataFile::readIntervalBinaryChunks()
{
    if (!openForReading())
        return;
    m_file->seek(m_readPosition);
    QByteArray interval;
    QDataStream in(m_file);
    in >> interval;
    // At the end of the file the position returns to 0 instead of staying past the last interval.
    if (m_file->atEnd())
        markEndOfFile();
    else
        m_readPosition = m_file->pos();
    m_file->close();

    QDataStream records(interval);
    while (!records.atEnd()) {
        QByteArray data;
        QString info;
        qint32 channel = 0;
        records >> data >> info >> channel;
        // A damaged record ends the interval rather than giving half a record.
        if (records.status() != QDataStream::Ok)
            break;
        emit binaryData(data, info, channel);
    }
    // The end is reported only after every record of the last interval has been emitted.
    reportEndOfFile();
}

void SimulationDataFile::readIntervalTextChunks()
{
    if (!openForReading())
        return;
    m_file->seek(m_readPosition);
    QStringList chunks;
    // Each pass reads one chunk and then one more line to look for the interval separator.
    // readChunk first seeks back to m_readPosition, so a line that is not the separator is read
    // again as part of the next chunk.
    forever {
        const QString chunk = readChunk(true);
        if (!isBlankLine(chunk))
            chunks << chunk;
        if (m_endReached)
            break;
        if (readLine().contains(m_intervalSeparator)) {
            m_readPosition = m_file->pos();
            // The order matters here: the position is set first, and markEndOfFile then puts it
            // back to 0.
            if (m_file->atEnd())
                markEndOfFile();
            break;
        }
    }
    m_file->close();
    // The signals are emitted only after the file is closed.
    for (const QString& chunk : qAsConst(chunks))
        emit textChunkData(chunk);
    reportEndOfFile();
}

QString SimulationDataFile::readTextChunk()
{
    // An open file means an interval read is in progress, and that read reports the end itself.
    const bool insideInterval = m_file->isOpen();
    const QString chunk = readChunk(insideInterval);
    if (!insideInterval)
        reportEndOfFile();
    return chunk;
}

// Inside an interval read the file is already open and the interval separator
// ends the chunk (the caller reads that line); alone, the chunk read opens and
// closes the file itself and passes over the separators between seconds, so
// that every call gives the next chunk.
QString SimulationDataFile::readChunk(bool insideInterval)
{
    if (!insideInterval && !openForReading())
        return QString();
    m_file->seek(m_readPosition);
    QString chunk;
    bool chunkEnded = false;
    while (!chunkEnded) {
        // A file that ends without a chunk separator ends the read here.
        if (m_file->atEnd()) {
            markEndOfFile();
            break;
        }
        const QString line = readLine();
        // For the lines "a\r\n" and the '#' line, the first adds "a". The second adds nothing once
        // its separator and line end are removed, and it ends the chunk.
        const bool intervalEnd = line.contains(m_intervalSeparator);
        if (intervalEnd && insideInterval) {
            // This puts the separator line back for the caller to read.
            m_file->seek(m_readPosition);
            break;
        }
        if (!intervalEnd && !isBlankLine(line))
            chunk += QString(line).remove(m_chunkSeparator).remove(LineEnd);
        chunkEnded = line.contains(m_chunkSeparator);
        m_readPosition = m_file->pos();
    }
    if (!insideInterval) {
        // The separator is skipped only after a complete chunk. A read that hit the end of the
        // file has already marked it.
        if (chunkEnded)
            skipIntervalEnd();
        m_file->close();
    }
    return chunk;
}

// Moves the read position over the empty line and the interval separator that
// follow the last chunk of a second, so that the end of the file is seen with
// the last chunk and not one call later.
void SimulationDataFile::skipIntervalEnd()
{
    while (!m_file->atEnd()) {
        const QString line = readLine();
        if (!isBlankLine(line) && !line.contains(m_intervalSeparator))
            break;
        m_readPosition = m_file->pos();
    }
    // Comparing positions ensures the end is marked only when every line up to it was skipped, and
    // not when the loop stopped at a chunk line that happens to be the last one.
    if (m_file->atEnd() && m_readPosition == m_file->pos())
        markEndOfFile();
}
