/*
 * Serves free-space queries through a replaceable provider. instance() returns the installed
 * provider if there is one, otherwise a built-in real one that asks QStorageInfo after a refresh.
 */
#include "storagespaceprovider.h"

#include "system/rootpath.h"

#include <QStorageInfo>

#include <atomic>

namespace {
std::atomic<const StorageSpaceProvider*> installed{nullptr};
}

StorageSpaceProvider::Space StorageSpaceProvider::spaceOf(const QString& boardMountPoint) const
{
    QStorageInfo info(RootPath::resolve(boardMountPoint));
    info.refresh();
    Space space;
    space.valid = info.isValid();
    space.ready = info.isReady();
    space.bytesAvailable = info.bytesAvailable();
    return space;
}

const StorageSpaceProvider& StorageSpaceProvider::instance()
{
    static const StorageSpaceProvider real;
    const StorageSpaceProvider* current = installed.load();
    // The returned reference points at whichever provider is installed now, so the caller must
    // keep that provider alive while using it.
    return current ? *current : real;
}

const StorageSpaceProvider* StorageSpaceProvider::setInstance(const StorageSpaceProvider* provider)
{
    return installed.exchange(provider);
}
