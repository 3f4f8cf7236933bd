/*
 * Keeps the four board interfaces as EthInterfaceData objects, along with the network file they
 * are read from and written back to. init() first fills both Ethernet ports from the built-in
 * default text, then overrides them with the file's lines, rewrites the file when needed and
 * brings the ports down or up. Afterwards each port's owerwriteInterfacesFile signal, where it is
 * connected, calls writeToInterfaces. That rebuilds the whole file from the fixed loopback block
 * and both ports' blocks and writes it through QSaveFile.
 */
#include "ethernetinterfaces.h"

#include "hardware/ethinterfacedata.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace
{
// The error number reported when the network file cannot be written.
const int kFileNotWritable = 1;
} // namespace

EthernetInterfaces::EthernetInterfaces(QObject* parent, QString)
    : QObject(parent)
{
    for (const char* name : { "eth0", "eth1", "lo:1", "lo:2" })
        m_interfaces.append(new EthInterfaceData(QString::fromLatin1(name), this));
    const SystemInformation& system = SystemInformation::instance();
    // Marked invalid so its setters and stop/start calls do nothing; setFromInterfaces sets it
    // valid again once it finds the port's block in the lines it is given.
    if (system.isHardwareCU())
        interfaceByName(QStringLiteral("eth0"))->setValid(false);
    const bool displayOfCombinedUnit = system.isCombinedUnit() && system.isSoftwareCU();
    // On the display side of a combined unit, port changes never rewrite the file; in every other
    // case both Ethernet ports' changes do.
    if (!displayOfCombinedUnit) {
        for (const char* name : { "eth0", "eth1" })
            connect(interfaceByName(QString::fromLatin1(name)), &EthInterfaceData::owerwriteInterfacesFile, this,
                &EthernetInterfaces::writeToInterfaces);
    }
}

QString EthernetInterfaces::loopbackText()
{
    return QStringLiteral(
        "auto lo\niface lo inet loopback\n\n\n"
        "auto lo:1\niface lo:1 inet static\naddress 127.0.0.2\nnetmask 255.0.0.0\ngateway 127.0.0.0\n\n\n"
        "auto lo:2\niface lo:2 inet static\naddress 127.0.0.3\nnetmask 255.0.0.0\ngateway 127.0.0.0\n");
}

QString EthernetInterfaces::defaultText()
{
    return loopbackText()
        + QStringLiteral("\n\nauto eth0\niface eth0 inet static\naddress 172.16.0.105\nnetmask 255.255.255.0\n"
                         "gateway 172.16.0.1\n\n\nauto eth1\niface eth1 inet static\naddress 172.16.1.105\n"
                         "netmask 255.255.255.0");
}

bool EthernetInterfaces::init()
{
    EthInterfaceData* eth0 = interfaceByName(QStringLiteral("eth0"));
    EthInterfaceData* eth1 = interfaceByName(QStringLiteral("eth1"));
    // The defaults go in first, so any field the file lacks keeps its default value.
    const QList<QString> defaults = splitLines(defaultText());
    eth0->setFromInterfaces(defaults);
    eth1->setFromInterfaces(defaults);

    const QList<QString> lines = readFromFile();
    // A missing or unreadable file gives zero lines and is ignored, as is a single line, leaving
    // only the defaults.
    if (lines.size() > 1) {
        eth0->setFromInterfaces(lines);
        eth1->setFromInterfaces(lines);
    }
    bool written = true;
    // The line count is the only test: a file with as many lines as the default text is left as it
    // is, whatever it holds, and any other count, an empty file included, is rewritten from the
    // current values.
    if (lines.size() != defaults.size())
        written = writeToInterfaces();

    // On the hardware control unit eth0 is taken down; otherwise it is restarted, like eth1, only
    // when it is not already running.
    if (SystemInformation::instance().isHardwareCU())
        eth0->stopInterface();
    else if (!eth0->isRunning())
        eth0->restart();
    if (!eth1->isRunning())
        eth1->restart();

    if (!written)
        qDebug().noquote() << "Error initialising ethernet. Exception: " + QString::number(kFileNotWritable);
    return written;
}

EthInterfaceData* EthernetInterfaces::interfaceByName(const QString& name) const
{
    // Linear search; nullptr for any name other than the four created in the constructor.
    for (EthInterfaceData* data : m_interfaces) {
        if (data->name() == name)
            return data;
    }
    return nullptr;
}

EthInterfaceData* EthernetInterfaces::getExternalCommEthInterface() const
{
    const SystemInformation& system = SystemInformation::instance();
    // Off the hardware control unit, external traffic uses eth0; on it, the display of a combined
    // unit uses lo:2 and every other case eth1.
    if (!system.isHardwareCU())
        return interfaceByName(QStringLiteral("eth0"));
    const bool display = system.isCombinedUnit() && system.isSoftwareCU();
    return interfaceByName(display ? QStringLiteral("lo:2") : QStringLiteral("eth1"));
}

EthInterfaceData* EthernetInterfaces::getInternalCommEthInterface() const
{
    const SystemInformation& system = SystemInformation::instance();
    if (!system.isCombinedUnit())
        return getExternalCommEthInterface();
    // Outside a combined unit both programs share the external interface; inside one the
    // junction-box software uses lo:1 and the other program lo:2.
    return interfaceByName(system.isSoftwareJB() ? QStringLiteral("lo:1") : QStringLiteral("lo:2"));
}

QList<QString> EthernetInterfaces::readFromFile() const
{
    QList<QString> lines;
    QFile file(RootPath::resolve(interfacesFile()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return lines;
}

bool EthernetInterfaces::writeStringTointerfacesFile(const QString& text)
{
    // A failed write leaves the old file whole.
    QSaveFile file(RootPath::resolve(interfacesFile()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug().noquote() << "Could not write " + file.fileName() + ": " + file.errorString();
        return false;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        qDebug().noquote() << "Could not write " + file.fileName() + ": " + file.errorString();
        return false;
    }
    return true;
}

bool EthernetInterfaces::writeToInterfaces()
{
    // Loopback block first, then eth0, then eth1; each port block opens with its own blank lines
    // but ends without a newline, hence the one added between them.
    const QString text = loopbackText() + interfaceByName(QStringLiteral("eth0"))->getFileContents() + QLatin1Char('\n')
        + interfaceByName(QStringLiteral("eth1"))->getFileContents();
    return writeStringTointerfacesFile(text);
}

QList<QString> EthernetInterfaces::splitLines(const QString& text)
{
    // Splits on newline only, so a trailing newline gives a final empty entry and an empty text
    // gives one empty entry.
    return text.split(QLatin1Char('\n'));
}
