#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ConnectionInfo;

// Wires together objects that do not know each other: objects register under a
// name, connections are registered as four texts, and updateConnections() makes
// every pending connection whose two ends are known. Each entry is tried once.
// Used from one thread at a time (construction and start-up), so no lock.
class SignalExtender : public QObject
{
    Q_OBJECT
public:
    // The single instance, created on first use and never destroyed.
    static SignalExtender* getInstance();

    // Registering a name again replaces the earlier object for later connections.
    void registerObject(QString name, QObject* object);
    // No duplicate check: the same texts twice give two connections.
    void registerConnection(QString sender, QString signal, QString receiver, QString slot,
                            Qt::ConnectionType type);
    void updateConnections();

    QObject* getObjectByName(QString name);
    int getUpdatedConnectionCount() const { return m_updatedConnectionCount; }
    // Names and connection records held; objects made and destroyed at run
    // time must leave it where it was.
    int heldEntryCount() const { return m_registeredObjects.size() + m_connections.size(); }

private:
    explicit SignalExtender(QObject* parent = nullptr);

    static SignalExtender* signalExtender;

    // A destroyed object counts as not registered, and its name is dropped.
    QHash<QString, QPointer<QObject>> m_registeredObjects;
    // Only the entries not yet tried; each is tried once and then dropped.
    QList<ConnectionInfo*> m_connections;
    int m_updatedConnectionCount = 0;
};
