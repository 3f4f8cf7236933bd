#include "loggingfolder.h"

#include <QDir>
#include <QFile>

bool LoggingFolder::create(const QString& resolved_path)
{
    if (!QDir().mkpath(resolved_path))
        return false;
    // The mode is set directly: no shell command for a file mode.
    QFile::setPermissions(resolved_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther);
    return true;
}
