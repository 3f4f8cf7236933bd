/*
 * Appends each chunk to the held text and cuts out every line that is now complete.
 */
#include "nmealinecutter.h"

QStringList NmeaLineCutter::cut(const QByteArray& chunk)
{
    const int zero = chunk.indexOf('\0');
    // Bytes from the first zero byte on are dropped.
    m_buffer += QString::fromLatin1(chunk.constData(), zero < 0 ? chunk.size() : zero);

    const int dollar = m_buffer.indexOf(QLatin1Char('$'));
    const int bang = m_buffer.indexOf(QLatin1Char('!'));
    if (dollar < 0 && bang < 0) {
        // With no sentence start anywhere, the whole buffer is noise and is discarded.
        m_buffer.clear();
        return QStringList();
    }
    const int start = dollar < 0 ? bang : bang < 0 ? dollar : qMin(dollar, bang);

    QStringList lines;
    int from = start;
    int end;
    while ((end = m_buffer.indexOf(QLatin1Char('\n'), from)) >= 0) {
        // A broken start followed by a new "$": the sentence is the last one begun.
        const int lastStart = m_buffer.lastIndexOf(QLatin1Char('$'), end);
        // For "$GPG$GPRMC,...\n" the line begins at the second "$"; a "$" at or before from leaves
        // the start at from.
        const int begin = lastStart > from ? lastStart : from;
        lines << m_buffer.mid(begin, end + 1 - begin);
        from = end + 1;
    }
    // Removes the returned lines or, when none was found, the noise before the first start.
    m_buffer.remove(0, from);
    // Held text longer than 82 characters can no longer become a sentence, so it is dropped.
    if (m_buffer.size() > MaxSentenceLength)
        m_buffer.clear();
    return lines;
}
