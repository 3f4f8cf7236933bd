#include "logging/bufferedrecorder.h"
#include "logging/communicationslogging.h"
#include "logging/messagelogger.h"
#include "nmearoutingfixture.h"
#include "settings/commsloggingsetup.h"
#include "settings/commsportloggingsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "system/communicationforwardingcontroller.h"
#include "system/nmeacontroller.h"
#include "system/nmeaparserclass.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace RoutingTest;

namespace {
// An alert pair used by the alert and standby tests; like every fixture sentence, each has its
// checksum and CR LF already added by the sentence helper.
const QString kAlf = sentence("SDALF,1,1,0,124304.5,B,W,A,,3032,1,1,0,Depth shallow");
const QString kAlc = sentence("SDALC,1,1,0,1,ZRW,3032,1,1");
} // namespace

// Received groups go by their kind; send requests become groups for a
// serial port or the network; in standby only a few sentence types pass.
class NmeaControllerTest : public QObject
{
    Q_OBJECT
private:
    // The controller finds its handlers through m_handlers, so m_handlers must outlive the
    // controller; cleanup keeps that order.
    std::unique_ptr<StandInHandlers> m_handlers;
    std::unique_ptr<NmeaController> m_controller;
    // Spies on the two outgoing signals. Argument 0 of each emission is the NmeaGroupInfo; on UDP
    // the tests also read argument 1 as a bool flag and argument 2 as the destination SFI list.
    std::unique_ptr<QSignalSpy> m_serial;
    std::unique_ptr<QSignalSpy> m_udp;

    // Unpacks the group from the index-th UDP emission; index must be below m_udp->count().
    NmeaGroupInfo udpGroup(int index) const { return m_udp->at(index).at(0).value<NmeaGroupInfo>(); }
    NmeaGroupInfo serialGroup(int index) const { return m_serial->at(index).at(0).value<NmeaGroupInfo>(); }

private slots:
    void init()
    {
        m_handlers = std::make_unique<StandInHandlers>();
        m_controller = std::make_unique<NmeaController>();
        m_controller->getExternalNmeaController()->setHandlerLookup(m_handlers->lookup());
        // The spies are attached after construction, so only emissions made by the test body are
        // counted.
        m_serial = std::make_unique<QSignalSpy>(m_controller.get(), &NmeaController::nmeaGroupReadyToBeSentOverSerialPort);
        m_udp = std::make_unique<QSignalSpy>(m_controller.get(), &NmeaController::nmeaGroupReadyToBeSentOverUdp);
    }

    void cleanup()
    {
        // Spies are reset before the controller they watch, and the controller before the handlers
        // its lookup points to.
        m_serial.reset();
        m_udp.reset();
        m_controller.reset();
        m_handlers.reset();
    }

    void receivedGroupsGoByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("toSettings");
        QTest::newRow("internal") << int(Internal_Message) << true;
        QTest::newRow("network administration") << int(Network_Administration_Message) << false;
        QTest::newRow("other") << int(Other_Message) << false;
        QTest::newRow("alert") << int(Alert_Message) << false;
    }

    void receivedGroupsGoByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, toSettings);
        StandInHandler* depth = m_handlers->add("DPT");
        NmeaParserClass sender;
        // A real settings group built as a sender would build it, so the internal parser can
        // decode it; the rows for other kinds replace it with the plain depth sentence.
        QStringList sentences = sender.dataToNmeaList("Type_Runtime,ESRuntime,Depth=12.3,", "PZRWAVG").getNmeaMessages();
        if (!toSettings)
            sentences = QStringList{dpt};
        QSignalSpy settings(m_controller->getInternalNmeaController(), &NmeaParserClass::dataReceived);
        m_controller->handleReceivedNmeaList(NmeaGroupInfo("SD0105", {}, sentences, UDP, MessageType(kind)));
        // Internal row: dataReceived fires once and the DPT handler sees nothing. Every other row:
        // no dataReceived and exactly one sentence at the handler.
        QCOMPARE(settings.count(), toSettings ? 1 : 0);
        QCOMPARE(depth->handled.size(), toSettings ? 0 : 1);
    }

    void networkAdministrationTypeByPort_data()
    {
        QTest::addColumn<int>("port");
        QTest::newRow("network") << int(UDP);
        QTest::newRow("serial") << int(Serial_2);
    }

    // The registered SRP handler builds the sentence, and the controller sends it as a
    // Network_Administration_Message group on the requested port.
    void networkAdministrationTypeByPort()
    {
        QFETCH(int, port);
        m_handlers->add("SRP");
        m_controller->sendStandardNmeaMessageOfTypeOverPort("SRP", Port(port), "SD");
        QSignalSpy* out = port == UDP ? m_udp.get() : m_serial.get();
        // Exactly one emission across both spies shows that the port picks one signal and never
        // both.
        QCOMPARE(m_udp->count() + m_serial->count(), 1);
        const NmeaGroupInfo group = out->at(0).at(0).value<NmeaGroupInfo>();
        QCOMPARE(group.getMessageType(), Network_Administration_Message);
        QCOMPARE(group.getPort(), Port(port));
        QVERIFY(group.getNmeaMessages().first().startsWith("$SDSRP,"));
        // On UDP, network administration groups carry false as the second signal argument.
        if (port == UDP)
            QCOMPARE(m_udp->at(0).at(1).toBool(), false);
    }

    // Neither a known standard type without a registered handler (DPT) nor an unknown type (QQQ)
    // produces any emission.
    void aTypeWithoutHandlerSendsNothing()
    {
        m_controller->sendStandardNmeaMessageOfTypeOverPort("DPT", UDP, "SD");
        m_controller->sendStandardNmeaMessageOfTypeOverPort("QQQ", Serial_1, "SD");
        QCOMPARE(m_udp->count() + m_serial->count(), 0);
    }

    // Prepared sentences go out as Other_Message groups, and the caller's bool comes through as
    // argument 1. In the custom-destination call, a non-empty SFI becomes a one-element list and
    // an empty SFI becomes an empty list.
    void preparedSentencesKeepTheCallersFlagAndDestination()
    {
        m_controller->sendPreparedStandardNmeaMessageOverPort("DPT", dpt, UDP, true);
        QCOMPARE(m_udp->count(), 1);
        QCOMPARE(udpGroup(0).getNmeaMessages(), QStringList{dpt});
        QCOMPARE(udpGroup(0).getMessageType(), Other_Message);
        QCOMPARE(m_udp->at(0).at(1).toBool(), true);
        m_controller->sendPreparedStandardNmeaListWithCustomDestinationSFI("DPT", {dpt, hdt}, UDP, "SD", "SD0105");
        QCOMPARE(udpGroup(1).getNmeaMessages(), (QStringList{dpt, hdt}));
        QCOMPARE(m_udp->at(1).at(2).toStringList(), QStringList{"SD0105"});
        m_controller->sendPreparedStandardNmeaListWithCustomDestinationSFI("DPT", {dpt}, UDP, "SD", "");
        QCOMPARE(m_udp->at(2).at(2).toStringList(), QStringList());
    }

    // Receivers take an SFI change only from the SFI it gives up.
    void sfiChangeTravelsUnderTheSfiItGivesUp()
    {
        // This group's source SFI comes out as SD0105, the last field of the SFICHANGE sentence,
        // while the ordinary DPT group after it has a null source SFI.
        m_controller->sendPreparedStandardNmeaMessageOverPort("SFICHANGE", "$PZRWSFICHANGE,SD0106,SD0105*56\r\n", UDP, false);
        m_controller->sendPreparedStandardNmeaMessageOverPort("DPT", dpt, UDP, false);
        QCOMPARE(m_udp->count(), 2);
        QCOMPARE(udpGroup(0).getSource_sfi(), QString("SD0105"));
        QCOMPARE(udpGroup(1).getSource_sfi(), QString());
    }

    // On UDP this call emits nothing. On Serial_1 each sentence becomes its own group, so the two
    // sentences give two emissions, with the ALC one second.
    void alertSentencesTakeOnlySerialPortsHere()
    {
        m_controller->sendPreparedAlertMessageOverPort("ALF", {kAlf, kAlc}, UDP, "SD", "");
        QCOMPARE(m_udp->count() + m_serial->count(), 0);
        m_controller->sendPreparedAlertMessageOverPort("ALF", {kAlf, kAlc}, Serial_1, "SD", "");
        QCOMPARE(m_serial->count(), 2);
        QCOMPARE(serialGroup(1).getNmeaMessages(), QStringList{kAlc});
    }

    // The parser builds the settings list into Internal_Message groups on UDP. The flag is true,
    // and the destination list passes through unchanged.
    void settingsGoToThePairedProgram()
    {
        m_controller->sendProprietaryNmeaList("Type_Setup,ESSetup,Range=3,", "PZRWAVG", {"XX9998"});
        QCOMPARE(m_udp->count(), 1);
        QCOMPARE(udpGroup(0).getMessageType(), Internal_Message);
        QVERIFY(udpGroup(0).getNmeaMessages().first().startsWith("$PZRWAVG,Type_Setup,"));
        QCOMPARE(m_udp->at(0).at(1).toBool(), true);
        QCOMPARE(m_udp->at(0).at(2).toStringList(), QStringList{"XX9998"});
    }

    // A Type_Runtime line and a Type_Setup line both pass, and another Type_Setup line does not,
    // so the standby filter depends on more than the line type.
    void standbyLetsOnlyTheModeAndPollingSettingsOut_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("sent");
        QTest::newRow("polling test") << "Type_Runtime,ESRuntime,PollingTest=5," << true;
        QTest::newRow("operating mode") << "Type_Setup,KX40Setup,SystemInNormalOrStandbyMode=1," << true;
        QTest::newRow("other setting") << "Type_Setup,ESSetup,Range=3," << false;
    }

    void standbyLetsOnlyTheModeAndPollingSettingsOut()
    {
        QFETCH(QString, data);
        QFETCH(bool, sent);
        m_controller->sendProprietaryNmeaListInStandby(data, "PZRWAVG", {});
        QCOMPARE(m_udp->count(), sent ? 1 : 0);
    }

    void standbyOutputTable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("sent");
        QTest::newRow("ALC") << "ALC" << true;
        QTest::newRow("HBT") << "HBT" << true;
        QTest::newRow("EPV") << "EPV" << true;
        QTest::newRow("ALF") << "ALF" << false;
        QTest::newRow("DPT") << "DPT" << false;
    }

    // All three standby send paths share one type table: ALC, HBT and EPV pass, while ALF and DPT
    // are held back. When they pass, the UDP call gives one emission and the two serial calls give
    // two.
    void standbyOutputTable()
    {
        QFETCH(QString, type);
        QFETCH(bool, sent);
        m_controller->sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby(type, {kAlc}, UDP, "SD", "");
        m_controller->sendPreparedStandardNmeaMessageOverPortInStandby(type, kAlc, Serial_1, false);
        m_controller->sendPreparedAlertMessageOverPortInStandby(type, {kAlc}, Serial_2, "SD", "");
        QCOMPARE(m_udp->count(), sent ? 1 : 0);
        QCOMPARE(m_serial->count(), sent ? 2 : 0);
    }

    void standbyInputFilter_data()
    {
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("handled");
        QTest::newRow("depth dropped, EPV and SLP kept") << QStringList{dpt, epv, slp} << QStringList{epv, slp};
        QTest::newRow("ICM kept, GGA dropped") << QStringList{gga, icm} << QStringList{icm};
        QTest::newRow("all dropped") << QStringList{dpt, gga} << QStringList{};
    }

    void standbyInputFilter()
    {
        QFETCH(QStringList, received);
        QFETCH(QStringList, handled);
        // SLP and ICM are added as proprietary, so the lookup finds them under PZRW plus the type;
        // EPV and SLP pass the filter, while DPT and GGA do not.
        QList<StandInHandler*> all{m_handlers->add("DPT"), m_handlers->add("GGA"), m_handlers->add("EPV"),
                                   m_handlers->add("SLP", true), m_handlers->add("ICM", true)};
        m_controller->handleReceivedNmeaListInStandby(NmeaGroupInfo(received, Serial_1));
        QStringList reached;
        for (StandInHandler* handler : all)
            reached << handler->handled;
        // Sorting both lists compares which sentences reached any handler, without regard to which
        // handler took each one or in what order.
        std::sort(reached.begin(), reached.end());
        std::sort(handled.begin(), handled.end());
        QCOMPARE(reached, handled);
    }

    void standbyFilterTypes_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("type");
        QTest::newRow("standard") << dpt << "DPT";
        QTest::newRow("proprietary") << slp << "SLP";
        QTest::newRow("six characters, not proprietary") << sentence("ABCDEF,1") << QString();
        QTest::newRow("four characters") << sentence("ABCD,1") << QString();
    }

    // A five-character address yields its last three letters (SDDPT -> DPT), and a PZRW address
    // yields what follows PZRW (PZRWSLP -> SLP). The six- and four-character addresses yield a
    // null string.
    void standbyFilterTypes()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, type);
        QCOMPARE(NmeaController::standbyFilterType(sentence), type);
        // QString compares a null string equal to an empty one, so this second check is needed to
        // tell a null result apart from an empty one.
        QCOMPARE(NmeaController::standbyFilterType(sentence).isNull(), type.isNull());
    }

    // Standby still decodes internal groups: the settings parser emits dataReceived once.
    void internalGroupsAreDecodedInStandbyToo()
    {
        NmeaParserClass sender;
        QSignalSpy settings(m_controller->getInternalNmeaController(), &NmeaParserClass::dataReceived);
        m_controller->handleReceivedNmeaListInStandby(sender.dataToNmeaList("Type_Setup,ESSetup,Range=3,", "PZRWAVG"));
        QCOMPARE(settings.count(), 1);
    }

    void outputLogSkipsSettingsGroups()
    {
        // Sets up UDP output logging with a BufferedRecorder. The settings group leaves no record,
        // while the DPT sent afterwards leaves exactly one record containing the sentence.
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        setup.getOutputLoggingSetup()->setNmeaUdp(0);
        ESStorageDeviceController storage;
        CommunicationsLogging::init(&setup, &storage, true);
        BufferedRecorder* log = CommunicationsLogging::instance()->getOutputMessageLogger()->recorder(UDP);
        m_controller->sendProprietaryNmeaList("Type_Setup,ESSetup,Range=3,", "PZRWAVG", {});
        QCOMPARE(log->recordCount(), 0);
        m_controller->sendPreparedStandardNmeaMessageOverPort("DPT", dpt, UDP, false);
        QCOMPARE(log->recordCount(), 1);
        QVERIFY(log->contents().contains(dpt));
        // Releases the logging instance set up by init above.
        CommunicationsLogging::destroy();
    }
};

// The junction box relays the display's serial ports, sends alert groups
// and writes the traffic monitor's output lines.
class NmeaControllerJunctionBoxTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInHandlers> m_handlers;
    std::unique_ptr<NmeaController> m_controller;
    std::unique_ptr<CommunicationForwardingController> m_forwarding;
    // Not owned: it comes from the ESDataClass instance and outlives each test, so init resets the
    // fields the tests read.
    ESCommunicationInformation* m_information = nullptr;

private slots:
    void init()
    {
        m_information = ESDataClass::instance()->getCommunicationInformation();
        m_information->setCommsInfoOn(0);
        m_information->setCommsData("");
        m_information->setCuPort1Out("");
        m_forwarding = std::make_unique<CommunicationForwardingController>();
        m_forwarding->setCommunicationInformation(m_information);
        m_handlers = std::make_unique<StandInHandlers>();
        m_controller = std::make_unique<NmeaController>();
        m_controller->getExternalNmeaController()->setHandlerLookup(m_handlers->lookup());
        // With a forwarding controller set, sends to the display ports go through it instead of
        // the signals.
        m_controller->setComsForwardingController(m_forwarding.get());
    }

    void cleanup()
    {
        m_controller.reset();
        m_forwarding.reset();
        m_handlers.reset();
    }

    void displayPortsAreRelayed_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("relayed");
        QTest::newRow("display port 1") << int(Add_Serial_1) << "SDDPT<12.3<0.5<250";
        QTest::newRow("display port 2, not relayed") << int(Add_Serial_2) << "";
    }

    // Neither send call emits a signal. For Add_Serial_1 the relayed text in the CU port 1 output
    // starts with the address and uses '<' between fields. The empty expectation for Add_Serial_2
    // matches any output, so that row rests on the zero signal count.
    void displayPortsAreRelayed()
    {
        QFETCH(int, port);
        QFETCH(QString, relayed);
        QSignalSpy serial(m_controller.get(), &NmeaController::nmeaGroupReadyToBeSentOverSerialPort);
        QSignalSpy udp(m_controller.get(), &NmeaController::nmeaGroupReadyToBeSentOverUdp);
        m_controller->sendPreparedStandardNmeaMessageOverPort("DPT", dpt, Port(port), false);
        m_controller->sendPreparedAlertMessageOverPort("ALF", {dpt}, Port(port), "SD", "");
        QCOMPARE(serial.count() + udp.count(), 0);
        QVERIFY(m_information->getCuPort1Out().startsWith(relayed));
    }

    void displaySentencesComeInAsItsPort1()
    {
        StandInHandler* depth = m_handlers->add("DPT");
        // Writing relay-encoded text into the CU inputs feeds the DPT to its handler, tagged with
        // the source channel Add_Serial_1.
        m_information->setCuPortsIn(CommunicationForwardingController::relayEncoded(dpt));
        QCOMPARE(depth->handled, QStringList{dpt});
        QCOMPARE(depth->sources, QStringList{"Add_Serial_1"});
    }

    void alertGroupsOnTheNetwork()
    {
        QSignalSpy udp(m_controller.get(), &NmeaController::nmeaGroupReadyToBeSentOverUdp);
        // A non-UDP port gives no emission. On UDP each sentence becomes its own Alert_Message
        // group, with flag false and the destination SFI list.
        m_controller->sendAlertMessageOverUdp("ALF", {kAlf, kAlc}, Serial_1, "SD", "SD0105");
        QCOMPARE(udp.count(), 0);
        m_controller->sendAlertMessageOverUdp("ALF", {kAlf, kAlc}, UDP, "SD", "SD0105");
        QCOMPARE(udp.count(), 2);
        const auto first = udp.at(0).at(0).value<NmeaGroupInfo>();
        QCOMPARE(first.getMessageType(), Alert_Message);
        QCOMPARE(first.getNmeaMessages(), QStringList{kAlf});
        QCOMPARE(udp.at(0).at(1).toBool(), false);
        QCOMPARE(udp.at(0).at(2).toStringList(), QStringList{"SD0105"});
        m_controller->sendAlertMessageOverUdpInStandby("ALF", {kAlf}, UDP, "SD", "");
        m_controller->sendAlertMessageOverUdpInStandby("ALC", {kAlc}, UDP, "SD", "");
        // In standby the ALF alert is held back and the ALC passes, so the count goes from 2 to 3.
        QCOMPARE(udp.count(), 3);
    }

    void sentSentencesShowInTheMonitor()
    {
        m_information->setDataFormat(0);
        m_information->setChannelNumber(UDP);
        m_information->setDataDirection(2);
        m_information->setCommsInfoOn(1);
        m_controller->sendPreparedStandardNmeaMessageOverPort("DPT", dpt, UDP, false);
        // With the monitor on for the UDP channel, a sent DPT writes SDDPT0 into the comms data.
        // The ALF alert sent next over UDP leaves that text unchanged.
        QCOMPARE(m_information->getCommsData(), QString("SDDPT0"));
        m_controller->sendAlertMessageOverUdp("ALF", {kAlf}, UDP, "SD", "");
        QCOMPARE(m_information->getCommsData(), QString("SDDPT0"));
        m_information->setCommsInfoOn(0);
    }
};

ES_TEST(NmeaControllerTest)
ES_TEST_JUNCTIONBOX(NmeaControllerJunctionBoxTest)
#include "nmeacontrollertest.moc"
