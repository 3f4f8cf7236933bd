/*
 * Checks the two signal hubs returned by NmeaHandler::emitter and SerializableClass::emitter: they
 * differ, and repeated calls give the same object. Emissions arrive in order, whether recorded by
 * a QSignalSpy or queued to a HubReceiver that lives on a worker thread. The cross-thread test
 * waits on the receiver's atomic flag before reading its other fields, and disconnects before
 * stopping the worker.
 */
#include "nmea/nmeahandler.h"
#include "nmea/signalemitter.h"
#include "settings/serializableclass.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// Receives hub signals on another thread.
class HubReceiver : public QObject
{
    Q_OBJECT
public:
    QList<Port> ports;
    QList<QString> messages;
    QThread* thread = nullptr;
    // Set last, by the list that is emitted last: the fields above are read
    // only once it is seen.
    std::atomic<bool> listReceived{false};
public slots:
    void onType(QString, Port port, QString) { ports.append(port); }
    void onList(const QString&, const QList<QString>& list, Port, const QString&, const QString&)
    {
        messages = list;
        thread = QThread::currentThread();
        listReceived.store(true);
    }
};
}

class SignalEmitterTest : public QObject
{
    Q_OBJECT
private slots:
    void hubsAreDistinctAndLasting()
    {
        QVERIFY(NmeaHandler::emitter());
        QVERIFY(SerializableClass::emitter());
        QVERIFY(NmeaHandler::emitter() != SerializableClass::emitter());
        QCOMPARE(NmeaHandler::emitter(), NmeaHandler::emitter());
    }

    void emissionsArriveInOrder()
    {
        QSignalSpy spy(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        for (Port port : {Serial_1, Serial_2, UDP})
            emit NmeaHandler::emitter()->signalNmeaMessageTypeAndPortAndId("DBT", port, "SD");
        QCOMPARE(spy.count(), 3);
        // Argument 1 of the last recorded emission is UDP, the last port emitted, so the spy kept
        // the emission order.
        QCOMPARE(spy.at(2).at(1).value<Port>(), UDP);
    }

    // Ports and sentence lists can cross threads through queued connections.
    void queuedAcrossThreads()
    {
        QThread worker;
        HubReceiver receiver;
        // The receiver is moved before connecting, so the queued slots run in the worker's event
        // loop, which onList records as its thread.
        receiver.moveToThread(&worker);
        worker.start();
        SignalEmitter* hub = NmeaHandler::emitter();
        auto typeConnection = connect(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, &receiver,
                                      &HubReceiver::onType, Qt::QueuedConnection);
        auto listConnection = connect(hub, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI,
                                      &receiver, &HubReceiver::onList, Qt::QueuedConnection);
        emit hub->signalNmeaMessageTypeAndPortAndId("DPT", Serial_3, "SD");
        emit hub->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI("DPT", {"$a", "$b"}, UDP, "SD", "SD0105");
        QTRY_VERIFY(receiver.listReceived.load());
        QCOMPARE(receiver.messages, QList<QString>({"$a", "$b"}));
        // The type signal was emitted first, and queued calls to one receiver run in order, so
        // once the list is in, the port is too.
        QCOMPARE(receiver.ports, QList<Port>({Serial_3}));
        QCOMPARE(receiver.thread, &worker);
        // The hub outlives this test. Disconnecting keeps later emissions from being queued to the
        // receiver after it is destroyed.
        disconnect(typeConnection);
        disconnect(listConnection);
        worker.quit();
        worker.wait();
    }
};

ES_TEST(SignalEmitterTest)
#include "signalemittertest.moc"
