/*
 * Refuses any text holding a listed character, white space or a control character; accepted also
 * logs the field name.
 */
#include "linesafetext.h"

#include <QDebug>

bool LineSafeText::isSafe(const QString& text)
{
    static const QString refused = QStringLiteral(",=;\\*$!~");
    for (const QChar c : text) {
        if (refused.contains(c))
            return false;
        // isSpace also covers tabs and line breaks.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool LineSafeText::accepted(const QString& field, const QString& text)
{
    if (isSafe(text))
        return true;
    qDebug().noquote() << "Refused text for " + field + ": " + text;
    return false;
}
