/*
 * Exercises the NmeaHandler base: how it picks its talker, how it keeps its own port list, which
 * ports each send path emits to, and how just-forwarded and kept-as-received sentences behave.
 * Every send is observed through QSignalSpy on the shared NmeaHandler::emitter(), so tests only
 * count emissions and inspect their arguments. Port selection reads a static ports-setup adapter
 * that HandlerPortsFixture installs and removes, and cleanup() clears it again along with the
 * shared validity timer. Expected port lists differ between junction-box and display builds and
 * are chosen at run time through junctionBox().
 */
#include "nmea/handlers/handlerack.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeamessage.h"
#include "settings/escommunicationssetup.h"
#include "settings/esportsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A communications setup with its factory values, installed as the ports
// adapter of every handler for the fixture's lifetime.
struct HandlerPortsFixture
{
    HandlerPortsFixture()
        : setup(nullptr, "CommunicationsSetup")
        , adapter(&setup)
    {
        // Every switch gets its class-info default before the adapter is published, so no handler
        // can read the setup half filled.
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // The adapter is static and shared by all handlers, which is why the destructor puts
        // nullptr back rather than leaving a pointer to a member about to be destroyed.
        NmeaHandler::setPortsSetupAdapter(&adapter);
    }
    ~HandlerPortsFixture() { NmeaHandler::setPortsSetupAdapter(nullptr); }

    // Declared before adapter on purpose: members are built in declaration order, and the
    // adapter's initializer takes this object's address.
    ESCommunicationsSetup setup;
    TmpPortsSetupAdapter adapter;
};

// Reads the Port argument at index portArgument from each recorded emission, in emission order,
// and converts it to int so it compares with the int lists in the data tables. The index depends
// on the signal: 1 for the by-type signal, 2 for the prepared and list signals.
QList<int> portsOf(const QSignalSpy& spy, int portArgument)
{
    QList<int> ports;
    for (const QList<QVariant>& emission : spy)
        ports.append(emission.at(portArgument).value<Port>());
    return ports;
}

// Stands in for a received sentence: the factory creates the class for the type, and if the body
// fails to deserialize (nonzero result) the message is dropped and nullptr is returned, which
// callers catch with QVERIFY. A null from the factory passes through unchanged.
std::unique_ptr<NmeaMessage> received(const QString& talker, const QString& type, const QString& body)
{
    std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
    if (message && message->deserializeParameters(body) != 0)
        message.reset();
    return message;
}

// Used to choose which of each row's two expected port lists applies to the running build.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

} // namespace

// Talker, ports and the send paths of the handler base.
class NmeaHandlerTest : public QObject
{
    Q_OBJECT
private slots:
    // Handlers share the static adapter and the validity timer, so both are reset after every test
    // function; otherwise one test's state would reach the next.
    void cleanup()
    {
        NmeaHandler::setPortsSetupAdapter(nullptr);
        NmeaHandler::validityTimer()->stop();
    }

    // Each row sets the constructor's proprietary and noTalker flags and gives the talker and the
    // text that an empty handler's sentence must start with. The IIVBW row checks only a prefix;
    // the other two rows check the whole empty sentence, checksum included.
    void builtSentences_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("proprietary");
        QTest::addColumn<bool>("noTalker");
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("start");
        QTest::newRow("proprietary PAIR") << "PAIR" << true << false << "PZRW" << "$PZRWPAIR,,,*29\r\n";
        QTest::newRow("no talker IIVBW") << "IIVBW" << false << true << "" << "$IIVBW,";
        QTest::newRow("own talker DBT") << "DBT" << false << false << "SD" << "$SDDBT,,f,,M,,F*28\r\n";
    }
    void builtSentences()
    {
        QFETCH(QString, type);
        QFETCH(bool, proprietary);
        QFETCH(bool, noTalker);
        QFETCH(QString, talker);
        QFETCH(QString, start);
        // The fifth and seventh constructor arguments carry the row's proprietary and noTalker
        // flags; the others are null or false.
        NmeaHandler handler(nullptr, type, false, nullptr, proprietary, false, noTalker);
        QCOMPARE(handler.mnemonic_code(), talker);
        // Even with nothing received, the handler builds exactly one sentence of empty fields, and
        // that sentence must pass validateMessage with result 0.
        const QList<QString> sentences = handler.getMessageStringsList();
        QCOMPARE(sentences.size(), 1);
        QVERIFY2(sentences.first().startsWith(start), qPrintable(sentences.first()));
        QCOMPARE(NmeaMessage::validateMessage(sentences.first()), 0);
    }

    // A noTalker handler ignores setMnemonic_code and keeps an empty talker, while an ordinary
    // handler takes the new one.
    void talkerReplacement()
    {
        NmeaHandler noTalker(nullptr, "IIVBW", false, nullptr, false, false, true);
        noTalker.setMnemonic_code("GP");
        QCOMPARE(noTalker.mnemonic_code(), QString());

        NmeaHandler ownTalker(nullptr, "GGA", false, nullptr, false, false, false);
        ownTalker.setMnemonic_code("GP");
        QCOMPARE(ownTalker.mnemonic_code(), QString("GP"));
    }

    // Ports form a set kept in first-seen order. A second addPort is ignored, setListOfPorts drops
    // later duplicates (Serial_2, given twice, stays first), and removing Serial_3, which is not
    // in the list, changes nothing.
    void portListKeepsEachPortOnce()
    {
        NmeaHandler handler(nullptr, "DBT", false, nullptr, false, false, false);
        handler.addPort(UDP);
        handler.addPort(UDP);
        QCOMPARE(handler.getListOfPorts(), QList<Port>({UDP}));

        handler.setListOfPorts({Serial_2, UDP, Serial_2, Serial_1});
        QCOMPARE(handler.getConst_sending_ports_list(), QList<Port>({Serial_2, UDP, Serial_1}));

        handler.removePort(UDP);
        handler.removePort(Serial_3);
        QCOMPARE(handler.getListOfPorts(), QList<Port>({Serial_2, Serial_1}));
    }

    // A port takes the sentence when its setup switches the type on (output
    // ports only) or when it is in the handler's own list; ascending order.
    void sendingPorts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("proprietary");
        QTest::addColumn<QStringList>("switchedOn"); // "<port setup>/<field>"
        QTest::addColumn<QList<Port>>("ownPorts");
        // Expected ports are ints, one list per build; the test uses whichever list matches
        // junctionBox().
        QTest::addColumn<QList<int>>("displayPorts");
        QTest::addColumn<QList<int>>("junctionBoxPorts");
        QTest::newRow("DBT on UDP plus own Serial_2")
            << "DBT" << false << QStringList{"UdpPortSetup/DBT"} << QList<Port>{Serial_2} << QList<int>{1, 3}
            << QList<int>{1, 3};
        QTest::newRow("DBT on serial 1 and UDP")
            << "DBT" << false << QStringList{"NmeaPort1Setup/DBT", "UdpPortSetup/DBT"} << QList<Port>{}
            << QList<int>{3} << QList<int>{0, 3};
        // A switch on serial port 2 sends nothing in either build, even though it is switched on.
        QTest::newRow("input-only serial 2 switched on")
            << "DBT" << false << QStringList{"NmeaPort2Setup/DBT"} << QList<Port>{} << QList<int>{} << QList<int>{};
        QTest::newRow("DBT off everywhere") << "DBT" << false << QStringList{} << QList<Port>{} << QList<int>{}
                                            << QList<int>{};
        // GGA has no switch in any port setup, so the handler's own UDP port is the only one used.
        QTest::newRow("type without switch") << "GGA" << false << QStringList{} << QList<Port>{UDP}
                                             << QList<int>{3} << QList<int>{3};
        QTest::newRow("proprietary depth by its own switch")
            << "DPT" << true << QStringList{"UdpPortSetup/PZRWDPT"} << QList<Port>{} << QList<int>{3}
            << QList<int>{3};
        // A proprietary type is switched under its PZRW-prefixed name, so switching on plain DPT
        // leaves every port off.
        QTest::newRow("proprietary depth ignores the standard switch")
            << "DPT" << true << QStringList{"UdpPortSetup/DPT", "NmeaPort1Setup/DPT"} << QList<Port>{}
            << QList<int>{} << QList<int>{};
    }
    void sendingPorts()
    {
        QFETCH(QString, type);
        QFETCH(bool, proprietary);
        QFETCH(QStringList, switchedOn);
        QFETCH(QList<Port>, ownPorts);
        QFETCH(QList<int>, displayPorts);
        QFETCH(QList<int>, junctionBoxPorts);
        HandlerPortsFixture ports;
        // Every switch of the type starts off, so the rows name all that are on.
        const QByteArray key = (proprietary ? "PZRW" : "") + type.toLatin1();
        for (ESPortSetup* portSetup : ports.setup.findChildren<ESPortSetup*>()) {
            // Only setups that declare this property are written; Qt's setProperty would otherwise
            // add a dynamic property to the other setups.
            if (portSetup->property(key).isValid())
                portSetup->setProperty(key, 1);
        }
        for (const QString& entry : switchedOn) {
            // The text before the slash is the child setup's object name and the text after it is
            // the field; QVERIFY stops the row if no child has that name.
            ESPortSetup* portSetup = ports.setup.findChild<ESPortSetup*>(entry.section('/', 0, 0));
            QVERIFY(portSetup);
            // Writing 0 switches the type on, the reverse of the 1 written above. QVERIFY on the
            // result catches a misspelt field, because Qt returns false for a name that is not a
            // declared property.
            QVERIFY(portSetup->setProperty(entry.section('/', 1).toLatin1(), 0));
        }
        NmeaHandler handler(nullptr, type, false, nullptr, proprietary, false, false);
        handler.setListOfPorts(ownPorts);
        const QList<int> expected = junctionBox() ? junctionBoxPorts : displayPorts;

        // One spy per send path: sendMessage, the two single prepared-sentence paths, and the list
        // path. Each spy records one emission per chosen port.
        QSignalSpy byType(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        QSignalSpy prepared(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        QSignalSpy lists(NmeaHandler::emitter(),
                         &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI);

        handler.sendMessage();
        // On the by-type signal, argument 1 is the port, argument 0 the type and argument 2 the
        // handler's talker.
        QCOMPARE(portsOf(byType, 1), expected);
        for (const QList<QVariant>& emission : byType) {
            QCOMPARE(emission.at(0).toString(), type);
            QCOMPARE(emission.at(2).toString(), handler.mnemonic_code());
        }

        // Both single-sentence paths emit on the same signal and choose the same ports, so the spy
        // holds the expected list twice, first for the prepared sentence and then for the
        // forwarded one. Argument 3 is false for both, unlike forwardMessageToConnectedDevices
        // below.
        handler.sendPreparedMessage("$SDDBT,1.0,f,,M,,F*00\r\n");
        handler.forwardMessageToExternalInterfaces("$SDDBT,2.0,f,,M,,F*00\r\n");
        QCOMPARE(portsOf(prepared, 2), expected + expected);
        for (const QList<QVariant>& emission : prepared)
            QCOMPARE(emission.at(3).toBool(), false);

        // The list goes out unchanged once per port, and its string arguments 3 and 4 are checked
        // to be empty.
        handler.sendListOfPreparedMessages({"a", "b"});
        QCOMPARE(portsOf(lists, 2), expected);
        for (const QList<QVariant>& emission : lists) {
            QCOMPARE(emission.at(1).value<QList<QString>>(), QList<QString>({"a", "b"}));
            QCOMPARE(emission.at(3).toString(), QString());
            QCOMPARE(emission.at(4).toString(), QString());
        }
    }

    // With the sixth constructor argument true, forwarding to connected devices is a single
    // emission on UDP that carries the sentence unchanged and true in argument 3, whatever the
    // port switches say.
    void connectedDevicesGetOneUdpSentence()
    {
        HandlerPortsFixture ports;
        NmeaHandler handler(nullptr, "GGA", false, nullptr, false, true, false);
        QSignalSpy prepared(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        handler.forwardMessageToConnectedDevices("$GPGGA,x*00\r\n");
        QCOMPARE(prepared.size(), 1);
        QCOMPARE(prepared.at(0).at(0).toString(), QString("GGA"));
        QCOMPARE(prepared.at(0).at(1).toString(), QString("$GPGGA,x*00\r\n"));
        QCOMPARE(prepared.at(0).at(2).value<Port>(), UDP);
        QCOMPARE(prepared.at(0).at(3).toBool(), true);
    }

    // With no adapter installed, sendMessage logs one debug line naming the type and emits
    // nothing, even though UDP is in the handler's own list. ignoreMessage expects that exact
    // text.
    void withoutAdapterNothingIsSent()
    {
        NmeaHandler handler(nullptr, "DBT", false, nullptr, false, false, false);
        handler.addPort(UDP);
        QSignalSpy byType(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        QTest::ignoreMessage(QtDebugMsg, "NmeaHandler: no ports adapter, nothing sent for DBT");
        handler.sendMessage();
        QCOMPARE(byType.size(), 0);
    }

    // Alert sentences follow the "Alarm" switches only, never the own list.
    void alertContents()
    {
        HandlerPortsFixture ports;
        NmeaHandler handler(nullptr, "ALF", false, nullptr, false, false, false);
        handler.addPort(Serial_2);
        QSignalSpy alerts(NmeaHandler::emitter(),
                          &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI);
        // The two bodies become two framed ALF sentences under the handler's SD talker, each with
        // its own checksum, and go out together as one list. The second argument, AL0001, comes
        // back as argument 4.
        handler.sendAlertMessageContents({",1,2,3", ",4"}, "AL0001");

        // Serial_2 in the handler's own list plays no part: the expected ports come from the
        // default Alarm switches alone.
        const QList<int> expected = junctionBox() ? QList<int>{0, 3} : QList<int>{3};
        QCOMPARE(portsOf(alerts, 2), expected);
        for (const QList<QVariant>& emission : alerts) {
            QCOMPARE(emission.at(0).toString(), QString("ALF"));
            QCOMPARE(emission.at(1).value<QList<QString>>(),
                     QList<QString>({"$SDALF,1,2,3*40\r\n", "$SDALF,4*44\r\n"}));
            QCOMPARE(emission.at(3).toString(), QString());
            QCOMPARE(emission.at(4).toString(), QString("AL0001"));
        }

        // After 1 is written to the Alarm switches of UDP and serial port 1, the next send emits
        // nothing in either build, so 1 turns alert output off, the same convention as the type
        // switches in sendingPorts.
        ports.setup.getUdpPortSetup()->setAlarm(1);
        ports.setup.getNmeaPort1Setup()->setAlarm(1);
        alerts.clear();
        handler.sendAlertMessageContents({",4"}, QString());
        QCOMPARE(alerts.size(), 0);
    }

    // Just-forwarded alert commands go to the alert management with their
    // source; ACN only from the navigation cluster or without a cluster.
    void forwardedAlertCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sourceCluster");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("sfi");
        QTest::addColumn<bool>("forwarded");
        QTest::addColumn<QString>("source");
        // The source argument is the SFI for sentences that arrived over UDP and the channel name
        // for Serial_1 or Serial_2; for Serial_3 it is empty. ACK is forwarded whatever its
        // cluster, while ACN from the Bridge cluster is not forwarded at all.
        QTest::newRow("ACN from Nav over UDP") << "ACN" << "Nav" << "UDP" << "AL0001" << true << "AL0001";
        QTest::newRow("ACN without cluster on Serial_1") << "ACN" << "" << "Serial_1" << "" << true << "Serial_1";
        QTest::newRow("ACN from another cluster") << "ACN" << "Bridge" << "UDP" << "AL0001" << false << "";
        QTest::newRow("ACK on Serial_1") << "ACK" << "" << "Serial_1" << "AL0002" << true << "Serial_1";
        QTest::newRow("ACK on Serial_2") << "ACK" << "" << "Serial_2" << "" << true << "Serial_2";
        QTest::newRow("ACK on Serial_3 without SFI") << "ACK" << "" << "Serial_3" << "" << true << "";
        QTest::newRow("ACK over UDP") << "ACK" << "Bridge" << "UDP" << "AL0002" << true << "AL0002";
    }
    void forwardedAlertCommands()
    {
        QFETCH(QString, type);
        QFETCH(QString, sourceCluster);
        QFETCH(QString, channel);
        QFETCH(QString, sfi);
        QFETCH(bool, forwarded);
        QFETCH(QString, source);
        HandlerPortsFixture ports;
        std::unique_ptr<NmeaHandler> handler;
        // ACK goes through its own HandlerAck subclass. ACN uses the base handler marked
        // just-forwarded, with UDP in its list so that any port send would show up on byType.
        if (type == "ACK") {
            handler = std::make_unique<HandlerAck>(nullptr);
        } else {
            handler = std::make_unique<NmeaHandler>(nullptr, type, false, nullptr, false, false, false);
            handler->setIsJustForwarded(true);
            handler->addPort(UDP);
        }
        std::unique_ptr<NmeaMessage> message =
            type == "ACK" ? received("II", "ACK", "3002") : received("II", "ACN", "120000.00,SAB,3002,1,A,C");
        QVERIFY(message);
        message->setSourceCluster(sourceCluster);
        message->setSource_channel(channel);
        message->setSource_sfi(sfi);

        QSignalSpy forwards(handler.get(), &NmeaHandler::forwardMessage);
        QSignalSpy byType(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        handler->handleReceivedMessage(message.get());

        // In no row does anything go out on the ports; the only effect is forwardMessage carrying
        // the re-framed sentence and its source.
        QCOMPARE(byType.size(), 0);
        QCOMPARE(forwards.size(), forwarded ? 1 : 0);
        if (forwarded) {
            // The forwarded sentence keeps the received II talker, not the handler's own.
            const QString complete = type == "ACK" ? "$IIACK,3002*64\r\n" : "$IIACN,120000.00,SAB,3002,1,A,C*03\r\n";
            QCOMPARE(forwards.at(0), QList<QVariant>({complete, source}));
        }
    }

    // A just-forwarded handler of another type asks for its sentence to go out,
    // which sends the received body verbatim.
    void forwardedSentenceIsSentAsReceived()
    {
        HandlerPortsFixture ports;
        NmeaHandler handler(nullptr, "DBT", false, nullptr, false, false, false);
        // setSentAsReceived makes the handler keep the received body. Together with
        // just-forwarded, handling a DBT sends it at once on the handler's own UDP port.
        handler.setIsJustForwarded(true);
        handler.setSentAsReceived();
        handler.addPort(UDP);
        std::unique_ptr<NmeaMessage> message = received("II", "DBT", "40.4,f,12.3,M,,F");
        QVERIFY(message);

        QSignalSpy byType(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
        handler.handleReceivedMessage(message.get());
        QCOMPARE(portsOf(byType, 1), QList<int>({UDP}));
        QCOMPARE(byType.at(0).at(0).toString(), QString("DBT"));
        // The signal carries the handler's talker SD, and the kept sentence is the received body
        // framed again under SD with a new checksum.
        QCOMPARE(byType.at(0).at(2).toString(), QString("SD"));
        QCOMPARE(handler.getMessageStringsList(), QList<QString>({"$SDDBT,40.4,f,12.3,M,,F*28\r\n"}));
    }

    // The kept body lapses at the tenth validity tick; a new sentence
    // restarts the count. The junction box drives the ticks from one timer.
    void keptBodyLapses()
    {
        NmeaHandler handler(nullptr, "DBT", false, nullptr, false, false, false);
        handler.setSentAsReceived();
        // The shared timer is running at this point only on a junction box. The ticks below are
        // therefore invoked by hand so both builds count the same.
        QCOMPARE(NmeaHandler::validityTimer()->isActive(), junctionBox());

        std::unique_ptr<NmeaMessage> first = received("II", "DBT", "40.4,f,12.3,M,,F");
        QVERIFY(first);
        handler.handleReceivedMessage(first.get());
        const QList<QString> kept({"$SDDBT,40.4,f,12.3,M,,F*28\r\n"});
        // The slot is called by name through the meta-object, so it must stay a slot. Nine ticks
        // leave the kept body in place; the tenth, next, turns it back into the empty DBT.
        for (int tick = 1; tick <= 9; ++tick)
            QVERIFY(QMetaObject::invokeMethod(&handler, "validityTimerTimeout"));
        QCOMPARE(handler.getMessageStringsList(), kept);
        QVERIFY(QMetaObject::invokeMethod(&handler, "validityTimerTimeout"));
        QCOMPARE(handler.getMessageStringsList(), QList<QString>({"$SDDBT,,f,,M,,F*28\r\n"}));

        // Handling the same message again restarts the count, so nine further ticks still leave
        // the body kept.
        handler.handleReceivedMessage(first.get());
        for (int tick = 1; tick <= 9; ++tick)
            QVERIFY(QMetaObject::invokeMethod(&handler, "validityTimerTimeout"));
        QCOMPARE(handler.getMessageStringsList(), kept);
    }

    // On a handler that is not multi-sentence, the multi-sentence getter logs the expected debug
    // line and returns the same list as getMessageStringsList.
    void multiSentenceListOfSingleHandler()
    {
        NmeaHandler handler(nullptr, "DBT", false, nullptr, false, false, false);
        QTest::ignoreMessage(QtDebugMsg, "Should not be called on non multi-sentence handler!!!");
        QCOMPARE(handler.getMultisentenceMessageStringList(), handler.getMessageStringsList());
    }
};

ES_TEST(NmeaHandlerTest)
#include "nmeahandlertest.moc"
