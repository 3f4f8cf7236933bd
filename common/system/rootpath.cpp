/*
 * Maps board paths under the ES_ROOT prefix, reading the environment again on each call.
 */
#include "rootpath.h"

#include <QtGlobal>

QString RootPath::root()
{
    QString prefix = qEnvironmentVariable("ES_ROOT");
    while (prefix.size() > 1 && prefix.endsWith('/'))
        prefix.chop(1);
    // A value made only of slashes, such as "//", ends as "/" and means no prefix.
    if (prefix == QLatin1String("/"))
        prefix.clear();
    return prefix;
}

QString RootPath::resolve(const QString& boardPath)
{
    const QString prefix = root();
    if (prefix.isEmpty())
        return boardPath;
    if (boardPath.startsWith('/'))
        return prefix + boardPath;
    return prefix + '/' + boardPath;
}
