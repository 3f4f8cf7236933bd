#pragma once

#include <QNetworkInterface>
#include <QObject>
#include <QStringList>

#include <QQueue>

#include <functional>
#include <memory>

class CommandJob;

// One network interface of the board ("eth0", "eth1", "lo:1", "lo:2") with
// its address settings. A change is applied at once with ifconfig; only the
// exact address forms are taken, and each value is a separate argument.
// Loopback and invalid interfaces are never changed. The commands run one
// after the other without waiting on the calling (main) thread.
class EthInterfaceData : public QObject
{
    Q_OBJECT
public:
    EthInterfaceData(QString name, QObject* parent = nullptr);
    ~EthInterfaceData() override;

    QString name() const { return m_name; }
    bool valid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    QString IP() const { return m_ip; }
    QString netmask() const { return m_netmask; }
    QString gateway() const { return m_gateway; }
    QString MAC() const { return m_mac; }
    bool isLoopback() const { return m_loopback; }
    bool isRunning() const;
    QNetworkInterface* network_interface() const { return m_networkInterface.get(); }

    // Takes this interface's values from the lines of a network file.
    void setFromInterfaces(const QList<QString>& lines);
    // This interface's block of the network file; empty for a loopback one.
    QString getFileContents() const;

signals:
    void changedIP();
    void owerwriteInterfacesFile();

public slots:
    void setIP(QString ip);
    void setNetmask(QString netmask);
    void setGateway(QString gateway);
    void setMAC(QString mac);
    void restart();
    void stopInterface();
    void startInterface();

private:
    // The common gate of the setters: a changeable interface and a new value.
    bool takesChange(const QString& current, const QString& value) const;
    // Queues the command behind those still running; `then` runs once it ended.
    void runIfconfig(const QStringList& arguments, std::function<void()> then = {});
    void startNextCommand();
    void lookUpInterface();
    static QString networkPart(const QString& ip);

    QString m_name;
    bool m_valid = false;
    QString m_ip;
    QString m_netmask;
    QString m_gateway;
    QString m_mac;
    bool m_loopback = false;
    std::unique_ptr<QNetworkInterface> m_networkInterface;

    struct PendingCommand
    {
        QStringList arguments;
        std::function<void()> then;
    };
    QQueue<PendingCommand> m_pendingCommands;
    bool m_commandRunning = false;
};
