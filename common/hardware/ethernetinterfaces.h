#pragma once

#include <QList>
#include <QObject>
#include <QString>

class EthInterfaceData;

// The board's network interfaces and the system network file that keeps the
// two Ethernet ports' settings; tells the communication layer which interface
// carries ship-network traffic (external) and which the traffic between the
// two programs (internal). Only the junction-box program rewrites the file
// when a setting changes.
class EthernetInterfaces : public QObject
{
    Q_OBJECT
public:
    EthernetInterfaces(QObject* parent, QString name);

    // The start-up reading; false when the network file could not be rewritten.
    bool init();

    EthInterfaceData* interfaceByName(const QString& name) const;
    EthInterfaceData* getExternalCommEthInterface() const;
    EthInterfaceData* getInternalCommEthInterface() const;

    QList<QString> readFromFile() const;
    bool writeStringTointerfacesFile(const QString& text);

    static QString interfacesFile() { return QStringLiteral("/etc/network/interfaces"); }
    static QString loopbackText();
    static QString defaultText();

public slots:
    bool writeToInterfaces();

private:
    static QList<QString> splitLines(const QString& text);

    QList<EthInterfaceData*> m_interfaces;
};
