/*
 * Checks a process-wide extender that stores named objects and connection requests given as signal
 * and slot texts, and makes those connections only when updateConnections runs. Objects and
 * connections may be registered in either order before an update. Each update tries every pending
 * entry once and drops it, whether it connects or only prints a message. Because the extender
 * outlives every case, each case takes fresh names from uniqueName and init flushes anything still
 * pending.
 */
#include "messagecapture.h"
#include "settings/signalextender.h"
#include "testregistry.h"

#include <QTest>

namespace {
// Serves as both sender and receiver, so one class covers both ends of every connection.
class Pinger : public QObject
{
    Q_OBJECT
public:
    // Counts slot calls, so duplicated or missing connections show up as a count other than one.
    int received = 0;
    int lastValue = 0;
signals:
    void ping(int value);
public slots:
    // Records every delivery and the last argument, so a test can tell a ping sent after the
    // update from one sent before it.
    void onPing(int value)
    {
        ++received;
        lastValue = value;
    }
};

// Written in the form the SIGNAL() and SLOT() macros produce: the leading 2 marks a signal and the
// leading 1 marks a slot.
const QString kSignal = QStringLiteral("2ping(int)");
const QString kSlot = QStringLiteral("1onPing(int)");
} // namespace

// The extender is one instance for the whole process: every case uses names of
// its own and first makes whatever earlier cases left pending.
class SignalExtenderTest : public QObject
{
    Q_OBJECT
private:
    // Always the same object, so registrations from earlier cases stay in it.
    SignalExtender* extender = SignalExtender::getInstance();
    // Grows across all cases, so no name is ever registered twice by accident.
    int serial = 0;

    // For example, the first call with "sender" gives "sender_1" and a following call with
    // "receiver" gives "receiver_2".
    QString uniqueName(const char* role) { return QStringLiteral("%1_%2").arg(role).arg(++serial); }

private slots:
    // Runs before every case and makes or drops whatever an earlier case left pending, so counts
    // and captured messages only reflect the current case.
    void init() { extender->updateConnections(); }

    void singleInstance() { QCOMPARE(SignalExtender::getInstance(), extender); }

    // The connection type is stored as an int and cast back at the call, so the column needs no
    // extra metatype.
    void connectsWhateverIsRegisteredFirst_data()
    {
        QTest::addColumn<bool>("objectsFirst");
        QTest::addColumn<int>("type");
        QTest::newRow("objects first") << true << int(Qt::AutoConnection);
        QTest::newRow("connection first") << false << int(Qt::AutoConnection);
        QTest::newRow("queued type kept") << false << int(Qt::QueuedConnection);
    }
    void connectsWhateverIsRegisteredFirst()
    {
        QFETCH(bool, objectsFirst);
        QFETCH(int, type);
        Pinger sender;
        Pinger receiver;
        const QString senderName = uniqueName("sender");
        const QString receiverName = uniqueName("receiver");
        auto registerObjects = [&] {
            extender->registerObject(senderName, &sender);
            extender->registerObject(receiverName, &receiver);
        };
        // Registering before or after the connection must give the same result, because the lookup
        // happens only in updateConnections.
        if (objectsFirst)
            registerObjects();
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::ConnectionType(type));
        if (!objectsFirst)
            registerObjects();
        emit sender.ping(1);
        QCOMPARE(receiver.received, 0); // nothing is connected before the update

        // The count grows by exactly one for each connection made, so one entry must add one.
        const int before = extender->getUpdatedConnectionCount();
        // Any warning printed during the update would show up here, and none is expected.
        MessageCapture capture;
        extender->updateConnections();
        QCOMPARE(extender->getUpdatedConnectionCount(), before + 1);
        QCOMPARE(capture.taken(), QStringList());
        emit sender.ping(7);
        // A queued connection delivers only when posted events are processed, so the slot must not
        // have run yet.
        if (type == Qt::QueuedConnection) {
            QCOMPARE(receiver.received, 0);
            QCoreApplication::sendPostedEvents();
        }
        // One call with value 7: the ping(1) sent before the update was never delivered.
        QCOMPARE(receiver.received, 1);
        QCOMPARE(receiver.lastValue, 7);
    }

    // Identical requests are not merged: each one becomes its own connection, so one emission
    // calls the slot twice.
    void sameTextsTwiceMakeTwoConnections()
    {
        Pinger sender;
        Pinger receiver;
        const QString senderName = uniqueName("sender");
        const QString receiverName = uniqueName("receiver");
        extender->registerObject(senderName, &sender);
        extender->registerObject(receiverName, &receiver);
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        extender->updateConnections();
        emit sender.ping(1);
        QCOMPARE(receiver.received, 2);
    }

    // Each entry is tried once: a receiver that registers late is never connected.
    void lateReceiverIsReportedAndNeverConnected()
    {
        Pinger sender;
        Pinger receiver;
        const QString senderName = uniqueName("sender");
        const QString receiverName = uniqueName("receiver");
        extender->registerObject(senderName, &sender);
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        {
            // The captured text is compared word for word with the extender's message, so any
            // change to its wording must be made here too.
            MessageCapture capture;
            extender->updateConnections();
            QCOMPARE(capture.taken(),
                     QStringList(receiverName + " slot owner has not been registerd within Signalextender."));
        }
        // The entry was already tried and dropped in the update above, so registering the receiver
        // now has no effect.
        extender->registerObject(receiverName, &receiver);
        const int count = extender->getUpdatedConnectionCount();
        MessageCapture capture;
        extender->updateConnections();
        QCOMPARE(capture.taken(), QStringList());
        // An unchanged count and no message show that the dropped entry was not tried again.
        QCOMPARE(extender->getUpdatedConnectionCount(), count);
        emit sender.ping(1);
        QCOMPARE(receiver.received, 0);
    }

    // Only the sender is named even though the receiver is missing as well, and the second update
    // prints nothing because the entry is already gone.
    void missingSenderIsReportedAlone()
    {
        const QString senderName = uniqueName("sender");
        const QString receiverName = uniqueName("receiver");
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        MessageCapture capture;
        extender->updateConnections();
        extender->updateConnections();
        QCOMPARE(capture.taken(),
                 QStringList(senderName + " signal source has not been registerd within Signalextender."));
    }

    // Registering a name again points lookups at the new object, but a connection that was already
    // made stays with the old one.
    void replacedObjectServesLaterConnectionsOnly()
    {
        Pinger sender;
        Pinger first;
        Pinger second;
        const QString senderName = uniqueName("sender");
        const QString receiverName = uniqueName("receiver");
        extender->registerObject(senderName, &sender);
        extender->registerObject(receiverName, &first);
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        extender->updateConnections();
        extender->registerObject(receiverName, &second);
        QCOMPARE(extender->getObjectByName(receiverName), &second);
        extender->registerConnection(senderName, kSignal, receiverName, kSlot, Qt::AutoConnection);
        extender->updateConnections();
        emit sender.ping(1);
        // The first connection still reaches the first receiver, and the later one reaches the
        // replacement, so each gets exactly one call.
        QCOMPARE(first.received, 1);
        QCOMPARE(second.received, 1);
    }

    void lookupByName()
    {
        const QString name = uniqueName("object");
        // An unknown name gives nullptr.
        QCOMPARE(extender->getObjectByName(name), nullptr);
        auto* object = new QObject;
        extender->registerObject(name, object);
        QCOMPARE(extender->getObjectByName(name), object);
        // A destroyed object is never handed out or connected.
        delete object;
        QCOMPARE(extender->getObjectByName(name), nullptr);
    }
};

ES_TEST(SignalExtenderTest)
#include "signalextendertest.moc"
