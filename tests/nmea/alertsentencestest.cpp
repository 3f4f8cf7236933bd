/*
 * Checks the alert sentence handlers. Heartbeat sentences are pulled one at a time. Outgoing alert
 * bodies are caught with a spy on the shared emitter, and incoming commands with a spy on the
 * handler's forwardMessage signal. Malformed commands are parsed directly through a factory-made
 * message. Each slot builds its own UnitSetupsFixture, and unit.handler(type) fetches the handler
 * under test.
 */
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// The alert sentences pass through: bodies from the alert management go out
// as complete sentences to the alert ports, received alert commands go on to
// the alert management with their source, and the heartbeat counts its
// sequence.
class AlertSentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void heartbeatSequence()
    {
        UnitSetupsFixture unit;
        NmeaHandler* heartbeat = unit.handler("HBT");
        QStringList identifiers;
        // Twelve beats are enough to see the counter wrap twice. The expected identifiers start at
        // 9, run 0 to 9, then wrap again to 0, so the counter cycles over ten values.
        for (int beat = 0; beat < 12; ++beat) {
            const QList<QString> sentences = heartbeat->getMessageStringsList();
            QCOMPARE(sentences.size(), 1);
            QCOMPARE(NmeaMessage::validateMessage(sentences.first()), 0);
            const QStringList fields = UnitSetupsFixture::fieldsOf(sentences.first());
            QVERIFY(sentences.first().startsWith("$SDHBT,"));
            // The first two fields are the same on every beat; only the third field, collected
            // below, changes.
            QCOMPARE(fields.mid(0, 2), QStringList({"30", "A"}));
            identifiers.append(fields.at(2));
        }
        QCOMPARE(identifiers.join(','), QString("9,0,1,2,3,4,5,6,7,8,9,0"));
    }

    void outgoingBodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("sentence"); // without checksum
        // Each body starts with a comma. The expected sentence is "$SD", the type and the body, so
        // the handler adds the SD talker and the type in front, and the checksum after.
        QTest::newRow("ALF") << "ALF" << ",1,1,0,123456.00,B,W,V,,3008,1,1,0,Depth shallow"
                             << "$SDALF,1,1,0,123456.00,B,W,V,,3008,1,1,0,Depth shallow";
        QTest::newRow("ALC") << "ALC" << ",1,1,0,1,,3008,1,1" << "$SDALC,1,1,0,1,,3008,1,1";
        QTest::newRow("ARC") << "ARC" << ",123456.00,,3008,1,S" << "$SDARC,123456.00,,3008,1,S";
        QTest::newRow("ALR") << "ALR" << ",123456.00,345,A,V,Depth shallow"
                             << "$SDALR,123456.00,345,A,V,Depth shallow";
    }
    void outgoingBodies()
    {
        QFETCH(QString, type);
        QFETCH(QString, body);
        QFETCH(QString, sentence);
        UnitSetupsFixture unit;
        QSignalSpy alerts(NmeaHandler::emitter(),
                          &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI);
        unit.handler(type)->sendAlertMessageContents({body}, "AL0007");
        // The ports depend on the program's role. The junction box sends to Serial_1 and then UDP,
        // the display only to UDP, with one emission per port in that order.
        const QList<int> ports = UnitSetupsFixture::junctionBox() ? QList<int>{Serial_1, UDP} : QList<int>{UDP};
        QCOMPARE(alerts.size(), ports.size());
        for (int i = 0; i < alerts.size(); ++i) {
            QCOMPARE(alerts.at(i).at(0).toString(), type);
            const QList<QString> sent = alerts.at(i).at(1).value<QList<QString>>();
            QCOMPARE(sent.size(), 1);
            // The text is cut at the last '*' to compare it without its checksum. The next line
            // then checks the checksum itself.
            QCOMPARE(sent.first().left(sent.first().lastIndexOf('*')), sentence);
            QCOMPARE(NmeaMessage::validateMessage(sent.first()), 0);
            QCOMPARE(int(alerts.at(i).at(2).value<Port>()), ports.at(i));
            // Argument 4 of the emission carries the SFI given to sendAlertMessageContents.
            QCOMPARE(alerts.at(i).at(4).toString(), QString("AL0007"));
        }
    }

    void incomingCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("sourceSfi");
        QTest::addColumn<QString>("source"); // empty: not passed on
        QTest::newRow("ACN over the network") << "ACN" << "123456.00,,3008,1,A,C" << "UDP" << "AL0001" << "AL0001";
        // Serial rows carry no SFI, and the source passed on is then the port's name. Network rows
        // pass on the sender's SFI.
        QTest::newRow("ACN on the first serial port") << "ACN" << "123456.00,,3008,1,S,C" << "Serial_1" << ""
                                                      << "Serial_1";
        QTest::newRow("ACK on the second serial port") << "ACK" << "345" << "Serial_2" << "" << "Serial_2";
        QTest::newRow("ACK over the network") << "ACK" << "345" << "UDP" << "AL0002" << "AL0002";
    }
    void incomingCommands()
    {
        QFETCH(QString, type);
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(QString, sourceSfi);
        QFETCH(QString, source);
        UnitSetupsFixture unit;
        auto command = UnitSetupsFixture::received("II", type, body, channel, sourceSfi);
        QVERIFY(command);
        NmeaHandler* handler = unit.handler(type);
        QSignalSpy passedOn(handler, &NmeaHandler::forwardMessage);
        handler->handleReceivedMessage(command.get());
        QCOMPARE(passedOn.size(), 1);
        QCOMPARE(passedOn.at(0).at(0).toString(), command->getCompleteMessage());
        QCOMPARE(passedOn.at(0).at(1).toString(), source);
        // A command is only passed on; nothing is prepared or emitted as a reply.
        QCOMPARE(unit.prepared.size() + unit.lists.size(), 0);
    }

    void malformedAlertCommands_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("unknown command") << "123456.00,,3008,1,X,C";
        QTest::newRow("not a command") << "123456.00,,3008,1,A,R";
        QTest::newRow("no command") << "123456.00,,3008,1,,C";
    }
    // The field rules refuse them, so the receiving router drops them.
    void malformedAlertCommands()
    {
        QFETCH(QString, body);
        std::unique_ptr<NmeaMessage> command(NmeaBaseFactory::createInstance("II", "ACN"));
        // Every malformed row gets 6 from deserializeParameters. The group and MAC checks in the
        // configuration file expect the same value.
        QCOMPARE(command->deserializeParameters(body), 6);
    }
};

ES_TEST(AlertSentencesTest)
#include "alertsentencestest.moc"
