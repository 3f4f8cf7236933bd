/*
 * Tests the outgoing alert sentences and the incoming commands end to end. An AlertSystem is built
 * from the ES_Alerts descriptor and records every body emitted by the ALF and ALR controllers as a
 * complete sentence. The expected sentences are built with a checksum computed locally, so that
 * CRC8 is checked as well. The tests cover the ALF, ALC, ARC and ACN flows, ALR with ACK, the mode
 * switch between them, bulk commands, and heartbeat supervision after a responsibility transfer.
 * init and cleanup mark UTC as invalid, so the time fields stay empty unless a test sets it.
 */
#include "alerts/alertscontroller.h"
#include "alerts/alfcontroller.h"
#include "alerts/alrcontroller.h"
#include "alerts/basicalert.h"
#include "alerts/heartbeatmonitorslist.h"
#include "alerts/heartbeatreceiver.h"
#include "alerts/responsibilityownerheartbeatmonitor.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/systemalerts.h"
#include "alerts/timeoutconditionevaluator.h"
#include "nmea/crc8.h"
#include "settings/applicationdatetime.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/signalextender.h"
#include "testregistry.h"

#include <QMetaClassInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// The junction box's descriptor, one line per alert.
QList<QString> descriptorLines()
{
    // The descriptor is the "AlertsDescriptor" class info of ES_Alerts, read as Latin-1 and split
    // into one string per line.
    const QMetaObject& meta = ES_Alerts::staticMetaObject;
    const QString text = QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("AlertsDescriptor")).value());
    return text.split('\n');
}

// A complete sentence as the alert sentence handlers of talker "SD" send it,
// with the checksum worked out here on its own.
QString sentence(const QString& type, const QString& body)
{
    // The checksum is the XOR of every character between "$" and "*", written as two upper-case
    // hex digits. A sum of 0x0B, for example, becomes "0B".
    const QByteArray text = ("SD" + type + body).toLatin1();
    quint8 sum = 0;
    for (char c : text)
        sum ^= quint8(c);
    return "$" + QString::fromLatin1(text) + "*" + QString("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper()
        + "\r\n";
}

// What the handlers make of the bodies.
QString complete(const QString& type, const QString& body)
{
    // Unlike sentence(), this uses CRC8::addChecksumAndEndCharacters, the same call the code under
    // test relies on.
    return "$" + CRC8::addChecksumAndEndCharacters("SD" + type + body);
}

// A received command as the ACN handler passes it on.
QString acn(int identifier, const QString& instance, const QString& command)
{
    // arg(identifier) fills %1, then arg(instance, command) fills %2 and %3. For example,
    // acn(3033, "5", "A") gives "IIACN,,,3033,5,A,C" before the checksum. The time fields stay
    // empty and the status is C.
    const QString text = QString("IIACN,,,%1,%2,%3,C").arg(identifier).arg(instance, command);
    return "$" + CRC8::addChecksumAndEndCharacters(text);
}

// The eight alert types with both sentence families recorded as complete sentences.
struct AlertSystem
{
    // The member is initialized before the constructor body runs, so the eight alert types already
    // exist when the connections are made.
    SystemAlerts system { descriptorLines(), nullptr };
    QStringList sent;

    explicit AlertSystem(bool alf)
    {
        // The named links are made before the mode is chosen, so the mode switch already acts on
        // linked objects.
        SignalExtender::getInstance()->updateConnections();
        system.setAlfAlertCommuication(alf);
        AlfController* alfController = system.alfController();
        QObject::connect(alfController, &AlfController::alfSentenceContents, [this](QString b) { add("ALF", b); });
        QObject::connect(alfController, &AlfController::alcSentenceContents, [this](QString b) { add("ALC", b); });
        QObject::connect(alfController, &AlfController::arcSentenceContents, [this](QString b) { add("ARC", b); });
        QObject::connect(system.alrController(), &AlrController::alrSentenceContents,
            [this](QString b) { add("ALR", b); });
        // The list signal carries many bodies, and each is recorded as its own ALR sentence.
        QObject::connect(system.alrController(), &AlrController::alrListContents, [this](QList<QString> bodies) {
            for (const QString& b : bodies)
                add("ALR", b);
        });
    }

    // Every recorded body gets talker "SD" and the type in front of it.
    void add(const QString& type, const QString& body) { sent << complete(type, body); }
    SingleAlertTypeController* alert(const QString& name) const
    {
        return system.alertsController()->getAlertByName(name);
    }
    QString instance(const QString& name) const
    {
        // The instance number as text, as it appears in ALF, ARC and ACN fields.
        return QString::number(alert(name)->basicAlert()->alertInstanceNumber());
    }
    // Returns and empties the record, so each comparison sees only what was sent since the
    // previous take.
    QStringList take()
    {
        QStringList taken = sent;
        sent.clear();
        return taken;
    }
};
} // namespace

// The alert sentences as they leave and the commands as they arrive: ALF,
// ALC, ARC and ACN; ALR and ACK; heartbeat supervision after a transfer.
class AlertSentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { ApplicationDateTime::setUtcTimeValid(false); }
    void cleanup() { ApplicationDateTime::setUtcTimeValid(false); }

    void descriptorMakesEightAlertTypes()
    {
        AlertSystem alerts(true);
        AlertsController* controller = alerts.system.alertsController();
        // The descriptor yields eight alert types. The first is the shallow-water alarm:
        // identifier 230, Alarm, CatA, no escalation, acknowledge needed after rectification.
        QCOMPARE(controller->alertCount(), 8);
        const BasicAlert* shallow = controller->getAlert(0)->basicAlert();
        QCOMPARE(shallow->alertIdentifier(), 230);
        QCOMPARE(shallow->alertPriority(), AlertEnums::Alarm);
        QCOMPARE(shallow->alertCategory(), AlertEnums::CatA);
        QCOMPARE(shallow->alertEscalationType(), AlertEnums::None);
        QVERIFY(shallow->rectifiedNeedsAcknowledge());
        QCOMPARE(BasicAlert::escaltionTime(), 60);
        // The instance numbers run on by one from the first alert type.
        for (int i = 1; i < 8; ++i)
            QCOMPARE(controller->getAlert(i)->basicAlert()->alertInstanceNumber(), shallow->alertInstanceNumber() + i);
        // Indexes outside 0 to 7 return null.
        QVERIFY(!controller->getAlert(8));
        QVERIFY(!controller->getAlert(-1));
        // Identifier 3022 is shared by the power failure and power reduction types; the instance
        // number tells them apart.
        QCOMPARE(controller->getAlertListByID(3022).size(), 2);
        const int failure = controller->getAlertByName("AlertPowerFailure")->basicAlert()->alertInstanceNumber();
        QCOMPARE(controller->getAlertListByIDAndInstanceNumber(3022, failure),
            QList<SingleAlertTypeController*> { controller->getAlertByName("AlertPowerFailure") });
        QVERIFY(controller->getAlertListByIDAndInstanceNumber(3022, 999).isEmpty());
        QVERIFY(controller->getAlertListByIDAndInstanceNumber(4711, 0).isEmpty());
    }

    void alfScenario()
    {
        AlertSystem alerts(true);
        const QString deep = alerts.instance("AlertDeep");
        const QString shallow = alerts.instance("AlarmShallow");
        const QString sensor = alerts.instance("AlertSystemFailure");

        alerts.alert("AlertDeep")->raiseAlert("Depth");
        // The first raise sends two lines with sequence 0, revision 1 and state V. Only the first
        // line carries category, priority and state; the second holds the extra text.
        QCOMPARE(alerts.take(), QStringList({
            sentence("ALF", ",2,1,0,,B,W,V,,3033," + deep + ",1,0,DEEP WATER"),
            sentence("ALF", ",2,2,0,,,,,,3033," + deep + ",1,0,DEPTH BELOW KEEL >"),
        }));
        // The S command makes the state S and moves the sequence to 1 and the revision to 2.
        alerts.system.alfController()->handleAcm(acn(3033, deep, "S"), "Serial_1");
        QCOMPARE(alerts.take(), QStringList({
            sentence("ALF", ",2,1,1,,B,W,S,,3033," + deep + ",2,0,DEEP WATER"),
            sentence("ALF", ",2,2,1,,,,,,3033," + deep + ",2,0,DEPTH BELOW KEEL >"),
        }));
        alerts.system.alfController()->handleAcm(acn(3033, deep, "A"), "Serial_1");
        // After A, only the first line is checked: sequence 2, state A, revision 3.
        QCOMPARE(alerts.take().first(), sentence("ALF", ",2,1,2,,B,W,A,,3033," + deep + ",3,0,DEEP WATER"));

        // The shallow-water alarm is category A: refused, and still active.
        alerts.alert("AlarmShallow")->raiseAlert("Depth");
        QCOMPARE(alerts.take(), QStringList({
            sentence("ALF", ",2,1,3,,A,A,V,,230," + shallow + ",1,0,SHALLOW WATER"),
            sentence("ALF", ",2,2,3,,,,,,230," + shallow + ",1,0,DEPTH BELOW KEEL <"),
        }));
        // The command is refused: an ARC repeats identifier, instance and command, and the alarm's
        // state is not changed.
        alerts.system.alfController()->handleAcm(acn(230, shallow, "A"), "Serial_1");
        QCOMPARE(alerts.take(), QStringList { sentence("ARC", ",,,230," + shallow + ",A") });

        alerts.alert("AlertSystemFailure")->raiseAlert("Sensor");
        // The sentences from the sensor raise are discarded. They use sequence 4, which is why the
        // later clear shows 5.
        alerts.take();
        alerts.system.alfController()->createAlcMessage();
        // The ALC lists three entries of identifier, instance and revision. The acknowledged
        // warning is listed with revision 3.
        QCOMPARE(alerts.take(), QStringList { sentence("ALC", ",01,01,00,3,,230," + shallow + ",1,,3033," + deep
                                                   + ",3,,3015," + sensor + ",1") });

        alerts.alert("AlertDeep")->clearAlert("Depth");
        // Clearing gives state N, revision 4 and sequence 5.
        QCOMPARE(alerts.take().first(), sentence("ALF", ",2,1,5,,B,W,N,,3033," + deep + ",4,0,DEEP WATER"));
        // A repeat request for a Normal alert with nothing new sends nothing.
        alerts.system.alfController()->handleAcm(acn(3033, deep, "Q"), "Serial_1");
        QVERIFY(alerts.take().isEmpty());
        // Identifier 0 with an empty instance asks for a repeat of everything still listed: four
        // sentences here.
        alerts.system.alfController()->handleAcm(acn(0, "", "Q"), "Serial_1");
        QCOMPARE(alerts.take().size(), 4);
        alerts.alert("AlarmShallow")->acknowledgeAlert("Display");
        alerts.alert("AlarmShallow")->clearAlert("Depth");
        alerts.alert("AlertSystemFailure")->clearAlert("Sensor");
        alerts.take();
        alerts.system.alfController()->createAlcMessage();
        // The acknowledged and cleared alarm is gone from the list. The cleared system failure
        // stays with revision 2, and the message counter has moved from 00 to 01.
        QCOMPARE(alerts.take(), QStringList { sentence("ALC", ",01,01,01,1,,3015," + sensor + ",2") });
    }

    void alfWithTheApplicationTime()
    {
        AlertSystem alerts(true);
        // With a valid UTC time, the time field holds hhmmss.ss. The pattern allows any time,
        // instance and checksum.
        ApplicationDateTime::setUtcTimeValid(true);
        alerts.alert("AlertPowerReduction")->raiseAlert("Voltage");
        const QStringList sent = alerts.take();
        QCOMPARE(sent.size(), 1);
        const QRegularExpression form(R"(^\$SDALF,1,1,0,\d{6}\.\d{2},B,W,V,,3022,\d+,1,0,POWER REDUCTION 24V\*[0-9A-F]{2}\r\n$)");
        QVERIFY2(form.match(sent.first()).hasMatch(), qPrintable(sent.first()));
    }

    // Raising sends sequence 0 and ten text changes send 1 to 9 and then 0 again, so the digit
    // wraps after 9. That makes eleven single-line sentences.
    void alfSequenceWrapsAtTen()
    {
        AlertSystem alerts(true);
        SingleAlertTypeController* reduction = alerts.alert("AlertPowerReduction");
        reduction->raiseAlert("Voltage");
        for (int i = 0; i < 10; ++i)
            reduction->setAlertText(QString("Power Reduction %1").arg(i));
        const QStringList sent = alerts.take();
        QCOMPARE(sent.size(), 11);
        QVERIFY(sent.at(9).startsWith("$SDALF,1,1,9,"));
        QVERIFY(sent.at(10).startsWith("$SDALF,1,1,0,"));
        // Sixteen characters with a "-" stay in one sentence.
        reduction->setAlertText("Power-Reduction1");
        QVERIFY(alerts.take().first().contains(",POWER-REDUCTION1*"));
    }

    void alcInStandbyListsNothing()
    {
        AlertSystem alerts(true);
        alerts.alert("AlertDeep")->raiseAlert("Depth");
        alerts.take();
        ESKX40Setup* kx40 = ESDataClass::instance()->getESSetup()->getKX40Setup();
        // In standby (mode 1) the ALC lists zero alerts although one is active. The mode is set
        // back to 0 before the assertion, so a failing check does not leave it changed.
        kx40->setSystemInNormalOrStandbyMode(1);
        alerts.system.alfController()->createAlcMessage();
        kx40->setSystemInNormalOrStandbyMode(0);
        QCOMPARE(alerts.take(), QStringList { sentence("ALC", ",01,01,00,0,,,,") });
        // The first ALC had message counter 00. After a hundred more, the last one is 00 again, so
        // the counter wraps after 99. It also lists the one active alert.
        for (int i = 0; i < 100; ++i)
            alerts.system.alfController()->createAlcMessage();
        QVERIFY(alerts.take().last().startsWith("$SDALC,01,01,00,1,"));
    }

    void acnCommands_data()
    {
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("refused");
        // In the instance column, "own" means the alert's own number, "" means identifier 0 (all
        // alerts), and "none" means an empty instance field.
        const int AU = AlertEnums::ActiveUnacknowledged;
        QTest::newRow("A warning") << "AlertDeep" << "A" << "own" << "AB0001" << int(AlertEnums::ActiveAcknowledged) << false;
        QTest::newRow("A alarm of category A") << "AlarmShallow" << "A" << "own" << "AB0001" << AU << true;
        QTest::newRow("A caution") << "AlertUnsynchronizedClock" << "A" << "own" << "AB0001" << AU << true;
        // Acknowledging all alerts at once is refused with an ARC. Silencing all is carried out.
        QTest::newRow("A to all alerts") << "AlertDeep" << "A" << "" << "AB0001" << AU << true;
        QTest::newRow("S to all alerts") << "AlertDeep" << "S" << "" << "AB0001" << int(AlertEnums::ActiveSilenced) << false;
        // An instance that matches nothing changes nothing and sends no ARC.
        QTest::newRow("A unknown instance") << "AlertDeep" << "A" << "999999" << "AB0001" << AU << false;
        QTest::newRow("A instance above the range") << "AlertDeep" << "A" << "1000000" << "AB0001" << AU << false;
        QTest::newRow("A without instance") << "AlertDeep" << "A" << "none" << "AB0001" << AU << false;
        // Transfer is accepted from a serial port or from the configured alarm SFI CA1235. It is
        // refused from another SFI, without a sender, or when addressed to all alerts.
        QTest::newRow("O from a serial port") << "AlertDeep" << "O" << "own" << "Serial_2"
                                              << int(AlertEnums::ActiveResponsibilityTransferred) << false;
        QTest::newRow("O from the alarm SFI") << "AlertDeep" << "O" << "own" << "CA1235"
                                              << int(AlertEnums::ActiveResponsibilityTransferred) << false;
        QTest::newRow("O from another SFI") << "AlertDeep" << "O" << "own" << "AB0001" << AU << true;
        QTest::newRow("O without a sender") << "AlertDeep" << "O" << "own" << "" << AU << true;
        QTest::newRow("O to all alerts") << "AlertDeep" << "O" << "" << "Serial_1" << AU << true;
    }

    void acnCommands()
    {
        QFETCH(QString, alert);
        QFETCH(QString, command);
        QFETCH(QString, instance);
        QFETCH(QString, source);
        QFETCH(int, state);
        QFETCH(bool, refused);
        AlertSystem alerts(true);
        // Without a sender, no alarm SFI is set either: an empty match is no match.
        alerts.system.alertsController()->setSfiSource(source.isEmpty() ? "" : "CA1235");
        SingleAlertTypeController* target = alerts.alert(alert);
        target->raiseAlert("Test");
        alerts.take();
        // An empty instance column sends identifier 0, which addresses all alerts.
        const int identifier = instance.isEmpty() ? 0 : target->basicAlert()->alertIdentifier();
        const QString field = instance == "own" ? alerts.instance(alert) : (instance == "none" ? "" : instance);
        alerts.system.alfController()->handleAcm(acn(identifier, field, command), source);
        QCOMPARE(int(target->basicAlert()->alertState()), state);
        const QStringList sent = alerts.take();
        // An expected ARC always carries the alert's own identifier and instance, even when the
        // command addressed all alerts.
        const QString arc = sentence("ARC", QString(",,,%1,%2,%3")
                                                .arg(target->basicAlert()->alertIdentifier())
                                                .arg(alerts.instance(alert), command));
        QCOMPARE(sent.contains(arc), refused);
        // A command that is accepted but changes nothing sends nothing at all.
        if (!refused && state == AlertEnums::ActiveUnacknowledged)
            QVERIFY(sent.isEmpty());
        // The same command is carried out once only.
        alerts.system.alfController()->handleAcm();
        QVERIFY(alerts.take().isEmpty());
    }

    // An identifier or instance that is not a number addresses nothing.
    void acnWithUnreadableNumbersDoesNothing_data()
    {
        QTest::addColumn<QString>("body");
        // Each body has a correct checksum, so only the unreadable numbers can make the command
        // fail.
        QTest::newRow("empty identifier, silence") << "IIACN,,,,,S,C";
        QTest::newRow("empty identifier, repeat") << "IIACN,,,,,Q,C";
        QTest::newRow("identifier not a number") << "IIACN,,,x3033,,S,C";
        QTest::newRow("negative instance") << "IIACN,,,0,-1,S,C";
        QTest::newRow("instance not a number") << "IIACN,,,3033,one,S,C";
    }

    void acnWithUnreadableNumbersDoesNothing()
    {
        QFETCH(QString, body);
        AlertSystem alerts(true);
        SingleAlertTypeController* deep = alerts.alert("AlertDeep");
        deep->raiseAlert("Depth");
        alerts.take();
        // Sent from AB0001 as a plain ACN. The raised warning must stay ActiveUnacknowledged and
        // nothing may be sent.
        alerts.system.alfController()->handleAcm("$" + CRC8::addChecksumAndEndCharacters(body), "AB0001");
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
        QVERIFY(alerts.take().isEmpty());
    }

    // Supervision starts only for an alert that was in fact handed over.
    void transferSupervisesOnlyWhatWasHandedOver_data()
    {
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("monitors");
        // An active warning is handed over and gets one monitor. A Normal alert, a caution, or a
        // warning cleared before the command gets none.
        QTest::newRow("active warning") << "AlertDeep" << QStringList { "raise" }
                                        << int(AlertEnums::ActiveResponsibilityTransferred) << 1;
        QTest::newRow("normal") << "AlertDeep" << QStringList() << int(AlertEnums::Normal) << 0;
        QTest::newRow("caution") << "AlertUnsynchronizedClock" << QStringList { "raise" }
                                 << int(AlertEnums::ActiveUnacknowledged) << 0;
        QTest::newRow("just cleared") << "AlertDeep" << QStringList { "raise", "clear" } << int(AlertEnums::Normal)
                                      << 0;
    }

    void transferSupervisesOnlyWhatWasHandedOver()
    {
        QFETCH(QString, alert);
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(int, monitors);
        AlertSystem alerts(true);
        SingleAlertTypeController* target = alerts.alert(alert);
        for (const QString& step : steps)
            step == "raise" ? target->raiseAlert("Test") : target->clearAlert("Test");
        const int identifier = target->basicAlert()->alertIdentifier();
        alerts.system.alfController()->handleAcm(acn(identifier, alerts.instance(alert), "O"), "Serial_1");
        QCOMPARE(int(target->basicAlert()->alertState()), state);
        QCOMPARE(alerts.system.alertsController()->heartbeatMonitors()->monitorCount(), monitors);
    }

    // Each transfer replaces the monitor; what the old one registered by name goes with it.
    void repeatedTransfersHoldNoMoreThanOne()
    {
        AlertSystem alerts(true);
        SingleAlertTypeController* deep = alerts.alert("AlertDeep");
        deep->raiseAlert("Depth");
        auto transfer = [&] {
            alerts.system.alfController()->handleAcm(acn(3033, alerts.instance("AlertDeep"), "O"), "Serial_1");
            // Delivers pending deleteLater calls, so that monitors replaced by the transfer are
            // destroyed before anything is counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        transfer();
        SignalExtender* extender = SignalExtender::getInstance();
        // The count after the first transfer is the baseline; twenty more transfers must not raise
        // it.
        const int held = extender->heldEntryCount();
        for (int i = 0; i < 20; ++i)
            transfer();
        QCOMPARE(extender->heldEntryCount(), held);
        QCOMPARE(alerts.system.alertsController()->heartbeatMonitors()->monitorCount(), 1);
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveResponsibilityTransferred);
    }

    void acnTellsThePowerAlertsApart()
    {
        AlertSystem alerts(true);
        alerts.alert("AlertPowerFailure")->raiseAlert("Voltage");
        alerts.alert("AlertPowerReduction")->raiseAlert("Voltage");
        // The instance picks out only the power reduction alert; the power failure alert with the
        // same identifier stays unacknowledged.
        alerts.system.alfController()->handleAcm(acn(3022, alerts.instance("AlertPowerReduction"), "A"), "AB0001");
        QCOMPARE(alerts.alert("AlertPowerFailure")->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
        QCOMPARE(alerts.alert("AlertPowerReduction")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
        // Instance "0" with identifier 3022 acknowledges the power failure alert as well.
        alerts.system.alfController()->handleAcm(acn(3022, "0", "A"), "AB0001");
        QCOMPARE(alerts.alert("AlertPowerFailure")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
    }

    void alrScenario()
    {
        AlertSystem alerts(false);
        SingleAlertTypeController* deep = alerts.alert("AlertDeep");
        deep->raiseAlert("Depth");
        // In ALR mode, one sentence carries identifier, condition, acknowledge state and the two
        // texts joined by "-", in their original case. The checksums are given literally here.
        QCOMPARE(alerts.take(), QStringList { "$SDALR,,3033,A,V,Deep Water-Depth Below Keel >*3B\r\n" });
        // The ACK moves the acknowledge field from V to A; clearing then moves the condition field
        // from A to V.
        alerts.system.alrController()->handleAck("$IIACK,3033*66\r\n", "Serial_1");
        QCOMPARE(alerts.take(), QStringList { "$SDALR,,3033,A,A,Deep Water-Depth Below Keel >*2C\r\n" });
        deep->clearAlert("Depth");
        QCOMPARE(alerts.take(), QStringList { "$SDALR,,3033,V,A,Deep Water-Depth Below Keel >*3B\r\n" });
        alerts.system.alrController()->createAlrList();
        // With nothing to list, the list is a single ALR with empty fields.
        QCOMPARE(alerts.take(), QStringList { "$SDALR,,,V,V,*64\r\n" });

        // Cleared before it was acknowledged: listed until acknowledged.
        SingleAlertTypeController* shallow = alerts.alert("AlarmShallow");
        shallow->raiseAlert("Depth");
        shallow->clearAlert("Depth");
        alerts.system.alrController()->handleAck("$IIACK,230*54\r\n", "Serial_1");
        alerts.take();
        alerts.system.alrController()->createAlrList();
        // The list sentence carries the alarm's identifier and joined text with V in both flag
        // fields.
        QCOMPARE(alerts.take(), QStringList { "$SDALR,,230,V,V,Shallow Water-Depth Below Keel <*6A\r\n" });
        // No ALF family meanwhile.
        alerts.system.alfController()->createAlcMessage();
        alerts.system.alfController()->handleAcm(acn(230, alerts.instance("AlarmShallow"), "A"), "Serial_1");
        QVERIFY(alerts.take().isEmpty());
    }

    void ackForSharedIdentifierAcknowledgesBoth()
    {
        AlertSystem alerts(false);
        alerts.alert("AlertPowerFailure")->raiseAlert("Voltage");
        alerts.alert("AlertPowerReduction")->raiseAlert("Voltage");
        // The identifier overload acknowledges every alert type with 3022.
        alerts.system.alrController()->handleAck(3022, "Serial_1");
        QCOMPARE(alerts.alert("AlertPowerFailure")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
        QCOMPARE(alerts.alert("AlertPowerReduction")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
        // In ALF mode an ACK does nothing.
        alerts.system.setAlfAlertCommuication(true);
        alerts.alert("AlertDeep")->raiseAlert("Depth");
        alerts.system.alrController()->handleAck(3033, "Serial_1");
        QCOMPARE(alerts.alert("AlertDeep")->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
    }

    void bulkCommands()
    {
        AlertSystem alerts(true);
        AlertsController* controller = alerts.system.alertsController();
        for (const QString name : { "AlarmShallow", "AlertDeep", "AlertUnsynchronizedClock" })
            alerts.alert(name)->raiseAlert("Test");
        // Silencing all affects the alarm but leaves the caution unacknowledged. It records
        // "Display" as the action source.
        controller->silenceAllAlerts("Display");
        QCOMPARE(alerts.alert("AlarmShallow")->basicAlert()->alertState(), AlertEnums::ActiveSilenced);
        QCOMPARE(alerts.alert("AlertUnsynchronizedClock")->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
        QCOMPARE(alerts.alert("AlarmShallow")->actionSource(), QString("Display"));
        // The category A alarm stays silenced, and only the category B warning is acknowledged.
        controller->ackCatB_and_CatC_Alerts("Aux");
        QCOMPARE(alerts.alert("AlarmShallow")->basicAlert()->alertState(), AlertEnums::ActiveSilenced);
        QCOMPARE(alerts.alert("AlertDeep")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
        // Matching by text is case sensitive: the lower-case text acknowledges nothing, and the
        // exact text does.
        controller->ackAlertByText("Display", "shallow water-depth below keel <");
        QCOMPARE(alerts.alert("AlarmShallow")->basicAlert()->alertState(), AlertEnums::ActiveSilenced);
        controller->ackAlertByText("Display", "Shallow Water-Depth Below Keel <");
        QCOMPARE(alerts.alert("AlarmShallow")->basicAlert()->alertState(), AlertEnums::ActiveAcknowledged);
    }

    void heartbeatLossRaisesTheTransferredAlert()
    {
        AlertSystem alerts(true);
        HeartbeatMonitorsList* monitors = alerts.system.alertsController()->heartbeatMonitors();
        SingleAlertTypeController* deep = alerts.alert("AlertDeep");
        deep->raiseAlert("Depth");
        alerts.system.alfController()->handleAcm(acn(3033, alerts.instance("AlertDeep"), "O"), "Serial_1");
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveResponsibilityTransferred);
        QCOMPARE(monitors->monitorCount(), 1);
        // The monitor is kept under the alert's name, with the talker from the ACN and the port it
        // arrived on.
        ResponsibilityOwnerHeartbeatMonitor* monitor = monitors->monitor("AlertDeep");
        QCOMPARE(monitor->sourceTalker(), QString("II"));
        QCOMPARE(monitor->sourceSfi(), QString("Serial_1"));
        TimeoutConditionEvaluator* evaluator = monitor->evaluator();
        // Calls the evaluator's timer slot by name. A failed QVERIFY ends only the lambda, but
        // still marks the test failed.
        auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(evaluator, "staticTimerTimeuot")); };
        for (int i = 0; i < 60; ++i)
            tick();
        // The same talker over the network is another unit; over the same port it counts.
        HeartbeatReceiver* receiver = ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver();
        receiver->heartbeatReceived("II", "AB0001");
        receiver->heartbeatReceived("GP", "Serial_1");
        // A heartbeat from the right talker on another source, or from another talker on the right
        // source, does not reset the count of 60.
        QCOMPARE(evaluator->timeoutCounter(), 60);
        receiver->heartbeatReceived("II", "Serial_1");
        QCOMPARE(evaluator->timeoutCounter(), 0);
        for (int i = 0; i < 60; ++i)
            tick();
        alerts.take();
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveResponsibilityTransferred);
        // The alert stays transferred after 60 ticks following the reset; the 61st raises it again
        // as ActiveUnacknowledged.
        tick();
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
        QCOMPARE(deep->actionSource(), QString("HeartbeatMissing"));
        // The raise removes the monitor and sends an ALF with state V and revision 3.
        QCOMPARE(monitors->monitorCount(), 0);
        QCOMPARE(alerts.take().first(),
            sentence("ALF", ",2,1,2,,B,W,V,,3033," + alerts.instance("AlertDeep") + ",3,0,DEEP WATER"));
        // The removed monitor is gone once the event loop has run; nothing more happens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        receiver->heartbeatReceived("II", "Serial_1");
        QCOMPARE(deep->basicAlert()->alertState(), AlertEnums::ActiveUnacknowledged);
    }

    void monitorsFollowTransfersAndClears()
    {
        AlertSystem alerts(true);
        HeartbeatMonitorsList* monitors = alerts.system.alertsController()->heartbeatMonitors();
        SingleAlertTypeController* deep = alerts.alert("AlertDeep");
        deep->raiseAlert("Depth");
        // The transfer is made directly here, without an ACN, so the monitors are added by
        // emitting the signal by hand.
        deep->transferResponsibility("Serial_1");
        emit deep->addMonitor("AlertDeep", "II", "");
        emit deep->addMonitor("AlertDeep", "IN", "");
        // A second monitor for the same alert replaces the first one, so only the talker IN
        // remains.
        QCOMPARE(monitors->monitorCount(), 1);
        ResponsibilityOwnerHeartbeatMonitor* monitor = monitors->monitor("AlertDeep");
        QCOMPARE(monitor->sourceTalker(), QString("IN"));
        // Any source will do when the monitor has none.
        QVERIFY(QMetaObject::invokeMethod(monitor->evaluator(), "staticTimerTimeuot"));
        ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver()->heartbeatReceived("IN", "XY0001");
        QCOMPARE(monitor->evaluator()->timeoutCounter(), 0);
        deep->clearAlert("Depth");
        // Clearing the alert removes its monitor.
        QCOMPARE(monitors->monitorCount(), 0);
        // Clearing again with no monitor is harmless.
        deep->clearAlert("Depth");
        QCOMPARE(monitors->monitorCount(), 0);
    }

    void modeSwitchSelectsOneFamily()
    {
        AlertSystem alerts(true);
        QVERIFY(alerts.system.alfAlertCommuication());
        QVERIFY(alerts.system.alfController()->alfAlertCommunicationOn());
        QVERIFY(!alerts.system.alrController()->alrAlertCommunicationOn());
        alerts.system.setAlfAlertCommuication(false);
        QVERIFY(!alerts.system.alfController()->alfAlertCommunicationOn());
        QVERIFY(alerts.system.alrController()->alrAlertCommunicationOn());
        // Both periodic timers keep running in either mode, at 30 s for ALC and 60 s for the ALR
        // list.
        QVERIFY(alerts.system.alfController()->alcTimer()->isActive());
        QCOMPARE(alerts.system.alfController()->alcTimer()->interval(), 30000);
        QVERIFY(alerts.system.alrController()->alrListTimer()->isActive());
        QCOMPARE(alerts.system.alrController()->alrListTimer()->interval(), 60000);
        alerts.alert("AlertDeep")->raiseAlert("Depth");
        // In ALR mode a raise sends a single sentence, and take() has already emptied the record
        // for the next check.
        QCOMPARE(alerts.take().size(), 1);
        QVERIFY(alerts.take().isEmpty());
    }
};

// Registers the test class with the macro from testregistry.h.
ES_TEST(AlertSentencesTest)
#include "alertsentencestest.moc"
