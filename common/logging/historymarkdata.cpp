/*
 * Keeps a history point's mark text and its hasMark flag in step, and streams only the text,
 * reading it back through HistoryFile::readText.
 */
#include "historymarkdata.h"

#include "logging/historyfile.h"

HistoryMarkData::HistoryMarkData(const QString& markText)
{
    setText(markText);
}

void HistoryMarkData::setText(const QString& markText)
{
    // An unmarked point stores an empty text, not a null one.
    text = markText.isNull() ? QString::fromLatin1("") : markText;
    hasMark = !text.isEmpty();
}

QDataStream& operator<<(QDataStream& stream, const HistoryMarkData& data)
{
    return stream << data.text;
}

QDataStream& operator>>(QDataStream& stream, HistoryMarkData& data)
{
    QString text;
    HistoryFile::readText(stream, text);
    data.setText(text);
    return stream;
}
