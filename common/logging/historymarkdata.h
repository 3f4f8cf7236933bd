#pragma once

#include <QDataStream>
#include <QString>

// The mark of a history point: "Reboot" for the start-up mark, otherwise the
// text of an operator mark. Only the text is stored; hasMark follows it.
struct HistoryMarkData
{
    HistoryMarkData() = default;
    explicit HistoryMarkData(const QString& markText);

    void setText(const QString& markText);

    QString text = QString::fromLatin1("");
    bool hasMark = false;
};

QDataStream& operator<<(QDataStream& stream, const HistoryMarkData& data);
QDataStream& operator>>(QDataStream& stream, HistoryMarkData& data);
