/*
 * Installs a temporary Qt message handler around a callback, collecting its debug messages into a
 * returned list instead of passing them on.
 */
#include "udptestsupport.h"

namespace UdpTest {

namespace {
QStringList* g_captured = nullptr;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && g_captured)
        *g_captured << message;
}
} // namespace

QStringList captureDebug(const std::function<void()>& fn)
{
    QStringList captured;
    g_captured = &captured;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    fn();
    qInstallMessageHandler(previous);
    g_captured = nullptr;
    return captured;
}

} // namespace UdpTest
