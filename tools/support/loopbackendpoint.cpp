#include "loopbackendpoint.h"

namespace
{
const QHostAddress kLoopbackNet(QStringLiteral("127.0.0.0"));
const int kLoopbackPrefix = 8;
} // namespace

LoopbackEndpoint::LoopbackEndpoint(const QHostAddress& address, quint16 port)
    : m_address(address)
    , m_port(port)
{
}

LoopbackEndpoint LoopbackEndpoint::parse(const QString& text, QString* error)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? text.mid(colon + 1).toUInt(&portOk) : 0;
    const QHostAddress address(colon > 0 ? text.left(colon) : QString());
    if (!portOk || port == 0 || port > 65535 || address.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("not an IPv4 address and port: ") + text;
        return LoopbackEndpoint();
    }
    if (!address.isMulticast() && !address.isInSubnet(kLoopbackNet, kLoopbackPrefix)) {
        *error = QStringLiteral("neither a multicast group nor a loopback address: ") + text;
        return LoopbackEndpoint();
    }
    return LoopbackEndpoint(address, quint16(port));
}

QNetworkInterface LoopbackEndpoint::loopbackInterface(const QString& name, QString* error)
{
    // "lo:1" yields "lo". The checks run in order (exists, loopback, up), so *error names the
    // first one that fails.
    const QString device = name.section(QLatin1Char(':'), 0, 0);
    const QNetworkInterface found = QNetworkInterface::interfaceFromName(device);
    if (!found.isValid()) {
        *error = QStringLiteral("no such network device: ") + device;
        return QNetworkInterface();
    }
    const QNetworkInterface::InterfaceFlags flags = found.flags();
    if (!flags.testFlag(QNetworkInterface::IsLoopBack)) {
        *error = QStringLiteral("not a loopback device: ") + device;
        return QNetworkInterface();
    }
    if (!flags.testFlag(QNetworkInterface::IsUp)) {
        *error = QStringLiteral("loopback device is down: ") + device;
        return QNetworkInterface();
    }
    return found;
}
