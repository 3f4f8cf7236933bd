#include "net/errorlogger.h"
#include "nmea/handlers/handlervevireboot.h"
#include "recordingcommandrunner.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "net/throttledlog.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// Commands that change the unit's identity, network settings or operating
// mode are taken over the network only from the paired program over the
// internal link or from a trusted SFI; serial ports keep their own rule, and
// queries are answered to anyone.
class CommandSendersTest : public QObject
{
    Q_OBJECT
private:
    enum Sender { Paired, Trusted, Unknown, Serial };

    struct Command
    {
        QString talker;
        QString type;
        QString body; // "%1" stands for the sender's SFI
    };

    static QList<QPair<QString, Command>> commands()
    {
        const bool jb = UnitSetupsFixture::junctionBox();
        QList<QPair<QString, Command>> list{
            {"SCF", {"PZRW", "SCF", "Aurora,,,,,,,"}},
            {"MACA", {"PZRW", "MACA", "00:1A:2B:3C:4D:5E"}},
            {"SLP", {"PZRW", "SLP", "SD0105,1"}},
            {"ICM", {"PZRW", "ICM", "0,98,"}},
            {"EPV", {"II", "EPV", jb ? "C,SD,0105,2,1" : "C,SD,1235,2,1"}},
            {"VMPCGTER reset", {"PZRW", "VMPCGTER", "9"}},
        };
        if (jb)
            list.append({"REBOOT", {"PZRW", "REBOOT", "%1,C"}});
        return list;
    }

    // What a command can change, as one text.
    static QString state(UnitSetupsFixture& unit, const QSignalSpy& forwarded)
    {
        auto* reboot = qobject_cast<HandlerVeviReboot*>(unit.handler("REBOOT"));
        return unit.kx40.serializeProperties() + unit.display.serializeProperties()
               + QString::number(ErrorLogger::instance()->getTotal()) + QString::number(forwarded.size())
               + QString::number(reboot && reboot->isRebootInProgress());
    }

private slots:
    // Every refusal is told here: none is held back.
    void initTestCase() { ThrottledLog::setIntervalOverride(0); }
    void cleanupTestCase() { ThrottledLog::setIntervalOverride(-1); }
    void senders_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sender");
        QTest::addColumn<bool>("accepted");
        const QList<QPair<QString, Command>> all = commands();
        for (int i = 0; i < all.size(); ++i) {
            const QString name = all.at(i).first;
            QTest::newRow(qPrintable(name + ", paired program")) << i << int(Paired) << true;
            QTest::newRow(qPrintable(name + ", trusted SFI")) << i << int(Trusted) << true;
            QTest::newRow(qPrintable(name + ", unknown network sender")) << i << int(Unknown) << false;
            QTest::newRow(qPrintable(name + ", serial port")) << i << int(Serial) << true;
        }
    }
    void senders()
    {
        QFETCH(int, command);
        QFETCH(int, sender);
        QFETCH(bool, accepted);
        const Command chosen = commands().at(command).second;
        UnitSetupsFixture unit;
        RecordingCommandRunner runner;
        const QString sfi = sender == Paired    ? UnitSetupsFixture::pairedProgramSfi()
                            : sender == Trusted ? ListOfSfisOnNetwork::DefaultAlwaysAcceptedSfi
                                                : QString("EF0003");
        // The restart's own rule wants a connected display; only the sender rule may refuse.
        unit.sfis.connectSfi(sfi);
        unit.kx40.setSystemInNormalOrStandbyMode(chosen.type == "ICM" ? 1 : 0);
        ErrorLogger::instance()->resetAll();
        ErrorLogger::instance()->increaseUdpTotalOfType(UdpTagBlockChecksumError);
        unit.settingsTexts.clear();
        QSignalSpy forwarded(NmeaHandler::emitter(), &SignalEmitter::signalForwardEpvCommand);
        const QString before = state(unit, forwarded);

        auto message = UnitSetupsFixture::received(chosen.talker, chosen.type, chosen.body.arg(sfi),
                                                   sender == Serial ? "Serial_1" : "UDP",
                                                   sender == Serial ? QString() : sfi);
        QVERIFY(message);
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(chosen.type + " refused from \"EF0003\": neither the "
                                                                      "paired program nor a trusted SFI"));
        unit.handler(chosen.type)->handleReceivedMessage(message.get());

        QCOMPARE(state(unit, forwarded) != before, accepted);
        if (accepted)
            return;
        QCOMPARE(unit.settingsTexts.size(), 0);
        // Only EPV has a refusal of its own; the error table is a query and still answered.
        const QStringList sent = UnitSetupsFixture::withoutChecksums(unit.preparedSentences());
        if (chosen.type == "EPV")
            QCOMPARE(sent, QStringList{"$SDNAK,II,EPV,0003,5,ACCESS DENIED"});
        else if (chosen.type == "VMPCGTER")
            QCOMPARE(sent.size(), 2);
        else
            QCOMPARE(sent, QStringList());
    }

    // The trusted SFI is a setting: another value trusts another sender.
    void trustedSfiIsTheSetting()
    {
        UnitSetupsFixture unit;
        ESKX40Setup* setting = ESDataClass::instance()->getESSetup()->getKX40Setup();
        const QString before = setting->getAlwaysAcceptedSFI();
        setting->setAlwaysAcceptedSFI("SV4242");
        unit.receive("PZRW", "MACA", "00:1A:2B:3C:4D:5E", "UDP", "SV4242");
        QTest::ignoreMessage(QtDebugMsg, "MACA refused from \"KV1111\": neither the paired program nor a trusted SFI");
        unit.receive("PZRW", "MACA", "00:1A:2B:3C:4D:5F", "UDP", "KV1111");
        setting->setAlwaysAcceptedSFI(before);
        const CU_R210_Setup& display = unit.display;
        QCOMPARE(UnitSetupsFixture::junctionBox() ? unit.kx40.getMacAddress() : display.getMacAddress(),
                 QString("00:1A:2B:3C:4D:5E"));
    }
};

ES_TEST(CommandSendersTest)
#include "commandsenderstest.moc"
