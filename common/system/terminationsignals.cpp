/*
 * Moves SIGINT and SIGTERM into the event loop through a local socket pair. The handler writes the
 * signal number as one byte to one end. A notifier on the other end then runs quitRequested, which
 * reads the byte and quits the application. The destructor restores default handling and closes
 * both ends.
 */
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The handler may only write to a descriptor; the event loop reads the other end.
int g_pair[2] = {-1, -1};
} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // On failure no handler is installed, so the signals keep their default effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pair) != 0) {
        qWarning() << "No clean stop on signals: socket pair failed";
        return;
    }
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::quitRequested);
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    for (int& end : g_pair) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void TerminationSignals::handle(int signal_number)
{
    const char byte = static_cast<char>(signal_number);
    // The result is ignored because the handler can do nothing about a failed write.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
}

void TerminationSignals::quitRequested()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(g_pair[1], &byte, 1);
    qInfo() << "Stopping on signal" << int(byte);
    QCoreApplication::quit();
}
