#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <utility>
#include <sched.h>

// Multicast tests run in a network namespace of their own test program: no
// datagram can leave the machine, and test programs running side by side do
// not hear each other's groups. Entering one needs root; the functions below
// answer the reason when it cannot be made, and the tests hand that reason to
// ES_REQUIRE_PRIVATE_NETWORK.
namespace EsTest {

// The continuous integration's run (CI=true), where every test must run.
inline bool underContinuousIntegration()
{
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    return ci == QLatin1String("true") || ci == QLatin1String("1");
}

inline bool runIp(const QStringList& arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(5000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}

// The program's own namespace with the loopback device up and carrying
// multicast, and the two internal addresses labelled "lo:1" and "lo:2".
// Every socket must be created after this (sockets keep the namespace they
// were made in).
inline QString enterPrivateNetwork()
{
    static const QString problem = [] {
        if (::unshare(CLONE_NEWNET) != 0)
            return QStringLiteral("no network namespace of our own: ") + QString::fromLocal8Bit(std::strerror(errno));
        const QList<QStringList> steps{
            {"link", "set", "lo", "up"},
            {"link", "set", "lo", "multicast", "on"},
            {"route", "add", "224.0.0.0/4", "dev", "lo"},
            {"addr", "add", "127.0.0.2/8", "dev", "lo", "label", "lo:1"},
            {"addr", "add", "127.0.0.3/8", "dev", "lo", "label", "lo:2"},
        };
        for (const QStringList& step : steps) {
            if (!runIp(step))
                return QStringLiteral("ip ") + step.join(QLatin1Char(' ')) + QStringLiteral(" failed");
        }
        return QString();
    }();
    return problem;
}

// The ship-network interface "eth1" inside the private namespace: a dummy
// device, or one end of a pair of virtual devices whose other end
// ("eth1peer") also stays in the namespace.
inline QString addShipInterface()
{
    static const QString problem = [] {
        const QString base = enterPrivateNetwork();
        if (!base.isEmpty())
            return base;
        const bool peer = !runIp({"link", "add", "eth1", "type", "dummy"});
        if (peer && !runIp({"link", "add", "eth1", "type", "veth", "peer", "name", "eth1peer"}))
            return QStringLiteral("no eth1 device can be made here");
        if (!runIp({"link", "set", "eth1", "multicast", "on"}) || !runIp({"addr", "add", "172.16.1.105/24", "dev", "eth1"})
            || !runIp({"link", "set", "eth1", "up"}) || (peer && !runIp({"link", "set", "eth1peer", "up"})))
            return QStringLiteral("eth1 could not be set up");
        return QString();
    }();
    return problem;
}

// The ship's network as a pair of virtual devices inside the private
// namespace: the unit sits on "eth1" (172.16.1.105), the test listens and
// talks on "eth1peer" (172.16.1.1). What the unit sends there with its own
// loopback off still reaches the test, as it would reach another unit.
inline QString addShipInterfacePair()
{
    static const QString problem = [] {
        const QString base = enterPrivateNetwork();
        if (!base.isEmpty())
            return base;
        const QList<QStringList> steps{
            {"link", "add", "eth1", "type", "veth", "peer", "name", "eth1peer"},
            {"addr", "add", "172.16.1.105/24", "dev", "eth1"},
            {"addr", "add", "172.16.1.1/24", "dev", "eth1peer"},
            {"link", "set", "eth1", "multicast", "on"},
            {"link", "set", "eth1peer", "multicast", "on"},
            {"link", "set", "eth1", "up"},
            {"link", "set", "eth1peer", "up"},
        };
        for (const QStringList& step : steps) {
            if (!runIp(step))
                return QStringLiteral("ip ") + step.join(QLatin1Char(' ')) + QStringLiteral(" failed");
        }
        // Both ends carry addresses of this namespace (whose settings these
        // are): what one end sends must be taken by the other.
        for (const char* device : {"all", "eth1", "eth1peer"}) {
            for (const auto& setting : {std::make_pair("accept_local", "1"), std::make_pair("rp_filter", "0")}) {
                QFile file(QStringLiteral("/proc/sys/net/ipv4/conf/%1/%2")
                               .arg(QLatin1String(device), QLatin1String(setting.first)));
                if (!file.open(QIODevice::WriteOnly) || file.write(setting.second) < 0)
                    return QStringLiteral("cannot set ") + file.fileName();
            }
        }
        return QString();
    }();
    return problem;
}

} // namespace EsTest

// Ends the test function when the private network could not be made (the
// reason is not empty). CTest counts a skip as a pass, so under the continuous
// integration that is a failure; elsewhere (a machine without root) a skip
// that gives its reason.
#define ES_REQUIRE_PRIVATE_NETWORK(reason)                                 \
    do {                                                                   \
        const QString es_network_problem = (reason);                       \
        if (!es_network_problem.isEmpty()) {                               \
            if (EsTest::underContinuousIntegration())                      \
                QFAIL(qPrintable(es_network_problem));                     \
            QSKIP(qPrintable(es_network_problem));                         \
        }                                                                  \
    } while (false)
