/*
 * Checks the display's answers to PZRW REBOOT requests. Each row's request, with its source SFI,
 * channel and datagram sender, is fed in twice, and each request that passes is answered on UDP
 * with a report naming SD1235. A RecordingCommandRunner records any command run, and the test
 * requires that none is. After answering, the handler's timerTimeout is called repeatedly to show
 * that it sends nothing more.
 */
#include "nmea/handlers/handlervevireboot.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// The display's part in an agreed restart: it answers a request of its own
// junction box, sent from that junction box, and never restarts by itself.
class DisplayRestartAnswerTest : public QObject
{
    Q_OBJECT
private slots:
    void answers_data()
    {
        // sourceSfi is written in the request body. datagramSfi is the sender of the UDP datagram
        // and is empty where no sender is known.
        QTest::addColumn<QString>("sourceSfi"); // written in the sentence
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<bool>("answered");
        QTest::newRow("paired junction box") << "SD0105" << "UDP" << "SD0105" << true;
        QTest::newRow("paired SFI from another sender") << "SD0105" << "UDP" << "SD0666" << false;
        QTest::newRow("paired SFI without a sender") << "SD0105" << "UDP" << "" << false;
        // On a serial port no sender is needed, and the answer still goes to UDP, as the expected
        // ports show.
        QTest::newRow("paired SFI on a serial port") << "SD0105" << "Serial_1" << "" << true;
        QTest::newRow("another SFI") << "SD0666" << "UDP" << "SD0666" << false;
    }
    void answers()
    {
        QFETCH(QString, sourceSfi);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        QFETCH(bool, answered);
        UnitSetupsFixture unit;
        RecordingCommandRunner commands;
        // Sent twice so that each request must be answered, not only the first.
        for (int i = 0; i < 2; ++i)
            unit.receive("PZRW", "REBOOT", sourceSfi + ",C", channel, datagramSfi);
        const QStringList answers =
            answered ? QStringList{"$PZRWREBOOT,SD1235,R", "$PZRWREBOOT,SD1235,R"} : QStringList();
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), answers);
        QCOMPARE(unit.preparedPorts(), answered ? QList<int>({UDP, UDP}) : QList<int>());

        // Once it has answered, its timer only ticks.
        if (answered) {
            unit.prepared.clear();
            auto* reboot = qobject_cast<HandlerVeviReboot*>(unit.handler("REBOOT"));
            // Twelve ticks with nothing prepared show that no request or restart of the display's
            // own is sent.
            for (int tick = 0; tick < 12; ++tick)
                reboot->timerTimeout();
            QCOMPARE(unit.prepared.size(), 0);
        }
        // No command reached the runner in any row, so the display never restarts itself.
        QCOMPARE(commands.calls.size(), 0);
    }
};

ES_TEST_DISPLAY(DisplayRestartAnswerTest)
#include "displayrestartanswertest.moc"
