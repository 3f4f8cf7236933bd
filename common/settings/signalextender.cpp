/*
 * Keeps the table from names to objects and the queue of pending text connections. Each queued
 * record becomes a string-based Qt connection when updateConnections() runs and both of its ends
 * are found in the table.
 */
#include "signalextender.h"

#include "connectioninfo.h"

#include <QDebug>

SignalExtender* SignalExtender::signalExtender = nullptr;

SignalExtender::SignalExtender(QObject* parent)
    : QObject(parent)
{
}

SignalExtender* SignalExtender::getInstance()
{
    if (!signalExtender)
        signalExtender = new SignalExtender();
    return signalExtender;
}

void SignalExtender::registerObject(QString name, QObject* object)
{
    // A null object is stored too and reads back as not registered.
    m_registeredObjects.insert(name, object);
    if (!object)
        return;
    // The entry is compared with this object, so when a name has been registered again to a newer
    // object, the death of the older object does not drop the name.
    connect(object, &QObject::destroyed, this, [this, name, object] {
        const auto entry = m_registeredObjects.constFind(name);
        if (entry != m_registeredObjects.constEnd() && (entry->isNull() || entry->data() == object))
            m_registeredObjects.erase(entry);
    });
}

void SignalExtender::registerConnection(QString sender, QString signal, QString receiver, QString slot,
                                        Qt::ConnectionType type)
{
    m_connections.append(new ConnectionInfo(sender, signal, receiver, slot, type));
}

void SignalExtender::updateConnections()
{
    // Taken first: a connection made here may register more.
    const QList<ConnectionInfo*> pending = m_connections;
    m_connections.clear();
    for (const ConnectionInfo* info : pending) {
        QObject* sender = getObjectByName(info->senderName());
        QObject* receiver = getObjectByName(info->receiverName());
        // An entry with a missing end is logged and dropped, not kept for a later call.
        if (!sender) {
            qDebug().noquote() << info->senderName() + " signal source"
                    + " has not been registerd within Signalextender.";
            continue;
        }
        if (!receiver) {
            qDebug().noquote() << info->receiverName() + " slot owner"
                    + " has not been registerd within Signalextender.";
            continue;
        }
        // A signature that does not match only gives Qt's own warning.
        QObject::connect(sender, info->signalName().toLatin1().constData(), receiver,
                         info->slotName().toLatin1().constData(), info->connectionType());
    }
    // The count also includes entries skipped for a missing end, not only the ones connected.
    m_updatedConnectionCount += pending.size();
    // The records are owned here and freed after their single try.
    qDeleteAll(pending);
}

QObject* SignalExtender::getObjectByName(QString name)
{
    // An unknown name gives a null QPointer, so null comes back.
    return m_registeredObjects.value(name).data();
}
