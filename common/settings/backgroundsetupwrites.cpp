/*
 * Routes setup-file writes through one registered instance that owns a ThreadedFileWriter. Each
 * static entry point asks active() for it and does nothing, or returns false, when there is no
 * instance or the caller is not on the writer's thread.
 */
#include "backgroundsetupwrites.h"

#include "threadedfilewriter.h"

#include <QThread>

BackgroundSetupWrites* BackgroundSetupWrites::s_instance = nullptr;

BackgroundSetupWrites::BackgroundSetupWrites()
    : m_writer(std::make_unique<ThreadedFileWriter>())
{
    // A second instance leaves the first one registered, but it still owns and drains its own
    // writer.
    if (!s_instance)
        s_instance = this;
}

BackgroundSetupWrites::~BackgroundSetupWrites()
{
    // Drains before unregistering, so writes queued up to now still reach the disk.
    m_writer->finishWrites();
    if (s_instance == this)
        s_instance = nullptr;
}

BackgroundSetupWrites* BackgroundSetupWrites::active()
{
    // The writer's queue belongs to its own thread only.
    if (s_instance && s_instance->m_writer->thread() == QThread::currentThread())
        return s_instance;
    return nullptr;
}

bool BackgroundSetupWrites::write(const QString& path, const QByteArray& bytes)
{
    BackgroundSetupWrites* writes = active();
    if (!writes)
        return false;
    writes->m_writer->writeWhole(path, bytes);
    return true;
}

void BackgroundSetupWrites::finish(const QString& path)
{
    if (BackgroundSetupWrites* writes = active())
        writes->m_writer->finishWritesTo(path);
}

void BackgroundSetupWrites::finishAll()
{
    if (BackgroundSetupWrites* writes = active())
        writes->m_writer->finishWrites();
}
