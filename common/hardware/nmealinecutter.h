#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Cuts NMEA 0183 lines out of the chunks a serial line delivers: text before
// the first "$" or "!" is noise, a line restarts at its last "$", a zero byte
// ends a chunk, and a partial line longer than a sentence can be is dropped,
// so that noise never grows the buffer.
class NmeaLineCutter
{
public:
    // The longest sentence NMEA 0183 allows, "$" to line end included.
    static constexpr int MaxSentenceLength = 82;

    // Adds one chunk and returns the complete lines it finished, each with
    // its line end.
    QStringList cut(const QByteArray& chunk);

    // The text held back for the next chunk.
    const QString& pending() const { return m_buffer; }
    void clear() { m_buffer.clear(); }

private:
    QString m_buffer;
};
