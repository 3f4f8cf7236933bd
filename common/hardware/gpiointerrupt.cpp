/*
 * Watches the sysfs value files of input pins on its own thread and emits emitInterrupt with the
 * pin name for each reported edge. Registering or unregistering a pin first stops the thread, then
 * edits the index-aligned m_names and m_fds lists, then starts the thread again. As a result run()
 * never sees the lists change while it polls. An eventfd lets stopPolling wake poll() instead of
 * waiting out the timeout.
 */
#include "gpiointerrupt.h"

#include "system/rootpath.h"

#include <QDebug>
#include <QFile>

#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace
{
const int kWaitMs = 5000;
const int kReadLimit = 100;
} // namespace

GpioInterrupt::GpioInterrupt(QObject* parent)
    : QThread(parent)
    , m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

GpioInterrupt::~GpioInterrupt()
{
    stopPolling();
    for (int fd : m_fds) {
        if (fd >= 0)
            ::close(fd);
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void GpioInterrupt::registerInterrupt(GPIO pin)
{
    // Output pins, and names already registered, are ignored.
    if (pin.direction() == 0 || m_names.contains(pin.name()))
        return;
    stopPolling();
    const QString path
        = RootPath::resolve(GPIO::gpioFolder() + QStringLiteral("/pio") + pin.name() + QStringLiteral("/value"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        qDebug().noquote() << "Cannot open GPIO value for " + pin.name();
    // A descriptor that failed to open is still stored as -1, keeping m_names and m_fds
    // index-aligned; poll skips negative descriptors.
    m_names.append(pin.name());
    m_fds.append(fd);
    start();
}

void GpioInterrupt::unRegisterInterrupt(GPIO pin)
{
    if (pin.direction() == 0)
        return;
    stopPolling();
    const int index = m_names.indexOf(pin.name());
    if (index >= 0) {
        if (m_fds.at(index) >= 0)
            ::close(m_fds.at(index));
        m_fds.removeAt(index);
        m_names.removeAt(index);
    }
    start();
}

void GpioInterrupt::stopPolling()
{
    if (!isRunning())
        return;
    m_stopping = true;
    const quint64 one = 1;
    // The write makes the eventfd readable, which wakes poll(), and the loop then sees m_stopping.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
    wait();
    quint64 drained = 0;
    // The eventfd is non-blocking, so this loop empties the counter and ends, leaving it clear for
    // the next stop.
    while (::read(m_wakeFd, &drained, sizeof(drained)) > 0) { }
    m_stopping = false;
}

void GpioInterrupt::run()
{
    std::vector<pollfd> fds;
    for (int fd : m_fds)
        fds.push_back({ fd, POLLPRI, 0 });
    fds.push_back({ m_wakeFd, POLLIN, 0 });
    while (!m_stopping) {
        // Returns on an edge, on the wake event, or after 5 s, when m_stopping is checked again.
        const int ready = ::poll(fds.data(), fds.size(), kWaitMs);
        if (ready < 0) {
            qDebug() << "Poll() failed!";
            return;
        }
        // The last entry is the wake descriptor and is never reported; entry i belongs to
        // m_names[i].
        for (size_t i = 0; ready > 0 && i + 1 < fds.size(); ++i) {
            if (fds[i].revents & POLLPRI)
                reportEdge(fds[i].fd, m_names.at(static_cast<int>(i)));
        }
    }
}

void GpioInterrupt::reportEdge(int fd, const QString& name)
{
    // The value must be read for the next edge to be reported.
    char value[kReadLimit];
    ::lseek(fd, 0, SEEK_SET);
    // The file is rewound before the read; a failed read emits nothing.
    if (::read(fd, value, sizeof(value)) < 0)
        return;
    emit emitInterrupt(name);
}
