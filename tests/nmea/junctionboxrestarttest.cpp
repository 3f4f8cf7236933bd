#include "nmea/handlers/handlervevireboot.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// The junction box's part in an agreed restart: a request of its own display
// over the internal link (or of a connected display on a serial port or with a
// trusted SFI), sent from that display, is passed on to every connected
// display, and the unit restarts once all of them have answered.
class JunctionBoxRestartTest : public QObject
{
    Q_OBJECT
private:
    static HandlerVeviReboot* reboot(const UnitSetupsFixture& unit)
    {
        return qobject_cast<HandlerVeviReboot*>(unit.handler("REBOOT"));
    }

private slots:
    void requests_data()
    {
        QTest::addColumn<QString>("sourceSfi"); // written in the sentence
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<QStringList>("connected"); // external displays
        QTest::addColumn<bool>("requested");
        QTest::addColumn<bool>("restarted");
        const QStringList none;
        const QStringList one = {"SD0200"};
        QTest::newRow("own display, no other display") << "XX9998" << "UDP" << "XX9998" << none << true << true;
        QTest::newRow("own display, another connected") << "XX9998" << "UDP" << "XX9998" << one << true << false;
        // Only the paired display over the internal link, or a trusted SFI,
        // commands a restart over the network.
        QTest::newRow("connected display over the network") << "SD0200" << "UDP" << "SD0200" << one << false << false;
        QTest::newRow("connected display with the trusted SFI")
            << "KV1111" << "UDP" << "KV1111" << QStringList{"KV1111"} << true << false;
        QTest::newRow("trusted SFI, not connected") << "KV1111" << "UDP" << "KV1111" << none << false << false;
        QTest::newRow("connected display on a serial port") << "SD0200" << "Serial_1" << "" << one << true << false;
        QTest::newRow("unknown SFI") << "SD0666" << "UDP" << "SD0666" << one << false << false;
        QTest::newRow("own display's SFI from another sender") << "XX9998" << "UDP" << "SD0666" << none << false
                                                               << false;
        QTest::newRow("connected SFI from another sender") << "SD0200" << "UDP" << "SD0666" << one << false << false;
    }
    void requests()
    {
        QFETCH(QString, sourceSfi);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        QFETCH(QStringList, connected);
        QFETCH(bool, requested);
        QFETCH(bool, restarted);
        UnitSetupsFixture unit;
        for (const QString& sfi : connected)
            unit.sfis.connectSfi(sfi);
        RecordingCommandRunner commands;
        unit.receive("PZRW", "REBOOT", sourceSfi + ",C", channel, datagramSfi);
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()),
                 requested ? QStringList({"$PZRWREBOOT,SD0105,C"}) : QStringList());
        QCOMPARE(reboot(unit)->isRebootInProgress(), requested);
        QCOMPARE(commands.calls.size(), restarted ? 1 : 0);
        if (restarted) {
            QCOMPARE(commands.calls.at(0).program, QString("reboot"));
            QCOMPARE(commands.calls.at(0).arguments, QStringList());
        }
    }

    // Every connected display must answer before the unit restarts; a second
    // request meanwhile changes nothing.
    void waitsForEveryDisplay()
    {
        UnitSetupsFixture unit;
        unit.sfis.connectSfi("SD0200");
        unit.sfis.connectSfi("SD0201");
        RecordingCommandRunner commands;
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        QCOMPARE(unit.prepared.size(), 1);
        QCOMPARE(reboot(unit)->awaitedAnswers(), QStringList({"SD0200", "SD0201"}));

        unit.receive("PZRW", "REBOOT", "SD0200,R", "UDP", "SD0200");
        QCOMPARE(commands.calls.size(), 0);
        unit.receive("PZRW", "REBOOT", "SD0201,R", "UDP", "SD0666"); // forged answer
        QCOMPARE(commands.calls.size(), 0);
        unit.receive("PZRW", "REBOOT", "SD0201,R", "UDP", "SD0201");
        QCOMPARE(commands.calls.size(), 1);
        unit.receive("PZRW", "REBOOT", "SD0201,R", "UDP", "SD0201");
        QCOMPARE(commands.calls.size(), 1);
    }

    // An answer nobody asked for must not restart the unit.
    void unaskedAnswerDoesNotRestart()
    {
        UnitSetupsFixture unit;
        unit.sfis.connectSfi("SD0200");
        RecordingCommandRunner commands;
        unit.receive("PZRW", "REBOOT", "SD0200,R", "UDP", "SD0200");
        unit.receive("PZRW", "REBOOT", "XX9998,R", "UDP", "XX9998");
        QCOMPARE(commands.calls.size(), 0);
        QCOMPARE(unit.prepared.size(), 0);
    }

    // The request goes out again every second, ten times at most. A display
    // still silent a second after the last repeat is taken to be gone: the
    // unit restarts, and the timer stops.
    void repeatsItsRequestThenRestarts()
    {
        UnitSetupsFixture unit;
        unit.sfis.connectSfi("SD0200");
        unit.sfis.connectSfi("SD0201");
        RecordingCommandRunner commands;
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        unit.receive("PZRW", "REBOOT", "SD0200,R", "UDP", "SD0200");
        for (int tick = 0; tick < 10; ++tick)
            reboot(unit)->timerTimeout();
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()),
                 QVector<QString>(11, "$PZRWREBOOT,SD0105,C").toList());
        QCOMPARE(commands.calls.size(), 0);
        QVERIFY(reboot(unit)->isRepeating());

        reboot(unit)->timerTimeout();
        QCOMPARE(commands.calls.size(), 1);
        QCOMPARE(commands.calls.at(0).program, QString("reboot"));
        QVERIFY(!reboot(unit)->isRepeating());
        reboot(unit)->timerTimeout();
        QCOMPARE(unit.prepared.size(), 11);
        QCOMPARE(commands.calls.size(), 1);
    }

    // A restart command that cannot run ends the agreement: a later request
    // starts a new one instead of being ignored for good.
    void failedRestartEndsTheAgreement()
    {
        UnitSetupsFixture unit;
        RecordingCommandRunner commands;
        commands.nextResult = CommandRunner::Result();
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        QCOMPARE(commands.calls.size(), 1);
        QVERIFY(reboot(unit)->isRebootInProgress());
        QTRY_VERIFY(!reboot(unit)->isRebootInProgress());
        QVERIFY(!reboot(unit)->isRepeating());

        commands.nextResult = CommandRunner::Result{true, 0, QByteArray()};
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        QCOMPARE(commands.calls.size(), 2);
        QCOMPARE(unit.prepared.size(), 2);
    }

    // The restart command is started, not waited for.
    void restartDoesNotWait()
    {
        UnitSetupsFixture unit;
        RecordingCommandRunner commands;
        commands.holdJobs = true;
        unit.receive("PZRW", "REBOOT", "XX9998,C", "UDP", "XX9998");
        QCOMPARE(commands.heldJobCount(), 1);
        QVERIFY(commands.calls.at(0).started);
        QVERIFY(reboot(unit)->isRebootInProgress());
        QVERIFY(commands.finishHeldJob(CommandRunner::Result{true, 0, QByteArray()}));
        QTest::qWait(10);
        QVERIFY(reboot(unit)->isRebootInProgress());
    }
};

ES_TEST_JUNCTIONBOX(JunctionBoxRestartTest)
#include "junctionboxrestarttest.moc"
