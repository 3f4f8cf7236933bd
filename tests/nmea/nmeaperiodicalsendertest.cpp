/*
 * Checks NmeaPeriodicalSender by calling its tick, sendPeriodicalMessages, by hand and reading
 * what reaches the shared NmeaHandler emitter through HubRecorder. Each case builds a fresh
 * ESCommunicationsSetup with every sentence off and wraps it in a TmpPortsSetupAdapter. Handlers
 * are parented to a throwaway QObject, and cleanup deletes them before the adapter and the setup.
 * The cases cover interval factors, which handlers count ticks, the order and splitting of
 * emissions per port, heartbeat copies for the alert group, port-setup switches that differ by
 * system kind, timer intervals and a tick with no adapter.
 */
#include "nmea/nmeahandler.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeaperiodicalsender.h"
#include "nmea/signalemitter.h"
#include "settings/esalertsetup.h"
#include "settings/escommunicationssetup.h"
#include "settings/esportsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// One emission on the send hub.
struct Emission
{
    // Set from which of the two hub signals fired: true for the alert signal, false for the plain
    // one.
    bool alert;
    // The type passed with the emission. For a proprietary DPT handler this is PZRWDPT rather than
    // the handler's own type.
    QString type;
    QList<QString> sentences;
    Port port;
};

// Records what the sender hands to the send hub.
class HubRecorder
{
public:
    // The lambdas have no context object and the emitter is process-wide, so the connections are
    // kept and cut in the destructor. Without that, a later case's emission would call record on a
    // destroyed recorder.
    HubRecorder()
    {
        SignalEmitter* hub = NmeaHandler::emitter();
        m_connections.append(QObject::connect(
            hub, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI,
            [this](const QString& type, const QList<QString>& sentences, Port port, const QString& id,
                   const QString& sfi) { record(false, type, sentences, port, id, sfi); }));
        m_connections.append(QObject::connect(
            hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI,
            [this](const QString& type, const QList<QString>& sentences, Port port, const QString& id,
                   const QString& sfi) { record(true, type, sentences, port, id, sfi); }));
    }
    ~HubRecorder()
    {
        for (const auto& connection : m_connections)
            QObject::disconnect(connection);
    }

    QList<Emission> emissions;
    // Starts true and is ANDed on every emission, so one emission with a nonempty id or SFI clears
    // it for the rest of the recorder's life.
    bool destinationsEmpty = true;

private:
    void record(bool alert, const QString& type, const QList<QString>& sentences, Port port, const QString& id,
                const QString& sfi)
    {
        // The port is stored for comparison. id and sfi are only folded into destinationsEmpty.
        emissions.append({alert, type, sentences, port});
        destinationsEmpty = destinationsEmpty && id.isEmpty() && sfi.isEmpty();
    }

    QList<QMetaObject::Connection> m_connections;
};

// A plain handler: with no output object it sends its sentence's fields as they are.
NmeaHandler* makeHandler(QObject* parent, const QString& type, bool periodic, const QList<Port>& ports,
                         bool proprietary = false)
{
    // The handler's parent is the case's owner object, so it dies in cleanup and never needs
    // deleting by the case.
    auto* handler = new NmeaHandler(nullptr, type, periodic, parent, proprietary, false, false);
    handler->setListOfPorts(ports);
    return handler;
}

QString sentenceOf(NmeaHandler* handler)
{
    // value(0) yields an empty string when the handler has no sentence, so a comparison fails
    // instead of indexing out of range.
    return handler->getMessageStringsList().value(0);
}

} // namespace

class NmeaPeriodicalSenderTest : public QObject
{
    Q_OBJECT
private:
    // Built in init and reset in cleanup in reverse order: handlers first, then the adapter, then
    // the setup it wraps.
    std::unique_ptr<ESCommunicationsSetup> m_setup;
    std::unique_ptr<TmpPortsSetupAdapter> m_adapter;
    std::unique_ptr<QObject> m_handlers;

    // Every sentence switched off on every port; the cases switch on what they need.
    void switchEverythingOff()
    {
        // Every serializable child of the communications setup is handled as a port setup. In
        // these cases 1 is the off value, and portSetupSwitches writes 0 to switch one on.
        for (SerializableClass* child : m_setup->serializableChildren()) {
            auto* port = qobject_cast<ESPortSetup*>(child);
            port->setDPT(1);
            port->setPZRWDPT(1);
            port->setDBS(1);
            port->setDBK(1);
            port->setDBT(1);
            port->setAlarm(1);
        }
    }

    std::unique_ptr<NmeaPeriodicalSender> makeSender(const QList<NmeaHandler*>& handlers)
    {
        auto sender = std::make_unique<NmeaPeriodicalSender>(handlers);
        // Setting the adapter also starts the sender's timer, as timerIntervals shows. The cases
        // here still tick by hand.
        sender->setPortsSetupAdapter(m_adapter.get());
        return sender;
    }

private slots:
    void init()
    {
        m_setup = std::make_unique<ESCommunicationsSetup>(nullptr, "CommunicationsSetup");
        // All switches go off before the adapter wraps the setup, so only a handler's own port
        // list makes it send unless a case turns a switch back on.
        switchEverythingOff();
        m_adapter = std::make_unique<TmpPortsSetupAdapter>(m_setup.get());
        m_handlers = std::make_unique<QObject>();
    }

    void cleanup()
    {
        m_handlers.reset();
        m_adapter.reset();
        m_setup.reset();
    }

    void intervalFactor_data()
    {
        QTest::addColumn<int>("factor");
        QTest::addColumn<QList<int>>("sendingTicks");
        // A factor of N sends on ticks N, 2N, 3N and so on. With factor 1 the loop stops after
        // tick 12, once twelve sending ticks are found.
        QTest::newRow("every tick") << 1 << QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QTest::newRow("every 5th tick") << 5 << QList<int>({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60});
        // Only two rows fit into the 60-tick cap, ticks 30 and 60.
        QTest::newRow("heartbeat: every 30th tick") << 30 << QList<int>({30, 60});
    }

    void intervalFactor()
    {
        QFETCH(int, factor);
        QFETCH(QList<int>, sendingTicks);
        NmeaHandler* handler = makeHandler(m_handlers.get(), "GGA", true, {UDP});
        handler->setSendingIntervalFactor(factor);
        auto sender = makeSender({handler});
        HubRecorder hub;
        QList<int> ticks;
        // Stops at whichever comes first: enough sending ticks found, or tick 60.
        for (int tick = 1; ticks.size() < sendingTicks.size() && tick <= 60; ++tick) {
            // Argument 0 keeps the timer on the configured interval (see timerIntervals). Only the
            // emissions matter here.
            sender->sendPeriodicalMessages(0);
            // Any emission marks the tick as a sending one. The list is cleared so the next tick
            // is judged on its own output.
            if (!hub.emissions.isEmpty())
                ticks.append(tick);
            hub.emissions.clear();
        }
        QCOMPARE(ticks, sendingTicks);
    }

    // Only periodic handlers with a port count and send; the others keep
    // their counters.
    void handlersWithoutPortsNeitherCountNorSend()
    {
        NmeaHandler* noPorts = makeHandler(m_handlers.get(), "GLL", true, {});
        NmeaHandler* notPeriodic = makeHandler(m_handlers.get(), "RMC", false, {UDP, Serial_1});
        // Gives the non-periodic handler a factor other than 1, so a counter that moved at all
        // would show in the check below.
        notPeriodic->setSendingIntervalFactor(3);
        auto sender = makeSender({noPorts, notPeriodic});
        HubRecorder hub;
        for (int tick = 0; tick < 5; ++tick)
            sender->sendPeriodicalMessages(0);
        QVERIFY(hub.emissions.isEmpty());
        // After five ticks both counters are still 0. An empty port list or a non-periodic flag
        // keeps the handler out of the count.
        QCOMPARE(noPorts->getSendingIntervalCounter(), 0);
        QCOMPARE(notPeriodic->getSendingIntervalCounter(), 0);
    }

    // Depth sentences of every kind go out one per emission in list order,
    // the rest of a port as one list per handler; every emission names its
    // own handler's type, which decides what may go out in standby.
    void depthSentencesTravelAlone()
    {
        NmeaHandler* gga = makeHandler(m_handlers.get(), "GGA", true, {UDP});
        NmeaHandler* dpt = makeHandler(m_handlers.get(), "DPT", true, {UDP, Serial_1});
        NmeaHandler* gll = makeHandler(m_handlers.get(), "GLL", true, {UDP});
        NmeaHandler* proprietaryDpt = makeHandler(m_handlers.get(), "DPT", true, {UDP}, true);
        // Not periodic and without ports, so it adds no emission.
        NmeaHandler* idle = makeHandler(m_handlers.get(), "XDR", false, {});
        auto sender = makeSender({gga, dpt, gll, proprietaryDpt, idle});
        HubRecorder hub;
        sender->sendPeriodicalMessages(0);

        // Confirms the proprietary handler really builds a PZRWDPT sentence, so the PZRWDPT
        // expectation below rests on the handler itself.
        QVERIFY(sentenceOf(proprietaryDpt).startsWith("$PZRWDPT,"));
        // Every depth emission comes before GGA and GLL, even though GGA is listed first. The DPT
        // handler's Serial_1 emission precedes its UDP one, though its ports list UDP first.
        const QList<Emission> expected{{false, "DPT", {sentenceOf(dpt)}, Serial_1},
                                       {false, "DPT", {sentenceOf(dpt)}, UDP},
                                       {false, "PZRWDPT", {sentenceOf(proprietaryDpt)}, UDP},
                                       {false, "GGA", {sentenceOf(gga)}, UDP},
                                       {false, "GLL", {sentenceOf(gll)}, UDP}};
        QCOMPARE(hub.emissions.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY(!hub.emissions.at(i).alert);
            QCOMPARE(hub.emissions.at(i).type, expected.at(i).type);
            QCOMPARE(hub.emissions.at(i).sentences, expected.at(i).sentences);
            QCOMPARE(hub.emissions.at(i).port, expected.at(i).port);
        }
        // None of the emissions names a destination id or SFI.
        QVERIFY(hub.destinationsEmpty);
    }

    void heartbeatToTheAlertGroup_data()
    {
        QTest::addColumn<int>("alertGroup");
        QTest::addColumn<Port>("port");
        QTest::addColumn<int>("alertEmissions");
        // Group 0 adds no alert copy. Group 1 adds one only when the heartbeat's own port is UDP.
        QTest::newRow("network, group Default") << 0 << UDP << 0;
        QTest::newRow("network, group BAM1") << 1 << UDP << 1;
        QTest::newRow("serial port, group BAM1") << 1 << Serial_1 << 0;
    }

    void heartbeatToTheAlertGroup()
    {
        QFETCH(int, alertGroup);
        QFETCH(Port, port);
        QFETCH(int, alertEmissions);
        NmeaHandler* heartbeat = makeHandler(m_handlers.get(), "HBT", true, {port});
        NmeaHandler* gga = makeHandler(m_handlers.get(), "GGA", true, {port});
        auto sender = makeSender({heartbeat, gga});
        // Lives on the stack. The sender only receives its address.
        ESAlertSetup alertSetup(nullptr, "AlertSetup");
        alertSetup.setAlertGroup(alertGroup);
        sender->setAlertSetup(&alertSetup);
        HubRecorder hub;
        sender->sendPeriodicalMessages(0);

        QList<Emission> expected;
        if (alertEmissions)
            expected.append({true, "HBT", {sentenceOf(heartbeat)}, UDP});
        expected.append({false, "HBT", {sentenceOf(heartbeat)}, port});
        expected.append({false, "GGA", {sentenceOf(gga)}, port});
        QCOMPARE(hub.emissions.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(hub.emissions.at(i).alert, expected.at(i).alert);
            QCOMPARE(hub.emissions.at(i).type, expected.at(i).type);
            QCOMPARE(hub.emissions.at(i).sentences, expected.at(i).sentences);
            QCOMPARE(hub.emissions.at(i).port, expected.at(i).port);
        }
    }

    // The junction box also sends where the port setup switches a sentence
    // on (only on output ports); the display walks the own port lists only.
    void portSetupSwitches()
    {
        // Switches DBT on for the UDP port and NMEA port 2, and PZRWDPT on for NMEA port 1. The
        // DBT and proprietary handlers have no ports of their own.
        m_setup->getUdpPortSetup()->setDBT(0);
        m_setup->getNmeaPort2Setup()->setDBT(0);
        m_setup->getNmeaPort1Setup()->setPZRWDPT(0);
        NmeaHandler* dbt = makeHandler(m_handlers.get(), "DBT", true, {});
        NmeaHandler* proprietaryDpt = makeHandler(m_handlers.get(), "DPT", true, {}, true);
        NmeaHandler* dbs = makeHandler(m_handlers.get(), "DBS", true, {Serial_2});
        auto sender = makeSender({dbt, proprietaryDpt, dbs});
        HubRecorder hub;
        sender->sendPeriodicalMessages(0);

        QList<QPair<Port, QString>> sent;
        for (const Emission& emission : hub.emissions) {
            for (const QString& sentence : emission.sentences)
                sent.append({emission.port, sentence.mid(1, sentence.indexOf(',') - 1)});
        }
        QList<QPair<Port, QString>> expected;
        // On a software junction box the switches add PZRWDPT on Serial_1 and SDDBT on UDP. The
        // NMEA port 2 DBT switch yields nothing on Serial_2. Otherwise only the DBS handler's own
        // Serial_2 emission goes out.
        if (SystemInformation::instance().isSoftwareJB())
            expected = {{Serial_1, "PZRWDPT"}, {Serial_2, "SDDBS"}, {UDP, "SDDBT"}};
        else
            expected = {{Serial_2, "SDDBS"}};
        QCOMPARE(sent, expected);
    }

    void timerIntervals()
    {
        // Traces the single-shot timer. It is idle until an adapter is set, then runs at the set
        // 500 ms. Argument 1, and restartTimer, rearm it at 1000 ms. Argument 0, and
        // sendPeriodicalFromTimeout, rearm it at 500 ms.
        NmeaPeriodicalSender sender(QList<NmeaHandler*>{});
        QVERIFY(!sender.timer()->isActive());
        QVERIFY(sender.timer()->isSingleShot());
        QCOMPARE(sender.sendingIntervalMs(), 1000);
        sender.setSendingIntervalMs(500);
        // Changing the interval alone does not start the timer.
        QVERIFY(!sender.timer()->isActive());
        sender.setPortsSetupAdapter(m_adapter.get());
        QVERIFY(sender.timer()->isActive());
        QCOMPARE(sender.timer()->interval(), 500);
        sender.sendPeriodicalMessages(1);
        QCOMPARE(sender.timer()->interval(), 1000);
        sender.sendPeriodicalMessages(0);
        QVERIFY(sender.timer()->isActive());
        QCOMPARE(sender.timer()->interval(), 500);
        sender.restartTimer();
        QCOMPARE(sender.timer()->interval(), 1000);
        sender.sendPeriodicalFromTimeout();
        QCOMPARE(sender.timer()->interval(), 500);
    }

    void tickWithoutPortsAdapter()
    {
        NmeaHandler* gga = makeHandler(m_handlers.get(), "GGA", true, {UDP});
        NmeaPeriodicalSender sender(QList<NmeaHandler*>{gga});
        HubRecorder hub;
        // Also makes the case fail if this debug line is not logged.
        QTest::ignoreMessage(QtDebugMsg, "NmeaPeriodicalSender: no ports adapter, nothing sent");
        sender.sendPeriodicalMessages(0);
        QVERIFY(hub.emissions.isEmpty());
        // The missing adapter stops the tick before any handler counter moves.
        QCOMPARE(gga->getSendingIntervalCounter(), 0);
        // The timer was idle before this call, because no adapter was ever set. The tick rearms it
        // all the same.
        QVERIFY(sender.timer()->isActive());
    }
};

ES_TEST(NmeaPeriodicalSenderTest)
#include "nmeaperiodicalsendertest.moc"
