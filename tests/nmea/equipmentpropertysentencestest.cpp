/*
 * Checks the EPV handler on commands addressed to this unit: which are forwarded through the
 * emitter's signalForwardEpvCommand, which are answered with an EPV report or a NAK, and on which
 * port. The rows depend on the build: the junction box answers as SD 0105 and takes several
 * properties, while the display answers as SD 1235 and takes only property 2. Each test hands a
 * parsed sentence straight to the handler and reads the fixture's prepared sentences and ports.
 * The refusal test instead calls sendNakMessage directly.
 */
#include "nmea/handlers/handlerepv.h"
#include "nmea/messages/msgepv.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// Equipment property commands (EPV) addressed to this unit: forwarded to the
// system core and answered with a status report, or refused with a NAK.
class EquipmentPropertySentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void commands_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        // With 0 the automatic functions run, and properties 2003 and 2004 are then refused with a
        // NAK.
        QTest::addColumn<int>("autoFunctions"); // 0 ON, 1 off
        QTest::addColumn<int>("forwardedProperty"); // -1: nothing forwarded
        QTest::addColumn<QString>("answer");        // empty: no answer
        QTest::addColumn<int>("answerPort");
        if (UnitSetupsFixture::junctionBox()) {
            // Each accepted command is answered on its own port with the same fields and R in
            // place of C.
            QTest::newRow("standby over the network") << "C,SD,0105,2,1" << "UDP" << 0 << 2 << "$SDEPV,R,SD,0105,2,1"
                                                       << int(UDP);
            QTest::newRow("standby from a serial port")
                << "C,SD,0105,2,0" << "Serial_2" << 0 << 2 << "$SDEPV,R,SD,0105,2,0" << int(Serial_2);
            QTest::newRow("picture speed") << "C,SD,0105,2005,3" << "UDP" << 0 << 2005 << "$SDEPV,R,SD,0105,2005,3"
                                           << int(UDP);
            QTest::newRow("automatic functions") << "C,SD,0105,2006,1" << "Serial_1" << 0 << 2006
                                                 << "$SDEPV,R,SD,0105,2006,1" << int(Serial_1);
            QTest::newRow("page") << "C,SD,0105,2007,2" << "UDP" << 0 << 2007 << "$SDEPV,R,SD,0105,2007,2"
                                  << int(UDP);
            // Gain and range are refused while the automatic functions run: nothing is forwarded,
            // and a NAK goes back on the command's port.
            QTest::newRow("gain while automatic functions run")
                << "C,SD,0105,2003,5" << "UDP" << 0 << -1 << "$SDNAK,II,EPV,9998,10,AUTO FUNCTION IS ACTIVE" << int(UDP);
            QTest::newRow("range while automatic functions run")
                << "C,SD,0105,2004,5" << "Serial_1" << 0 << -1 << "$SDNAK,II,EPV,,10,AUTO FUNCTION IS ACTIVE"
                << int(Serial_1);
            QTest::newRow("gain with automatic functions off")
                << "C,SD,0105,2003,5" << "UDP" << 1 << 2003 << "$SDEPV,R,SD,0105,2003,5" << int(UDP);
            QTest::newRow("range with automatic functions off")
                << "C,SD,0105,2004,4" << "UDP" << 1 << 2004 << "$SDEPV,R,SD,0105,2004,4" << int(UDP);
            // An unknown property, another unit's address or a report is neither forwarded nor
            // answered.
            QTest::newRow("unknown property") << "C,SD,0105,3,1" << "UDP" << 0 << -1 << "" << 0;
            QTest::newRow("other equipment") << "C,SD,0106,2,1" << "UDP" << 0 << -1 << "" << 0;
            QTest::newRow("report of other equipment") << "R,SD,0105,2,1" << "UDP" << 0 << -1 << "" << 0;
        } else {
            QTest::newRow("standby") << "C,SD,1235,2,1" << "UDP" << 0 << 2 << "$SDEPV,R,SD,1235,2,1" << int(UDP);
            // The display does not take property 2005, though the junction box does.
            QTest::newRow("property the display does not take")
                << "C,SD,1235,2005,3" << "UDP" << 0 << -1 << "" << 0;
            QTest::newRow("unknown property") << "C,SD,1235,3,1" << "UDP" << 0 << -1 << "" << 0;
            QTest::newRow("other equipment") << "C,SD,0105,2,1" << "UDP" << 0 << -1 << "" << 0;
            QTest::newRow("report of other equipment") << "R,SD,1235,2,1" << "UDP" << 0 << -1 << "" << 0;
        }
    }
    void commands()
    {
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(int, autoFunctions);
        QFETCH(int, forwardedProperty);
        QFETCH(QString, answer);
        QFETCH(int, answerPort);
        UnitSetupsFixture unit;
        unit.options.setAutoFunctions(autoFunctions);
        // The spy counts each forwarded command and keeps its arguments: the property number
        // first, then the value.
        QSignalSpy forwarded(NmeaHandler::emitter(), &SignalEmitter::signalForwardEpvCommand);
        // Over the network the command comes from the paired program; a serial port names no sender.
        auto command = UnitSetupsFixture::received("II", "EPV", body, channel,
                                                   channel == "UDP" ? UnitSetupsFixture::pairedProgramSfi() : QString());
        // received gives an empty pointer if the sentence does not parse, which stops the row
        // here.
        QVERIFY(command);
        unit.handler("EPV")->handleReceivedMessage(command.get());

        if (forwardedProperty < 0) {
            QCOMPARE(forwarded.size(), 0);
        } else {
            QCOMPARE(forwarded.size(), 1);
            QCOMPARE(forwarded.at(0).at(0).toInt(), forwardedProperty);
            // The forwarded value is the body from its fifth field on; for example,
            // C,SD,0105,2005,3 gives 3.
            QCOMPARE(forwarded.at(0).at(1).toString(), body.section(',', 4));
        }
        if (answer.isEmpty()) {
            QCOMPARE(unit.prepared.size(), 0);
            return;
        }
        QCOMPARE(unit.prepared.size(), 1);
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()).at(0), answer);
        QCOMPARE(unit.preparedPorts(), QList<int>({answerPort}));
        // The full sentence, checksum included, must also pass validateMessage with result 0.
        QCOMPARE(NmeaMessage::validateMessage(unit.preparedSentences().at(0)), 0);
    }

    // Each answer goes only to the port of its own command.
    void answerFollowsTheLatestCommand()
    {
        UnitSetupsFixture unit;
        const QString body = UnitSetupsFixture::junctionBox() ? "C,SD,0105,2,1" : "C,SD,1235,2,1";
        // Neither command names a sender, and both are still answered.
        auto first = UnitSetupsFixture::received("II", "EPV", body, "Serial_1");
        auto second = UnitSetupsFixture::received("II", "EPV", body, "UDP");
        unit.handler("EPV")->handleReceivedMessage(first.get());
        unit.handler("EPV")->handleReceivedMessage(second.get());
        QCOMPARE(unit.preparedPorts(), QList<int>({Serial_1, UDP}));
        // Afterwards the handler's port list holds only UDP, the port of the latest command.
        QCOMPARE(unit.handler("EPV")->getListOfPorts(), QList<Port>({UDP}));
    }

    void refusal()
    {
        UnitSetupsFixture unit;
        auto command = UnitSetupsFixture::received("II", "EPV", "C,SD,0105,2003,5", "Serial_2", "SD0105");
        QVERIFY(command);
        auto* handler = qobject_cast<HandlerEpv*>(unit.handler("EPV"));
        // Code 3 and text x come back unchanged in the NAK, which names talker II and sentence EPV
        // and goes to Serial_2, the port the command came in on.
        handler->sendNakMessage(3, "x", qobject_cast<MsgEpv*>(command.get()));
        QCOMPARE(unit.prepared.size(), 1);
        // The first entry of a prepared record holds the sentence name.
        QCOMPARE(unit.prepared.at(0).at(0).toString(), QString("NAK"));
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()),
                 QStringList({"$SDNAK,II,EPV,0105,3,x"}));
        QCOMPARE(unit.preparedPorts(), QList<int>({Serial_2}));
    }
};

ES_TEST(EquipmentPropertySentencesTest)
#include "equipmentpropertysentencestest.moc"
