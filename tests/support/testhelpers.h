#pragma once

#include "system/rootpath.h"

#include <QDir>
#include <QFile>
#include <QString>

// Small helpers shared by the test programs.
namespace EsTest {

// Reads a file under the test's root prefix ("/opt/x" -> ES_ROOT/opt/x).
inline QByteArray readBoardFile(const QString& boardPath)
{
    QFile file(RootPath::resolve(boardPath));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Writes a file under the test's root prefix, creating its folder.
inline bool writeBoardFile(const QString& boardPath, const QByteArray& content)
{
    const QString path = RootPath::resolve(boardPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace EsTest
