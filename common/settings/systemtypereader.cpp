/*
 * Reads only the first word of a shared setup file to tell system type 1 or 3, with 2 for
 * everything else.
 */
#include "systemtypereader.h"

#include "system/rootpath.h"

#include <QFile>
#include <QRegularExpression>

QString SystemTypeReader::filePath()
{
    return RootPath::resolve(QStringLiteral("/opt/Setup_Files/") + QStringLiteral("WQM_QV7_COMPACT_SYS_TYPE/")
                             + QStringLiteral("JB_SysTypeSetup") + QStringLiteral(".txt"));
}

int SystemTypeReader::getSystemType()
{
    QFile file(filePath());
    // A missing or unreadable file gives 2.
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    // Splits on runs of whitespace and skips empty parts, so leading blanks are ignored and only
    // the first word is tested.
    const QString firstWord = QString::fromUtf8(file.readAll())
                                  .section(QRegularExpression(QStringLiteral("\\s+")), 0, 0, QString::SectionSkipEmpty);
    // A case-insensitive contains test: a first word "WqmQv7SelectedSystemType=3" gives 3, and
    // "=0" gives 2.
    if (firstWord.contains(QLatin1String("WqmQv7SelectedSystemType=1"), Qt::CaseInsensitive))
        return 1;
    if (firstWord.contains(QLatin1String("WqmQv7SelectedSystemType=3"), Qt::CaseInsensitive))
        return 3;
    return 2;
}
