/*
 * Tests ExternalNmeaController, which receives groups of NMEA sentences (NmeaGroupInfo with port
 * and sender SFI). When every sentence in a group validates, each goes to the handler found for
 * its address. When any sentence fails, none is handled and ErrorLogger counts the errors per
 * port. The first class covers input logging, trimming of noise, heartbeats, port reflection and
 * building groups for sending. The second class, registered through ES_TEST_JUNCTIONBOX, covers
 * outcome codes in CommsData, a serial sensor taking over its port, and the way a shared sentence
 * is sent. Handlers are StandInHandlers, reached by the controller through setHandlerLookup, and
 * the sentences dpt, gga, vtg, hdt, hbt, slp and icm come from RoutingTest.
 */
#include "alerts/heartbeatreceiver.h"
#include "alerts/responsibilityownerheartbeatmonitor.h"
#include "logging/bufferedrecorder.h"
#include "logging/communicationslogging.h"
#include "logging/messagelogger.h"
#include "net/errorlogger.h"
#include "nmea/signalemitter.h"
#include "nmearoutingfixture.h"
#include "settings/commsloggingsetup.h"
#include "settings/commsportloggingsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/escommunicationssetup.h"
#include "settings/esdataclass.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/tmpportssetupadapter.h"
#include "system/communicationforwardingcontroller.h"
#include "system/externalnmeacontroller.h"
#include "system/serialsensorcommunication.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace RoutingTest;

namespace {
// A group as the controller receives it: the sentences, their port, and the sender's SFI. The SFI
// is empty by default, as for a serial port, and the type is Other_Message.
NmeaGroupInfo groupOn(Port port, const QStringList& sentences, const QString& source_sfi = QString())
{
    return NmeaGroupInfo(source_sfi, {}, sentences, port, Other_Message);
}

// Takes its own sensor's sentences whole and hands a depth on as a heading.
class StandInSensor : public SerialSensorCommunication
{
public:
    using SerialSensorCommunication::SerialSensorCommunication;
    // Every message passed to processMessage, in the order the sensor saw it.
    QStringList seen;
    void processMessage(QString message) override
    {
        seen.append(message);
        // Reset on every call, so only a DPT sentence leaves a $HEHDT sentence for the controller
        // to route on; the HDT handler receives it in serialSensorTakesItsPortFirst.
        m_messageForFurtherProcessing.clear();
        m_processedMessageStatus = 0;
        if (message.startsWith(QLatin1String("$SDDPT")))
            m_messageForFurtherProcessing = QStringLiteral("$HEHDT,123.4,T");
    }
};

// Assumes the text ends in "*hh\r\n", so length - 3 is the last checksum digit. A '0' there
// becomes '1' and anything else becomes '0', so the digit always changes.
QString wrongChecksum(QString text)
{
    const int digit = text.length() - 3;
    text[digit] = text.at(digit) == QChar('0') ? QChar('1') : QChar('0');
    return text;
}
} // namespace

// Received sentences from outside: validated, parsed, and handed to their
// handlers only when their whole group is sound.
class ExternalNmeaControllerTest : public QObject
{
    Q_OBJECT
private:
    // Only handlers added in a test exist. cleanup resets the controller before them, because it
    // was given their lookup.
    std::unique_ptr<StandInHandlers> m_handlers;
    std::unique_ptr<ExternalNmeaController> m_controller;
    // Together with m_storage, given to CommunicationsLogging in init. cleanup destroys the
    // logging and leaves these two until the next init replaces them.
    std::unique_ptr<CommsLoggingSetup> m_logging_setup;
    std::unique_ptr<ESStorageDeviceController> m_storage;

    QString inputLog(Port port) const
    {
        return CommunicationsLogging::instance()->getInputMessageLogger()->recorder(port)->contents();
    }

    // Counts records, so a test can show that a rejected group adds none.
    int inputRecords(Port port) const
    {
        return CommunicationsLogging::instance()->getInputMessageLogger()->recorder(port)->recordCount();
    }

private slots:
    void init()
    {
        // Error totals start from zero, so the comparisons count only this test's errors.
        ErrorLogger::instance()->resetAll();
        m_logging_setup = std::make_unique<CommsLoggingSetup>(nullptr, "CommunicationsLoggingSetup");
        m_logging_setup->getInputLoggingSetup()->setNmea1(0);
        m_storage = std::make_unique<ESStorageDeviceController>();
        CommunicationsLogging::init(m_logging_setup.get(), m_storage.get(), true);
        m_handlers = std::make_unique<StandInHandlers>();
        m_controller = std::make_unique<ExternalNmeaController>();
        m_controller->setHandlerLookup(m_handlers->lookup());
    }

    void cleanup()
    {
        m_controller.reset();
        m_handlers.reset();
        CommunicationsLogging::destroy();
    }

    void soundSentencesReachTheirHandlers()
    {
        StandInHandler* depth = m_handlers->add("DPT");
        StandInHandler* position = m_handlers->add("GGA");
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {dpt, gga}));
        QCOMPARE(depth->handled, QStringList{dpt});
        // On a serial port the source is the port's name, since the group has no SFI.
        QCOMPARE(depth->sources, QStringList{"Serial_1"});
        QCOMPARE(position->handled, QStringList{gga});
        // Sound sentences are recorded in the port's input log.
        QVERIFY(inputLog(Serial_1).contains(dpt) && inputLog(Serial_1).contains(gga));
    }

    void aFaultySentenceStopsItsWholeGroup_data()
    {
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<int>("checksumErrors");
        QTest::addColumn<int>("otherErrors");
        // A bad checksum counts as NmeaChecksumError; a field that does not parse, or a missing
        // line end, counts as another error type.
        QTest::newRow("bad checksum second") << QStringList{dpt, wrongChecksum(gga)} << 1 << 0;
        // Both bad checksums are counted, so validation goes on through the whole group after the
        // first failure.
        QTest::newRow("bad checksum second of three") << QStringList{dpt, wrongChecksum(gga), wrongChecksum(vtg)} << 2 << 0;
        QTest::newRow("field that does not parse") << QStringList{dpt, sentence("SDDBT,1.0,x,2.0,M")} << 0 << 1;
        QTest::newRow("no line end") << QStringList{dpt, gga.chopped(2)} << 0 << 1;
    }

    void aFaultySentenceStopsItsWholeGroup()
    {
        QFETCH(QStringList, sentences);
        QFETCH(int, checksumErrors);
        QFETCH(int, otherErrors);
        m_handlers->add("DPT");
        m_handlers->add("GGA");
        m_handlers->add("VTG");
        // Record count before the group, to show the rejected group adds none.
        const int logged = inputRecords(Serial_1);
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, sentences));
        // Not even dpt is handled, though it is sound and comes first.
        QCOMPARE(m_handlers->handledCount(), 0);
        QCOMPARE(ErrorLogger::instance()->getNmeaTotalOfTypeOverPort(NmeaChecksumError, Serial_1), checksumErrors);
        QCOMPARE(ErrorLogger::instance()->getNmeaTotalOverPort(Serial_1), checksumErrors + otherErrors);
        QCOMPARE(inputRecords(Serial_1), logged);
    }

    void noiseAroundASentenceIsRemoved_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<bool>("handled");
        // Bytes before '$' and anything between the checksum and CR LF are cut; the log then holds
        // the clean dpt.
        QTest::newRow("noise before $") << "\x01garbage" + dpt << true;
        QTest::newRow("noise between checksum and line end") << dpt.chopped(2) + "xyz\r\n" << true;
        QTest::newRow("both") << "##" + dpt.chopped(2) + "  \r\n" << true;
        // Noise before a '!' is left in place, so this sentence is not handled.
        QTest::newRow("noise before ! stays") << "xx!SDDPT,12.3,0.5,250*" + dpt.right(4) << false;
    }

    void noiseAroundASentenceIsRemoved()
    {
        QFETCH(QString, received);
        QFETCH(bool, handled);
        StandInHandler* depth = m_handlers->add("DPT");
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {received}));
        QCOMPARE(depth->handled.size(), handled ? 1 : 0);
        if (handled)
            QVERIFY(inputLog(Serial_1).contains(dpt));
    }

    // A proprietary and an unknown standard address are neither handled nor counted as errors, and
    // they do not stop the sound dpt in the same group.
    void unknownAddressesAreIgnoredSilently()
    {
        StandInHandler* depth = m_handlers->add("DPT");
        m_controller->handleReceivedNmeaList(
            groupOn(Serial_1, {sentence("PABCDE,1,2"), sentence("SDXYZ,1"), dpt}));
        QCOMPARE(depth->handled, QStringList{dpt});
        QCOMPARE(ErrorLogger::instance()->getNmeaTotalOverPort(Serial_1), 0);
    }

    void proprietaryAddressesSplitAfterTheMakerCode()
    {
        // The handler is registered for "SLP" only, yet receives the proprietary slp, so the
        // address is split after the maker code.
        StandInHandler* standby = m_handlers->add("SLP", true);
        m_controller->handleReceivedNmeaList(groupOn(UDP, {slp}, "SD0105"));
        QCOMPARE(standby->handled, QStringList{slp});
    }

    void heartbeatsNameTheirSource_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("groupSound");
        QTest::addColumn<QString>("source");
        // Serial ports 1 and 2 name the port as source; UDP and serial port 3 name the group's
        // SFI.
        QTest::newRow("serial 1") << int(Serial_1) << true << "Serial_1";
        QTest::newRow("serial 2, group rejected") << int(Serial_2) << false << "Serial_2";
        QTest::newRow("network") << int(UDP) << true << "SD0105";
        QTest::newRow("serial 3") << int(Serial_3) << true << "SD0105";
    }

    void heartbeatsNameTheirSource()
    {
        QFETCH(int, port);
        QFETCH(bool, groupSound);
        QFETCH(QString, source);
        QSignalSpy beats(ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver(),
                         &HeartbeatReceiver::signalHeartbeatReceived);
        QStringList sentences{hbt};
        // The bad checksum rejects the group, but the heartbeat is still reported once.
        if (!groupSound)
            sentences << wrongChecksum(dpt);
        m_controller->handleReceivedNmeaList(groupOn(Port(port), sentences, "SD0105"));
        QCOMPARE(beats.count(), 1);
        // The first argument is the talker taken from the sentence, the second the source.
        QCOMPARE(beats.at(0).at(0).toString(), QString("SD"));
        QCOMPARE(beats.at(0).at(1).toString(), source);
    }

    void reflectedPortsCopyEverySentenceFirst()
    {
        CommunicationForwardingController forwarding;
        // Reflects port 0, so that Serial_1 traffic is copied out.
        forwarding.setReflectPort(0, 1, true);
        m_controller->setComsForwardingController(&forwarding);
        QSignalSpy out(m_controller.get(), &ExternalNmeaController::nmeaGroupReadyToBeSentOverSerialPort);
        const QString faulty = wrongChecksum(dpt);
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {gga, faulty}));
        // Each received sentence is copied as its own group before validation, so the faulty one
        // goes out too although it rejects the group.
        QCOMPARE(out.count(), 2);
        const auto first = out.at(0).at(0).value<NmeaGroupInfo>();
        const auto second = out.at(1).at(0).value<NmeaGroupInfo>();
        QCOMPARE(first.getNmeaMessages(), QStringList{gga});
        QCOMPARE(second.getNmeaMessages(), QStringList{faulty});
        // On a combined unit every reflection goes to port 0, Serial_1, as the forwarding test
        // shows; otherwise it goes to target 1, Serial_2.
        QVERIFY(first.getPort() == (SystemInformation::instance().isCombinedUnit() ? Serial_1 : Serial_2));
    }

    void groupsForSending()
    {
        // Wraps the given sentence unchanged in a group for the given port.
        const NmeaGroupInfo prepared = m_controller->sendPreparedNmeaMessageOverPort(dpt, Serial_2, "XX");
        QCOMPARE(prepared.getNmeaMessages(), QStringList{dpt});
        QCOMPARE(prepared.getPort(), Serial_2);
        QCOMPARE(prepared.getMessageType(), Other_Message);
        // With no DPT handler nothing can be built, and the group is empty.
        QCOMPARE(m_controller->sendNmeaMessageOfTypeOverPort("DPT", UDP, "SD").size(), 0);
        m_handlers->add("HDT");
        const NmeaGroupInfo built = m_controller->sendNmeaMessageOfTypeOverPort("HDT", UDP, "SD");
        QCOMPARE(built.size(), 1);
        QVERIFY(built.getNmeaMessages().first().startsWith("$SDHDT,"));
        // The built sentence carries the given talker and passes validateMessage with result 0.
        QCOMPARE(NmeaMessage::validateMessage(built.getNmeaMessages().first()), 0);
    }
};

// The junction box's own rules: outcome codes in the traffic monitor, port
// switches and the relay of the display's sentences.
class ExternalNmeaControllerJunctionBoxTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInHandlers> m_handlers;
    std::unique_ptr<ExternalNmeaController> m_controller;
    std::unique_ptr<CommunicationForwardingController> m_forwarding;
    ESCommunicationInformation* m_information = nullptr;

    // Format 0 (address only), both directions, monitor on, for that port.
    void watchInput(int port)
    {
        m_information->setDataFormat(0);
        m_information->setChannelNumber(port);
        m_information->setDataDirection(2);
        m_information->setCommsInfoOn(1);
    }

private slots:
    void init()
    {
        m_information = ESDataClass::instance()->getCommunicationInformation();
        m_information->setCommsInfoOn(0);
        // Cleared so that only this test's lines are compared.
        m_information->setCommsData("");
        m_forwarding = std::make_unique<CommunicationForwardingController>();
        m_forwarding->setCommunicationInformation(m_information);
        m_handlers = std::make_unique<StandInHandlers>();
        m_controller = std::make_unique<ExternalNmeaController>();
        m_controller->setHandlerLookup(m_handlers->lookup());
        // The controller writes its monitor lines through this forwarding controller.
        m_controller->setComsForwardingController(m_forwarding.get());
    }

    void cleanup()
    {
        m_controller.reset();
        m_forwarding.reset();
        m_handlers.reset();
        m_information->setCommsInfoOn(0);
    }

    void outcomeCodesGoToTheMonitorWhenAsked()
    {
        m_handlers->add("DPT");
        m_handlers->add("GGA")->valid = false;
        watchInput(Serial_1);
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {dpt, gga, vtg, sentence("SDXYZ,1")}));
        // Codes: 0 handled, 1 no handler (VTG, XYZ), 3 handler that marks it invalid. The XYZ
        // entry comes first although it was received last.
        QCOMPARE(m_information->getCommsData(), QString("SDXYZ1|SDDPT0|GPGGA3|GPVTG1"));
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {dpt, wrongChecksum(hdt)}));
        // A rejected group lists only the faulty sentence, with code 2, in place of the previous
        // contents; the sound dpt is not listed.
        QCOMPARE(m_information->getCommsData(), QString("HEHDT2"));
    }

    void noMonitorLinesWhenNotAsked()
    {
        m_handlers->add("DPT");
        watchInput(Serial_2);
        // Traffic on a port other than the watched one writes nothing; with the monitor off,
        // neither does traffic on the watched port.
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {dpt, vtg, wrongChecksum(hdt)}));
        m_information->setCommsInfoOn(0);
        m_controller->handleReceivedNmeaList(groupOn(Serial_2, {dpt}));
        QCOMPARE(m_information->getCommsData(), QString());
    }

    void serialSensorTakesItsPortFirst()
    {
        StandInHandler* depth = m_handlers->add("DPT");
        StandInHandler* heading = m_handlers->add("HDT");
        // Constructed with Serial_2, the only port it takes sentences from.
        StandInSensor sensor(Serial_2);
        m_controller->setSerialSensorCom(&sensor);
        watchInput(Serial_2);
        const QString own = sentence("SDXDR,C,12.5,C,TEMP");
        // Both sentences on the sensor's port go to the sensor, not to their handlers; the heading
        // it makes from the depth goes to the HDT handler.
        m_controller->handleReceivedNmeaList(groupOn(Serial_2, {own, dpt}));
        // Without its checksum, as the sensor reads it.
        QCOMPARE(sensor.seen, QStringList({own.left(own.indexOf('*')), dpt.left(dpt.indexOf('*'))}));
        // The monitor keeps the sentence as it arrived.
        QCOMPARE(m_information->getCommsData(), QString("SDXDR0|SDDPT0"));
        QVERIFY(depth->handled.isEmpty());
        QCOMPARE(heading->handled.size(), 1);

        // Other ports never reach it.
        sensor.seen.clear();
        m_controller->handleReceivedNmeaList(groupOn(Serial_1, {dpt}));
        QVERIFY(sensor.seen.isEmpty());
        // On another port, dpt reaches its handler as usual.
        QCOMPARE(depth->handled.size(), 1);
        // Detaches the sensor before it goes out of scope with this function.
        m_controller->setSerialSensorCom(nullptr);
    }

    // A sentence the display shares with other equipment takes one way:
    // the display's goes to the ship; one from the ship's network goes to
    // the display alone (everyone else there, its sender too, has heard
    // it); one from a serial port goes to every connected unit.
    void sharedSentencesTakeOneWay_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("sourceSfi");
        QTest::addColumn<QString>("way");
        // The display's internal SFI as sender.
        QTest::newRow("from the display") << int(UDP) << ListOfSfisOnNetwork::instance()->get_CU_COMPACT_Linux_InternalSfi()
                                          << "ship";
        QTest::newRow("from the ship's network") << int(UDP) << "SD0105" << "display";
        QTest::newRow("from a serial port") << int(Serial_2) << QString() << "connected units";
    }

    void sharedSentencesTakeOneWay()
    {
        QFETCH(int, port);
        QFETCH(QString, sourceSfi);
        QFETCH(QString, way);
        // Sending asks the ports' setup, as in the running unit.
        ESCommunicationsSetup comms(nullptr, "CommunicationsSetup");
        comms.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        TmpPortsSetupAdapter ports(&comms);
        // The adapter is held by NmeaHandler beyond this call. The scope guard clears it on every
        // exit, including a failed check, so no later test is left with a pointer to the local
        // ports.
        NmeaHandler::setPortsSetupAdapter(&ports);
        const auto noAdapterLeft = qScopeGuard([] { NmeaHandler::setPortsSetupAdapter(nullptr); });
        StandInHandler* relay = m_handlers->add("ICM", true, true);
        // The ICM handler has UDP as a port.
        relay->addPort(UDP);
        watchInput(port);
        QSignalSpy sent(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort);
        // Lets the spy store the NmeaGroupInfo argument.
        qRegisterMetaType<NmeaGroupInfo>();
        QSignalSpy toDisplay(m_controller.get(), &ExternalNmeaController::nmeaGroupReadyToBeSentOverUdp);
        m_controller->handleReceivedNmeaList(groupOn(Port(port), {icm}, sourceSfi));
        // The relay handler never handles the sentence itself.
        QVERIFY(relay->handled.isEmpty());
        QStringList ways;
        // The fourth argument of each send selects connected units when true and the ship when
        // false.
        for (const QList<QVariant>& one : sent)
            ways << (one.at(3).toBool() ? QStringLiteral("connected units") : QStringLiteral("ship"));
        // Each group for the display carries icm alone, a true second argument, and the display's
        // internal SFI as the only recipient.
        for (const QList<QVariant>& one : toDisplay) {
            const auto group = one.at(0).value<NmeaGroupInfo>();
            QCOMPARE(group.getNmeaMessages(), QStringList{icm});
            QVERIFY(one.at(1).toBool());
            QCOMPARE(one.at(2).toStringList(), QStringList{ListOfSfisOnNetwork::instance()->get_CU_COMPACT_Linux_InternalSfi()});
            ways << QStringLiteral("display");
        }
        // Exactly one way is taken.
        QCOMPARE(ways, QStringList{way});
        // The display's own sentence, going to the ship, leaves no monitor line; the others are
        // listed with code 0.
        QCOMPARE(m_information->getCommsData(), way == "ship" ? QString() : QString("PZRWICM0"));
    }
};

ES_TEST(ExternalNmeaControllerTest)
ES_TEST_JUNCTIONBOX(ExternalNmeaControllerJunctionBoxTest)
#include "externalnmeacontrollertest.moc"
