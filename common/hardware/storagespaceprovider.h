#pragma once

#include <QString>
#include <QtGlobal>

// Free space of a mounted file system, asked by its board mount point ("/",
// "/media/usb0", "/media/sd0"). The one place that reads volume information;
// tests install a fake with setInstance().
class StorageSpaceProvider
{
public:
    struct Space
    {
        bool valid = false;
        bool ready = false;
        qint64 bytesAvailable = 0;
    };

    virtual ~StorageSpaceProvider() = default;

    // The file system mounted at the board path (resolved under ES_ROOT),
    // refreshed now.
    virtual Space spaceOf(const QString& boardMountPoint) const;

    static const StorageSpaceProvider& instance();
    // Replaces the provider for the whole process (not owned); nullptr
    // restores the real one. Returns the one installed before.
    static const StorageSpaceProvider* setInstance(const StorageSpaceProvider* provider);
};
