/*
 * Holds one interface's address settings, parsed from network-file lines and written back as that
 * interface's block. Each setter passes the change through takesChange and the address-text rules,
 * stores the value, queues any ifconfig call and emits owerwriteInterfacesFile so the owner
 * rewrites the file. The ifconfig calls run through CommandRunner one at a time from
 * m_pendingCommands. startNextCommand starts the next one only when the previous job's finished
 * signal arrives, and any callback queued with a command runs at that point.
 */
#include "ethinterfacedata.h"

#include "hardware/networkinterfacelookup.h"
#include "settings/networkaddresstext.h"
#include "system/commandjob.h"
#include "system/commandrunner.h"

#include <QDebug>

namespace
{
// Timeout in milliseconds given to every ifconfig job.
const int kCommandTimeoutMs = 30000;
}

EthInterfaceData::EthInterfaceData(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_valid(NetworkInterfaceLookup::instance().exists(m_name))
    , m_loopback(m_name.contains(QLatin1String("lo")))
{
    lookUpInterface();
}

EthInterfaceData::~EthInterfaceData() = default;

bool EthInterfaceData::isRunning() const
{
    return NetworkInterfaceLookup::instance().isRunning(m_name);
}

void EthInterfaceData::setFromInterfaces(const QList<QString>& lines)
{
    // Substring matching: a line containing "iface " plus this name opens the block, and a line
    // naming any eth interface closes it. Lines before the first own block are skipped.
    const QString ownIface = QStringLiteral("iface ") + m_name;
    bool inBlock = false;
    for (const QString& line : lines) {
        if (line.contains(ownIface)) {
            m_valid = true;
            inBlock = true;
            continue;
        }
        if (line.contains(QLatin1String("iface eth"))) {
            inBlock = false;
            continue;
        }
        if (!inBlock)
            continue;
        // Values start right after the keyword and its space: "address ", "netmask " and "gateway
        // " are 8 characters each and "hwaddress ether " is 16. Lines must therefore begin with
        // the keyword. Lines starting "hwaddress" are kept out of the address branch because they
        // also contain "address ".
        if (line.contains(QLatin1String("address ")) && !line.contains(QLatin1String("hwaddress")))
            m_ip = line.mid(8);
        else if (line.contains(QLatin1String("netmask ")))
            m_netmask = line.mid(8);
        else if (line.contains(QLatin1String("gateway ")))
            m_gateway = line.mid(8);
        else if (line.contains(QLatin1String("hwaddress ether ")))
            m_mac = line.mid(16);
    }
}

QString EthInterfaceData::getFileContents() const
{
    if (m_loopback)
        return QString();
    // The two leading newlines keep consecutive blocks apart. The netmask line has no newline of
    // its own, so each later field starts with one, and the block ends without a trailing newline.
    QString block
        = QStringLiteral("\n\nauto ") + m_name + QStringLiteral("\niface ") + m_name + QStringLiteral(" inet static\n");
    if (!m_ip.isEmpty())
        block += QStringLiteral("address ") + m_ip + QLatin1Char('\n');
    if (!m_netmask.isEmpty())
        block += QStringLiteral("netmask ") + m_netmask;
    if (!m_gateway.isEmpty())
        block += QStringLiteral("\ngateway ") + m_gateway;
    if (!m_mac.isEmpty())
        block += QStringLiteral("\nhwaddress ether ") + m_mac;
    return block;
}

bool EthInterfaceData::takesChange(const QString& current, const QString& value) const
{
    // Refuses when the interface is invalid or loopback, when the value is the not-defined text,
    // or when it equals the current value, so a repeated set does nothing.
    return m_valid && !m_loopback && value != NetworkAddressText::notDefined() && value != current;
}

void EthInterfaceData::setIP(QString ip)
{
    qDebug().noquote() << " EthInterfaceData IP : " + ip;
    if (!takesChange(m_ip, ip) || !NetworkAddressText::acceptedIp(QStringLiteral("IP"), ip))
        return;
    // The network part is everything before the last dot. Going from a.b.c.5 to a.b.d.5 resets the
    // gateway to a.b.d.1, while a change within a.b.c keeps it. An empty current address counts as
    // a different network.
    if (networkPart(ip) != networkPart(m_ip))
        m_gateway = networkPart(ip) + QStringLiteral(".1");
    m_ip = ip;
    // The sockets follow the new address only once the interface has it.
    runIfconfig({ m_name, m_ip }, [this] {
        // A fresh lookup makes network_interface() show the new address before changedIP is
        // emitted.
        lookUpInterface();
        emit changedIP();
    });
    // Emitted at once, while the ifconfig command may still be queued or running.
    emit owerwriteInterfacesFile();
}

void EthInterfaceData::setNetmask(QString netmask)
{
    if (!takesChange(m_netmask, netmask) || !NetworkAddressText::acceptedIp(QStringLiteral("Netmask"), netmask))
        return;
    m_netmask = netmask;
    runIfconfig({ m_name, QStringLiteral("netmask"), m_netmask });
    emit owerwriteInterfacesFile();
}

void EthInterfaceData::setGateway(QString gateway)
{
    if (!takesChange(m_gateway, gateway) || !NetworkAddressText::acceptedIp(QStringLiteral("Gateway"), gateway))
        return;
    // The gateway only goes into the file; no ifconfig command is queued for it.
    m_gateway = gateway;
    emit owerwriteInterfacesFile();
}

void EthInterfaceData::setMAC(QString mac)
{
    if (!takesChange(m_mac, mac) || !NetworkAddressText::acceptedMac(QStringLiteral("MAC"), mac))
        return;
    m_mac = mac;
    // The down, hardware-address and up commands are queued in this order and run in it.
    stopInterface();
    runIfconfig({ m_name, QStringLiteral("hw"), QStringLiteral("ether"), m_mac });
    emit owerwriteInterfacesFile();
    startInterface();
}

void EthInterfaceData::restart()
{
    stopInterface();
    startInterface();
}

void EthInterfaceData::stopInterface()
{
    if (m_valid && !m_loopback)
        runIfconfig({ m_name, QStringLiteral("down") });
}

void EthInterfaceData::startInterface()
{
    if (m_valid && !m_loopback)
        runIfconfig({ m_name, QStringLiteral("up") });
}

void EthInterfaceData::runIfconfig(const QStringList& arguments, std::function<void()> then)
{
    // When a command is already running, this one waits in the queue until that job's finished
    // handler starts it.
    m_pendingCommands.enqueue({arguments, std::move(then)});
    if (!m_commandRunning)
        startNextCommand();
}

void EthInterfaceData::startNextCommand()
{
    if (m_pendingCommands.isEmpty())
        return;
    m_commandRunning = true;
    const PendingCommand command = m_pendingCommands.dequeue();
    CommandJob* job = CommandRunner::instance().start(QStringLiteral("ifconfig"), command.arguments, kCommandTimeoutMs);
    // The exit status tells nothing the caller could act on; the next command waits for the end.
    connect(job, &CommandJob::finished, this, [this, then = command.then](const CommandRunner::Result&) {
        m_commandRunning = false;
        // The callback runs before the next queued command is started.
        if (then)
            then();
        startNextCommand();
    });
}

void EthInterfaceData::lookUpInterface()
{
    // For a name the system lacks, interfaceFromName gives an invalid QNetworkInterface rather
    // than null.
    m_networkInterface = std::make_unique<QNetworkInterface>(QNetworkInterface::interfaceFromName(m_name));
}

QString EthInterfaceData::networkPart(const QString& ip)
{
    // For example, "a.b.c.d" gives "a.b.c"; text without a dot comes back whole.
    return ip.left(ip.lastIndexOf(QLatin1Char('.')));
}
