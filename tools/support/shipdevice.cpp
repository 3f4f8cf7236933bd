/*
 * Accepts a named device as the ship side only after checking the whole listing from "ip -d -o
 * link show": every device but lo must be a veth whose other end appears in the same listing. Only
 * then is the named device looked up; it must be non-loopback, up and able to multicast.
 */
#include "shipdevice.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace
{
QString deviceLinks()
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), { QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("link"),
                                       QStringLiteral("show") });
    // A missing, crashed, failing or slower-than-5-second ip gives an empty listing, which
    // leadsOff rejects as "no device listing".
    if (!ip.waitForFinished(5000) || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(ip.readAllStandardOutput());
}
} // namespace

QString ShipDevice::leadsOff(const QString& links)
{
    // "3: eth1@eth1peer: <...> ... veth ..."; a peer in another namespace
    // shows as "@if5" with a "link-netnsid".
    static const QRegularExpression device(QStringLiteral("^\\d+: ([^:@ ]+)(?:@([^: ]+))?: "));
    QSet<QString> names;
    QList<QPair<QString, QString>> pairs;
    for (const QString& line : links.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = device.match(line);
        // Any line not of the form "<index>: <name>[@<peer>]: " rejects the whole listing instead
        // of skipping that device.
        if (!match.hasMatch())
            return QStringLiteral("unreadable device listing");
        const QString name = match.captured(1);
        names.insert(name);
        if (name == QLatin1String("lo"))
            continue;
        // Any device other than lo that is not a veth, or whose peer lies in another namespace,
        // rejects the listing.
        if (!line.contains(QLatin1String(" veth ")) || line.contains(QLatin1String("link-netnsid")))
            return QStringLiteral("device %1 may lead off the machine").arg(name);
        pairs.append({ name, match.captured(2) });
    }
    if (names.isEmpty())
        return QStringLiteral("no device listing");
    for (const auto& pair : pairs) {
        // For "3: eth1@eth1peer: ..." the listing must also hold eth1peer; a veth line without
        // "@peer" has an empty peer, which is never a listed name, so it fails too.
        if (!names.contains(pair.second))
            return QStringLiteral("device %1 has its other end elsewhere").arg(pair.first);
    }
    return QString();
}

QNetworkInterface ShipDevice::find(const QString& name, QString* error)
{
    const QString reason = leadsOff(deviceLinks());
    if (!reason.isEmpty()) {
        *error = QStringLiteral("a ship device only in a private test network (%1): %2").arg(reason, name);
        return QNetworkInterface();
    }
    const QNetworkInterface found = QNetworkInterface::interfaceFromName(name);
    if (!found.isValid()) {
        *error = QStringLiteral("no such network device: ") + name;
        return QNetworkInterface();
    }
    const QNetworkInterface::InterfaceFlags flags = found.flags();
    if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp)
        || !flags.testFlag(QNetworkInterface::CanMulticast)) {
        *error = QStringLiteral("not a ship device that is up and carries multicast: ") + name;
        return QNetworkInterface();
    }
    return found;
}
