/*
 * Tests the junction box system alerts built on the shared settings root. Each case makes a
 * JunctionBoxAlerts fixture that resets the alert setup to factory values, clears the display
 * commands and builds the alerts for type 0. Cases then change alert setup properties or display
 * records and read back identifiers, priorities, categories, escalation and states from the alert
 * controllers. Publishing is checked through the alertMark signal, the stored alert records and,
 * in the last case, sentences leaving through the NMEA handler emitter. All of this state lives in
 * singletons, so the order of steps inside each case matters.
 */
#include "alerts/alertscontroller.h"
#include "alerts/basicalert.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/systemalerts.h"
#include "alerts/junctionboxsystemalerts.h"
#include "nmea/crc8.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/signalemitter.h"
#include "settings/es_alerts.h"
#include "settings/escommunicationssetup.h"
#include "settings/tmpportssetupadapter.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "settings/serializablealertinfo.h"
#include "settings/signalextender.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace AlertEnums;

namespace
{
ESAlertSetup* alertSetup()
{
    return ESDataClass::instance()->getESSetup()->getAlertSetup();
}

ES_Alerts* alertRecords()
{
    return ESDataClass::instance()->getESAlerts();
}

// The system alerts as the junction box builds them, on the factory alert setup.
struct JunctionBoxAlerts
{
    std::unique_ptr<JunctionBoxSystemAlerts> alerts;

    // The alert setup is reset before the alerts are built so setupSystemAlerts reads factory
    // identifiers, and the display flags are cleared so a silence or acknowledgement left by an
    // earlier case does not act on the new alerts; the signal extender is refreshed only once the
    // alerts exist.
    JunctionBoxAlerts()
    {
        alertSetup()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        alertRecords()->setSilenceAllFromDisplay(false);
        alertRecords()->setAckFromDisplay(QString());
        alerts = std::make_unique<JunctionBoxSystemAlerts>(nullptr);
        // Type 0 builds the alerts; otherTypesBuildNothing shows that type 1 leaves systemAlerts()
        // null.
        alerts->setupSystemAlerts(0);
        SignalExtender::getInstance()->updateConnections();
    }

    SingleAlertTypeController* alert(const QString& name) const
    {
        return alerts->systemAlerts()->alertsController()->getAlertByName(name);
    }
    BasicAlert* basic(const QString& name) const { return alert(name)->basicAlert(); }
};
} // namespace

// The eight system alerts of the junction box: identifiers, priorities and
// categories from the alert setup, commands from the display, the alarm test
// and what is published to the display.
class JunctionBoxSystemAlertsTest : public QObject
{
    Q_OBJECT
private slots:
    void otherTypesBuildNothing()
    {
        JunctionBoxSystemAlerts alerts(nullptr);
        alerts.setupSystemAlerts(1);
        QVERIFY(!alerts.systemAlerts());
    }

    void factorySetupLeavesOnlyTheShallowAlarmOn()
    {
        JunctionBoxAlerts jb;
        AlertsController* controller = jb.alerts->systemAlerts()->alertsController();
        // Eight alerts, and the indices 1 to 7 all read identifier 0, so with shallow at 230 only
        // index 0 can be the shallow alarm; the factory setup leaves every other alert at
        // identifier 0.
        QCOMPARE(controller->alertCount(), 8);
        const BasicAlert* shallow = jb.basic("AlarmShallow");
        QCOMPARE(shallow->alertIdentifier(), 230);
        QCOMPARE(shallow->alertPriority(), Alarm);
        QCOMPARE(shallow->alertCategory(), CatA);
        QCOMPARE(shallow->alertEscalationType(), None);
        for (int i = 1; i < 8; ++i)
            QCOMPARE(controller->getAlert(i)->basicAlert()->alertIdentifier(), 0);
        QVERIFY(jb.alerts->systemAlerts()->alfAlertCommuication());
        // The SFI source follows the AlarmSFI setting live: changing it after construction shows
        // at once, with no rebuild.
        QCOMPARE(controller->sfiSource(), QString("CA1235"));
        alertSetup()->setAlarmSFI("AB0001");
        QCOMPARE(controller->sfiSource(), QString("AB0001"));
    }

    void identifierSettings_data()
    {
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("escalation");
        // Each row sets one identifier setting to an index and expects the identifier, priority,
        // category and escalation it selects; the row name carries the expected
        // letter_number_category form.
        QTest::newRow("shallow A_230_CATB") << "AlarmShallow" << "AlertShallowID" << 2 << 230 << int(Alarm)
                                            << int(CatB) << int(None);
        // Value 2 gives the shallow alarm 230 with category B, whereas the factory setup reads 230
        // with category A.
        QTest::newRow("shallow A_3031_CATA") << "AlarmShallow" << "AlertShallowID" << 1 << 3031 << int(Alarm)
                                             << int(CatA) << int(None);
        QTest::newRow("deep W_456") << "AlertDeep" << "AlertDeepID" << 2 << 456 << int(Warning) << int(CatB)
                                    << int(WarningToWarning);
        QTest::newRow("deep C_3033") << "AlertDeep" << "AlertDeepID" << 3 << 3033 << int(Caution) << int(CatB)
                                     << int(None);
        QTest::newRow("bottom W_345") << "AlertBottomLost" << "AlertLostBottomID" << 2 << 345 << int(Warning)
                                      << int(CatB) << int(WarningToWarning);
        QTest::newRow("system failure WA_3015") << "AlertSystemFailure" << "AlertSystemFailureID" << 3 << 3015
                                                << int(Warning) << int(CatB) << int(WarningToAlarm);
        QTest::newRow("internal failure C_459") << "AlertSystemInternalFailure" << "AlertSystemInternalFailureID" << 4
                                                << 459 << int(Caution) << int(CatB) << int(None);
        QTest::newRow("power failure W_460") << "AlertPowerFailure" << "AlertPowerFailureID" << 2 << 460
                                             << int(Warning) << int(CatB) << int(WarningToWarning);
        QTest::newRow("power reduction W_3022") << "AlertPowerReduction" << "AlertPowerReductionID" << 1 << 3022
                                                << int(Warning) << int(CatB) << int(WarningToWarning);
        QTest::newRow("clock C_119") << "AlertUnsynchronizedClock" << "AlertUnsynchronizedClockID" << 2 << 119
                                     << int(Caution) << int(CatB) << int(None);
        // Index 9 has no entry for the deep alert: its identifier becomes 0, its priority stays
        // Warning and its escalation None.
        QTest::newRow("unlisted value is off") << "AlertDeep" << "AlertDeepID" << 9 << 0 << int(Warning)
                                               << int(CatB) << int(None);
    }

    void identifierSettings()
    {
        QFETCH(QString, alert);
        QFETCH(QString, setting);
        QFETCH(int, value);
        QFETCH(int, identifier);
        QFETCH(int, priority);
        QFETCH(int, category);
        QFETCH(int, escalation);
        JunctionBoxAlerts jb;
        // QObject::setProperty returns true only for a declared property, so a misspelt setting
        // name fails here instead of quietly adding a dynamic property.
        QVERIFY(alertSetup()->setProperty(setting.toLatin1().constData(), value));
        const BasicAlert* basic = jb.basic(alert);
        QCOMPARE(basic->alertIdentifier(), identifier);
        QCOMPARE(int(basic->alertPriority()), priority);
        // Current and base priority must both match, so the setting changes the base priority as
        // well as the current one.
        QCOMPARE(int(basic->alertBasePriority()), priority);
        QCOMPARE(int(basic->alertCategory()), category);
        QCOMPARE(int(basic->alertEscalationType()), escalation);
    }

    void identifierTextsAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("category");
        // Every row starts from the state C_3119 gives the clock alert, so a field the text cannot
        // set keeps that value: unknown letters keep Caution, CATZ and a fourth part leave
        // category B, and a text without an underscore gives identifier 0 but keeps Caution.
        QTest::newRow("unknown letters keep the priority") << "X_77" << 77 << int(Caution) << int(CatB);
        QTest::newRow("unknown category word") << "W_78_CATZ" << 78 << int(Warning) << int(CatB);
        QTest::newRow("category C") << "A_79_CATC" << 79 << int(Alarm) << int(CatC);
        QTest::newRow("four parts: no category") << "A_80_CATA_X" << 80 << int(Alarm) << int(CatB);
        QTest::newRow("no underscore") << "W3000" << 0 << int(Caution) << int(CatB);
    }

    void identifierTextsAsGiven()
    {
        QFETCH(QString, text);
        QFETCH(int, identifier);
        QFETCH(int, priority);
        QFETCH(int, category);
        JunctionBoxAlerts jb;
        SingleAlertTypeController* clock = jb.alert("AlertUnsynchronizedClock");
        // C_3119 first puts the clock alert at a known Caution state, whatever an earlier row
        // left, before the row's text is applied.
        jb.alerts->setAlertPriorityAndID("C_3119", clock);
        jb.alerts->setAlertPriorityAndID(text, clock);
        QCOMPARE(clock->basicAlert()->alertIdentifier(), identifier);
        QCOMPARE(int(clock->basicAlert()->alertPriority()), priority);
        QCOMPARE(int(clock->basicAlert()->alertCategory()), category);
        // An empty text changes nothing.
        jb.alerts->setAlertPriorityAndID("", clock);
        QCOMPARE(clock->basicAlert()->alertIdentifier(), identifier);
    }

    void powerAlertsShareAnIdentifierButNotAnInstance()
    {
        JunctionBoxAlerts jb;
        alertSetup()->setAlertPowerFailureID(1);
        alertSetup()->setAlertPowerReductionID(1);
        // Index 1 gives both power alerts identifier 3022; only their different instance numbers
        // still tell the two apart.
        QCOMPARE(jb.basic("AlertPowerFailure")->alertIdentifier(), 3022);
        QCOMPARE(jb.basic("AlertPowerReduction")->alertIdentifier(), 3022);
        QVERIFY(jb.basic("AlertPowerFailure")->alertInstanceNumber()
            != jb.basic("AlertPowerReduction")->alertInstanceNumber());
    }

    void escalationTime_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("seconds");
        // Setting indices map to whole minutes in seconds: 0 gives 60, 1 gives 120, 4 gives 300,
        // and 7 gives 0.
        QTest::newRow("1 min") << 0 << 60;
        QTest::newRow("2 min") << 1 << 120;
        QTest::newRow("5 min") << 4 << 300;
        QTest::newRow("outside") << 7 << 0;
    }

    void escalationTime()
    {
        QFETCH(int, value);
        QFETCH(int, seconds);
        JunctionBoxAlerts jb;
        alertSetup()->setEscalationTime(value);
        // escaltionTime is static on BasicAlert, so it is read from the class after the setting
        // changes and not from one alert.
        QCOMPARE(BasicAlert::escaltionTime(), seconds);
    }

    void displayCommands()
    {
        JunctionBoxAlerts jb;
        // At factory settings the deep alert has identifier 0; setting its ID first lets it be
        // raised alongside the shallow alarm.
        alertSetup()->setAlertDeepID(1);
        jb.alert("AlarmShallow")->raiseAlert("Depth");
        jb.alert("AlertDeep")->raiseAlert("Depth");
        alertRecords()->setSilenceAllFromDisplay(false);
        QCOMPARE(jb.basic("AlarmShallow")->alertState(), ActiveUnacknowledged);
        // Silence-all from the display silences both active alerts and records Display as the
        // action source.
        alertRecords()->setSilenceAllFromDisplay(true);
        QCOMPARE(jb.basic("AlarmShallow")->alertState(), ActiveSilenced);
        QCOMPARE(jb.basic("AlertDeep")->alertState(), ActiveSilenced);
        QCOMPARE(jb.alert("AlertDeep")->actionSource(), QString("Display"));
        // Acknowledgement from the display is addressed by alert text: only the deep alert whose
        // text matches moves to ActiveAcknowledged, and the shallow one stays silenced.
        alertRecords()->setAckFromDisplay("Deep Water-Depth Below Keel >");
        QCOMPARE(jb.basic("AlertDeep")->alertState(), ActiveAcknowledged);
        QCOMPARE(jb.basic("AlarmShallow")->alertState(), ActiveSilenced);
    }

    void alarmTestRunsOnSwitchedOnAlertsOnly()
    {
        JunctionBoxAlerts jb;
        ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
        // TestAlarm 1 raises only the alerts that are switched on, here the shallow alarm, with
        // its own name as the action source; the deep alert at identifier 0 stays Normal, and
        // TestAlarm 0 returns shallow to Normal.
        diagnostics->setTestAlarm(1);
        QCOMPARE(jb.basic("AlarmShallow")->alertState(), ActiveUnacknowledged);
        QCOMPARE(jb.alert("AlarmShallow")->actionSource(), QString("AlarmShallow"));
        QCOMPARE(jb.basic("AlertDeep")->alertState(), Normal);
        diagnostics->setTestAlarm(0);
        QCOMPARE(jb.basic("AlarmShallow")->alertState(), Normal);
    }

    void changesArePublishedWithMarks()
    {
        JunctionBoxAlerts jb;
        QSignalSpy marks(jb.alerts.get(), &JunctionBoxSystemAlerts::alertMark);
        SerializableAlertInfo* info = alertRecords()->getAlarmShallow();
        SingleAlertTypeController* shallow = jb.alert("AlarmShallow");
        shallow->raiseAlert("Depth");
        // The record checks below follow a call to delayedStateNotice, invoked by name through the
        // meta-object; QVERIFY fails if no such invokable method exists.
        QVERIFY(QMetaObject::invokeMethod(shallow->basicAlert(), "delayedStateNotice"));
        QCOMPARE(info->getAlertState(), int(ActiveUnacknowledged));
        QCOMPARE(info->getAlertPreviousState(), int(Normal));
        QCOMPARE(info->getAlertPriority(), int(Alarm));
        QCOMPARE(info->getAlertCategory(), int(CatA));
        QCOMPARE(info->getRevisionCounter(), 1);
        QCOMPARE(info->getAlertInstanceNumber(), shallow->basicAlert()->alertInstanceNumber());
        QCOMPARE(info->getActionSource(), QString("Depth"));
        QCOMPARE(info->getAlertText(), QString("Shallow Water-Depth Below Keel <"));
        QCOMPARE(marks.count(), 1);
        // After AlarmMark// comes "Alarm" and the alert text, with its spaces turned into
        // underscores.
        QCOMPARE(marks.at(0).at(0).toString(), QString("AlarmMark//AlarmShallow_Water-Depth_Below_Keel_<"));

        const QDateTime activeSince = info->getTimeOfActiveUnack();
        // Silencing must keep the time the alert first became active unacknowledged; acknowledging
        // sends the second mark, AlarmAcked, and clearing after that sends none.
        shallow->silenceAlert("Display");
        QCOMPARE(info->getAlertState(), int(ActiveSilenced));
        QCOMPARE(info->getTimeOfActiveUnack(), activeSince);
        shallow->acknowledgeAlert("Display");
        QCOMPARE(marks.count(), 2);
        QCOMPARE(marks.at(1).at(0).toString(), QString("AlarmMark//AlarmAcked"));
        shallow->clearAlert("Depth");
        QCOMPARE(info->getAlertState(), int(Normal));
        QCOMPARE(marks.count(), 2);
    }

    void shallowLimitPushesTheDeepLimit_data()
    {
        QTest::addColumn<double>("deep");
        QTest::addColumn<double>("shallow");
        QTest::addColumn<double>("result");
        QTest::newRow("off stays off") << 0.0 << 50.0 << 0.0;
        // The deep limit is held at least 5 above the shallow limit: 117.3 + 5 = 122.3 is above
        // 120, so deep becomes 122.3 stored as a float; 125 equals 120 + 5 and is kept; a deep
        // limit of 0 stays 0.
        QTest::newRow("below the sum") << 120.0 << 117.3 << double(float(117.3 + 5.0));
        QTest::newRow("at the sum") << 125.0 << 120.0 << 125.0;
        QTest::newRow("above the sum") << 300.0 << 100.0 << 300.0;
    }

    void shallowLimitPushesTheDeepLimit()
    {
        QFETCH(double, deep);
        QFETCH(double, shallow);
        QFETCH(double, result);
        JunctionBoxAlerts jb;
        alertSetup()->setAlertDeep(deep);
        QSignalSpy changed(alertSetup(), &ESAlertSetup::AlertDeepChanged);
        alertSetup()->setAlarmShallow(shallow);
        QCOMPARE(alertSetup()->getAlertDeep(), result);
        // AlertDeepChanged fires once exactly when the shallow setting moved the deep value, and
        // never otherwise.
        QCOMPARE(changed.count(), result != deep ? 1 : 0);
    }

    void sentenceTypeChangeAnnouncesAlertsAnew_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("sentences");
        // After the switch to type 1, an alert acknowledged while still active is announced again
        // with two state changes and reads ActiveUnacknowledged; an alert cleared first sends none
        // and stays Normal or RectifiedUnacknowledged.
        QTest::newRow("acknowledged") << QStringList { "raise", "ack" } << int(ActiveUnacknowledged) << 2;
        QTest::newRow("acknowledged once cleared") << QStringList { "raise", "clear", "ack" } << int(Normal) << 0;
        QTest::newRow("cleared, not acknowledged")
            << QStringList { "raise", "clear" } << int(AlertEnums::RectifiedUnacknowledged) << 0;
    }

    void sentenceTypeChangeAnnouncesAlertsAnew()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(int, sentences);
        JunctionBoxAlerts jb;
        SingleAlertTypeController* shallow = jb.alert("AlarmShallow");
        for (const QString& step : steps) {
            if (step == "raise")
                shallow->raiseAlert("Depth");
            else if (step == "clear")
                shallow->clearAlert("Depth");
            else
                shallow->acknowledgeAlert("Display");
        }
        // AlertType 1 turns ALF communication off; the spy below is made after the switch, so only
        // the reannouncement is counted.
        alertSetup()->setAlertType(1);
        QVERIFY(!jb.alerts->systemAlerts()->alfAlertCommuication());
        QSignalSpy announced(shallow->basicAlert(), &BasicAlert::alrStateChanged);
        QVERIFY(QMetaObject::invokeMethod(jb.alerts.get(), "reannounceAlerts"));
        QCOMPARE(int(shallow->basicAlert()->alertState()), state);
        QCOMPARE(announced.count(), sentences);
        alertSetup()->setAlertType(0);
        QVERIFY(jb.alerts->systemAlerts()->alfAlertCommuication());
    }

    void sentencesLeaveThroughTheHandlers()
    {
        // The handler takes a ports adapter over the communications setup before the alerts are
        // built, and it is unset at the end because the adapter lives on this stack frame.
        TmpPortsSetupAdapter ports(ESDataClass::instance()->getESSetup()->getCommunicationsSetup());
        NmeaHandler::setPortsSetupAdapter(&ports);
        JunctionBoxAlerts jb;
        QSignalSpy sent(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI);
        SingleAlertTypeController* shallow = jb.alert("AlarmShallow");
        const QString instance = QString::number(shallow->basicAlert()->alertInstanceNumber());
        shallow->raiseAlert("Depth");
        QVERIFY(!sent.isEmpty());
        const QList<QVariant> first = sent.first();
        QCOMPARE(first.at(0).toString(), QString("ALF"));
        // The ALF sentence is framed by CRC8 with its checksum and end characters and carries
        // identifier 230, the instance number and SHALLOW WATER; argument 4 is the destination SFI
        // from the alert setup.
        QCOMPARE(first.at(1).value<QList<QString>>(),
            QList<QString> { "$" + CRC8::addChecksumAndEndCharacters("SDALF,2,1,0,,A,A,V,,230," + instance
                                 + ",1,0,SHALLOW WATER") });
        QCOMPARE(first.at(4).toString(), QString("CA1235"));

        // A command through the ACN handler: category A is refused with ARC.
        sent.clear();
        NmeaHandler* acn = NmeaHandlerContainer::instance()->getHandler("SD", "ACN");
        QVERIFY(acn);
        // forwardMessage is emitted on the handler found for SD and ACN, tagged with the Serial_1
        // port, naming alert 230 and this instance.
        emit acn->forwardMessage("$" + CRC8::addChecksumAndEndCharacters("IIACN,,,230," + instance + ",A,C"), "Serial_1");
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().at(0).toString(), QString("ARC"));
        QCOMPARE(sent.first().at(1).value<QList<QString>>(),
            QList<QString> { "$" + CRC8::addChecksumAndEndCharacters("SDARC,,,230," + instance + ",A") });
        NmeaHandler::setPortsSetupAdapter(nullptr);
    }
};

ES_TEST_JUNCTIONBOX(JunctionBoxSystemAlertsTest)
#include "junctionboxsystemalertstest.moc"
