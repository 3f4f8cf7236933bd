#pragma once

#include "system/rootpath.h"

#include <QDir>
#include <QHash>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// Records, in order, every file written and closed (or the given events) in the watched folders of
// the test's board tree: shows the order of writes across several files.
class FileWriteWatch
{
public:
    FileWriteWatch()
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
    }
    ~FileWriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWriteWatch(const FileWriteWatch&) = delete;
    FileWriteWatch& operator=(const FileWriteWatch&) = delete;

    // Watches a board folder, creating it first. A file replaced whole is
    // seen with IN_MOVED_TO | IN_CREATE added to the events.
    void watch(const QString& boardFolder, uint32_t events = IN_CLOSE_WRITE)
    {
        const QString path = RootPath::resolve(boardFolder);
        QDir().mkpath(path);
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), events);
        m_folders.insert(wd, boardFolder);
    }

    // The board paths written since the last call, in the order of their closing.
    QStringList takeWrites()
    {
        QStringList writes;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof(buffer));
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0)
                    writes << m_folders.value(event->wd) + '/' + QString::fromLocal8Bit(event->name);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

private:
    int m_fd;
    QHash<int, QString> m_folders;
};
