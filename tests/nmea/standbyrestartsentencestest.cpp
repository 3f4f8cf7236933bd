/*
 * Checks how the SLP, ICM, PARA, SYC and REBOOT handlers of a fresh UnitSetupsFixture answer PZRW
 * sentences. The local receive parses a sentence with a chosen channel and source SFI and hands it
 * to the handler of its type. Results are read from the KX40 setup's standby mode, a spy on its
 * change signal, the settings texts sent to the peer and the sentences the handlers prepared.
 * REBOOT rows run only outside a junction box, and they also check through a
 * RecordingCommandRunner that no command is run.
 */
#include "nmea/handlers/handlervevireboot.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

namespace {

// Cuts each sentence at its last '*', dropping the checksum and line end. With no '*', lastIndexOf
// gives -1 and left(-1) keeps the whole sentence.
QStringList withoutChecksums(const QStringList& sentences)
{
    QStringList result;
    for (const QString& sentence : sentences)
        result.append(sentence.left(sentence.lastIndexOf(QLatin1Char('*'))));
    return result;
}

// Keeps the last comma-separated field of each emitted text and drops every parenthesised run of
// digits: a text ending in ',Name=1(123)' gives 'Name=1'.
QStringList modeTexts(const QSignalSpy& texts)
{
    QStringList result;
    for (const QList<QVariant>& emission : texts)
        result.append(emission.at(0).toString().section(QLatin1Char(','), -1).remove(QRegularExpression("\\(\\d*\\)")));
    return result;
}

} // namespace

// Standby and wake-up commands (SLP, ICM), the agreed restart (REBOOT) and
// the commands this system takes in without acting on them (PARA, SYC).
class StandbyRestartSentencesTest : public QObject
{
    Q_OBJECT
private:
    // Unlike UnitSetupsFixture::receive, the default source SFI here is empty. A QVERIFY on a body
    // that does not parse fails the test but returns from this helper only.
    static void receive(const UnitSetupsFixture& unit, const QString& type, const QString& body,
                        const QString& channel = "UDP", const QString& sourceSfi = QString())
    {
        auto message = UnitSetupsFixture::received("PZRW", type, body, channel, sourceSfi);
        QVERIFY(message);
        unit.handler(type)->handleReceivedMessage(message.get());
    }

    static HandlerVeviReboot* reboot(const UnitSetupsFixture& unit)
    {
        return qobject_cast<HandlerVeviReboot*>(unit.handler("REBOOT"));
    }

private slots:
    // The junction box's own SFI and the display's paired SFI are both
    // SD0105 by default, so one table serves both programs.
    void modeCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("sentToPeer");
        // SLP carries the target SFI, then the sleep value; an empty value wakes the system. A
        // text goes to the peer for every accepted command, even when the mode was already set
        // ('SLP repeated', 'ICM while normal'). A command not for SD0105, an ICM of version 1 or
        // an ICM other than 98 sends nothing.
        QTest::newRow("SLP to sleep") << "SLP" << 0 << "SD0105,1" << 1 << 1 << true;
        QTest::newRow("SLP repeated") << "SLP" << 1 << "SD0105,1" << 1 << 0 << true;
        QTest::newRow("SLP to wake") << "SLP" << 1 << "SD0105,0" << 0 << 1 << true;
        QTest::newRow("SLP without sleep value") << "SLP" << 1 << "SD0105," << 0 << 1 << true;
        QTest::newRow("SLP to another SFI") << "SLP" << 0 << "SD0106,1" << 0 << 0 << false;
        QTest::newRow("SLP to the display's SFI") << "SLP" << 0 << "SD1235,1" << 0 << 0 << false;
        QTest::newRow("SLP without target") << "SLP" << 0 << ",1" << 0 << 0 << false;
        QTest::newRow("ICM back to normal") << "ICM" << 1 << "0,98,x" << 0 << 1 << true;
        QTest::newRow("ICM while normal") << "ICM" << 0 << "0,98," << 0 << 0 << true;
        QTest::newRow("ICM without version") << "ICM" << 1 << ",98," << 0 << 1 << true;
        QTest::newRow("ICM of version 1") << "ICM" << 1 << "1,98," << 1 << 0 << false;
        QTest::newRow("ICM other command") << "ICM" << 1 << "0,97," << 1 << 0 << false;
    }
    void modeCommands()
    {
        QFETCH(QString, type);
        QFETCH(int, modeBefore);
        QFETCH(QString, body);
        QFETCH(int, modeAfter);
        QFETCH(int, changes);
        QFETCH(bool, sentToPeer);
        UnitSetupsFixture unit;
        // The mode is set before the spy exists and its text is then cleared, so only what the
        // received command causes is counted.
        unit.kx40.setSystemInNormalOrStandbyMode(modeBefore);
        unit.settingsTexts.clear();
        QSignalSpy changed(&unit.kx40, &ESKX40Setup::SystemInNormalOrStandbyModeChanged);

        receive(unit, type, body);
        QCOMPARE(unit.kx40.getSystemInNormalOrStandbyMode(), modeAfter);
        QCOMPARE(changed.size(), changes);
        QCOMPARE(modeTexts(unit.settingsTexts),
                 sentToPeer ? QStringList({"SystemInNormalOrStandbyMode=" + QString::number(modeAfter)})
                            : QStringList());
        QCOMPARE(unit.prepared.size(), 0);
    }

    void ignoredCommandsChangeNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::newRow("PARA") << "PARA" << "WQM";
        QTest::newRow("SYC") << "SYC" << "2";
    }
    void ignoredCommandsChangeNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, body);
        UnitSetupsFixture unit;
        const QString before = unit.kx40.serializeProperties() + unit.display.serializeProperties();
        unit.settingsTexts.clear();
        receive(unit, type, body);
        QCOMPARE(unit.kx40.serializeProperties() + unit.display.serializeProperties(), before);
        QCOMPARE(unit.settingsTexts.size() + unit.prepared.size() + unit.lists.size(), 0);
    }

    void displayAnswersItsJunctionBox_data()
    {
        QTest::addColumn<QString>("sourceSfi"); // written in the sentence
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<bool>("answered");
        // A REBOOT is answered only when the sentence names SD0105 and either the datagram came
        // from SD0105 or it came on a serial port, which has no datagram SFI. A UDP sentence
        // without a sender is refused.
        QTest::newRow("paired junction box") << "SD0105" << "UDP" << "SD0105" << true;
        QTest::newRow("paired SFI from another sender") << "SD0105" << "UDP" << "SD0666" << false;
        QTest::newRow("paired SFI without a sender") << "SD0105" << "UDP" << "" << false;
        QTest::newRow("paired SFI on a serial port") << "SD0105" << "Serial_1" << "" << true;
        QTest::newRow("another SFI") << "SD0666" << "UDP" << "SD0666" << false;
    }
    void displayAnswersItsJunctionBox()
    {
        if (UnitSetupsFixture::junctionBox())
            QSKIP("the display's answer");
        QFETCH(QString, sourceSfi);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        QFETCH(bool, answered);
        UnitSetupsFixture unit;
        RecordingCommandRunner commands;
        // The command is received twice to show that a repeat is answered again.
        for (int i = 0; i < 2; ++i)
            receive(unit, "REBOOT", sourceSfi + ",C", channel, datagramSfi);
        const QStringList answers = answered ? QStringList{"$PZRWREBOOT,SD1235,R", "$PZRWREBOOT,SD1235,R"}
                                             : QStringList();
        QCOMPARE(withoutChecksums(unit.preparedSentences()), answers);
        // Answers go out on UDP even when the command came on Serial_1.
        QCOMPARE(unit.preparedPorts(), answered ? QList<int>({UDP, UDP}) : QList<int>());

        // Once it has answered, its timer only ticks; the display never
        // restarts the unit itself.
        if (answered) {
            unit.prepared.clear();
            for (int tick = 0; tick < 12; ++tick)
                reboot(unit)->timerTimeout();
            QCOMPARE(unit.prepared.size(), 0);
        }
        QCOMPARE(commands.calls.size(), 0);
    }
};

ES_TEST(StandbyRestartSentencesTest)
#include "standbyrestartsentencestest.moc"
