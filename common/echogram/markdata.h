#pragma once

#include <QMetaType>
#include <QString>

// One row of a printed marks table.
struct MarkData
{
    QString mark;
    QString dateTime;
    QString depth;
};
Q_DECLARE_METATYPE(MarkData)
