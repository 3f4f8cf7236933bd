/*
 * Checks how the display's SerializationController handles texts from its junction box (complete
 * setups, single properties, runtime, alert, mark and comms-info texts, refused setups) and how it
 * supervises the link when texts stop. Every test starts from the same state: init resets setup
 * timestamps, sets the alert limits to 10.0 and 0.0 and builds a fresh fixture. Texts go in
 * through deserializeData, and results are read back from the ESDataClass singleton, from signal
 * spies and from the PAIR sentences and sent texts the fixture records. Timer periods are driven
 * by direct synchronous calls instead of real waiting.
 */
#include "messagecapture.h"
#include "serializationcontrollerfixture.h"
#include "settings/es_alerts.h"
#include "settings/esalertsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/eshistorysetup.h"
#include "settings/esruntime.h"
#include "settings/markclass.h"
#include "settings/serializablealertinfo.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace
{
// These helpers all reach the process-wide ESDataClass singleton, so values persist from one test
// to the next unless init overwrites them.
ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

ESAlertSetup* alertSetup()
{
    return setup()->getAlertSetup();
}

ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

// The complete setup as the junction box sends it, holding these shallow
// and deep limits; the display's own values are left as they were.
QString completeSetupFromJunctionBox(double shallow, double deep)
{
    // The limits are changed only long enough for serializePropertiesWithoutSending to capture
    // them, so a later deserializeData is the only way those values reach the display's state.
    const double ownShallow = alertSetup()->getAlarmShallow();
    const double ownDeep = alertSetup()->getAlertDeep();
    alertSetup()->setAlarmShallow(shallow);
    alertSetup()->setAlertDeep(deep);
    const QString text = setup()->serializePropertiesWithoutSending();
    alertSetup()->setAlarmShallow(ownShallow);
    alertSetup()->setAlertDeep(ownDeep);
    return text;
}
} // namespace

// What the display does with the texts of its junction box, and how it
// supervises the link.
class SerializationControllerDisplayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SerializationControllerFixture> m_fixture;

    SerializationController* controller() const { return m_fixture->controller.get(); }

    // Calls the timerTimeout slot synchronously, so each loop pass is one supervision period with
    // no waiting on the real timer.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(controller(), "timerTimeout", Qt::DirectConnection);
    }

    // The link as it is after a first complete setup.
    void connectLink()
    {
        controller()->deserializeData(completeSetupFromJunctionBox(11.5, 90.5));
        // QVERIFY inside a helper only returns from the helper on failure; the calling test keeps
        // running after it.
        QVERIFY(controller()->isCompleteSetupAccepted());
    }

private slots:
    void init()
    {
        // Reset before the fixture is built, so timestamps left by an earlier test cannot decide
        // whether a timestamped text here is accepted or dropped.
        ESDataClass::instance()->resetSetupTimestamps();
        // Known limits let textsForNobody prove that no rejected text changed them.
        alertSetup()->setAlarmShallow(10.0);
        alertSetup()->setAlertDeep(0.0);
        m_fixture = std::make_unique<SerializationControllerFixture>();
        controller()->createConnectionToPairMsg();
    }
    // Destroying the fixture clears the static SFI list and port adapter before the next init
    // installs new ones.
    void cleanup() { m_fixture.reset(); }

    void completeSetupsMarkNewConnectionsOnly()
    {
        QSignalSpy about(controller(), &SerializationController::aboutToDeserializeCompleteSetup);
        QSignalSpy finished(controller(), &SerializationController::finishedDeserializingCompleteSetup);
        QVERIFY(controller()->isConnectingToJb());

        controller()->deserializeData(completeSetupFromJunctionBox(12.5, 80.5));
        QCOMPARE(alertSetup()->getAlarmShallow(), 12.5);
        QCOMPARE(alertSetup()->getAlertDeep(), 80.5);
        controller()->deserializeData(completeSetupFromJunctionBox(13.5, 80.5));
        QCOMPARE(alertSetup()->getAlarmShallow(), 13.5);

        // Both setups are applied, but only the first reports true in
        // finishedDeserializingCompleteSetup, because only it arrived while isConnectingToJb was
        // true.
        QCOMPARE(about.size(), 2);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished.at(0).first().toBool(), true);
        QCOMPARE(finished.at(1).first().toBool(), false);
        QVERIFY(!controller()->isConnectingToJb());
        QVERIFY(controller()->isCommunicationOk());
        QVERIFY(m_fixture->pairRequests.isEmpty());
        // The display applies what it receives; it sends nothing back.
        QVERIFY(m_fixture->sentTexts.isEmpty());
    }

    void textsReachTheirRecords()
    {
        QSignalSpy alertsReceived(ESDataClass::instance()->getESAlerts(), &ES_Alerts::dataReceivedFromCommunication);
        QSignalSpy marks(ESDataClass::instance()->getMarkObject(), &MarkClass::markReceived);

        // The number in brackets is the property's timestamp: 7000 is applied, while 5000 on the
        // same property is ignored, so the value stays 14.5.
        controller()->deserializeData("Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow(7000)=14.5");
        QCOMPARE(alertSetup()->getAlarmShallow(), 14.5);
        controller()->deserializeData("Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow(5000)=15.5");
        QCOMPARE(alertSetup()->getAlarmShallow(), 14.5);
        controller()->deserializeData("Type_SetupNoAck,SingleProperty,ESSetup,AlertSetup,AlertDeep(7100)=60.5");
        QCOMPARE(alertSetup()->getAlertDeep(), 60.5);

        // Runtime pairs read name=value=flag. DepthSurface has an empty value, and even with the T
        // flag it stays invalid.
        controller()->deserializeData("Type_Runtime,DepthKeel=12.34=T,DepthSurface==T");
        QCOMPARE(runtime()->getDepthKeel(), 12.34);
        QVERIFY(runtime()->propertyIsValid("DepthKeel"));
        QVERIFY(!runtime()->propertyIsValid("DepthSurface"));
        controller()->deserializeData("Type_Runtime,SingleProperty,ESRuntime,DepthKeel=13.5");
        QCOMPARE(runtime()->getDepthKeel(), 13.5);

        // The display's own alert text, serialized and fed back, counts as one complete alert text
        // and emits dataReceivedFromCommunication once.
        const QString alert = ESDataClass::instance()->getESAlerts()->serializeProperties();
        controller()->deserializeData(alert);
        QCOMPARE(alertsReceived.size(), 1);
        controller()->deserializeData("Type_Alert,SingleProperty,ESAlerts,AlertDeep,AlertState=3");
        QCOMPARE(ESDataClass::instance()->getESAlerts()->getAlertDeep()->getAlertState(), 3);

        // A full mark text emits markReceived with "ManualMark" turned into "Manual Mark" as its
        // second argument. The SingleProperty mark text on the next lines emits nothing more.
        controller()->deserializeData("Type_Mark,Date=05-03-2023,Time=14-07-09,Depth=12.3,MarkData=ManualMark");
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().at(1).toString(), QString("Manual Mark"));
        controller()->deserializeData("Type_Mark,SingleProperty,MarkObject,MarkData=ManualMark");
        QCOMPARE(marks.size(), 1);

        ESCommunicationInformation* comms = ESDataClass::instance()->getCommunicationInformation();
        controller()->deserializeData("Type_SetupCommsInfo,CommsInfoOn=1,CommsData=GGA");
        QCOMPARE(comms->getCommsData(), QString("GGA"));
        controller()->deserializeData("Type_SetupCommsInfo,SingleProperty,ComminicationInformation,CommsData=VTG");
        QCOMPARE(comms->getCommsData(), QString("VTG"));
    }

    void textsForNobody()
    {
        QSignalSpy about(controller(), &SerializationController::aboutToDeserializeCompleteSetup);

        // The display must ignore every text here: a complete setup with a trailing item, a bare
        // type, an unknown type, Type_LocalSetup and a lowercase type. So the limits stay at the
        // init values, no complete setup starts and no pairing is asked.
        controller()->deserializeData(completeSetupFromJunctionBox(16.5, 70.5) + ",Set_Mark");
        controller()->deserializeData("Type_Setup");
        controller()->deserializeData("Type_Unknown,SingleProperty,ESSetup,AlertSetup,AlarmShallow=17.5");
        controller()->deserializeData("Type_LocalSetup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=17.5");
        controller()->deserializeData("type_setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=17.5");

        QCOMPARE(alertSetup()->getAlarmShallow(), 10.0);
        QCOMPARE(alertSetup()->getAlertDeep(), 0.0);
        QCOMPARE(about.size(), 0);
        QVERIFY(m_fixture->pairRequests.isEmpty());
    }

    void newFileNoticeIsLoggedAndApplied()
    {
        MessageCapture log;
        // Timestamp 9000 is accepted. The log line repeats the whole text after "NEW FILE READY:
        // ".
        const QString text = "Type_Setup,SingleProperty,ESSetup,HistorySetup,NewFileReadyCounterCh1(9000)=3";
        controller()->deserializeData(text);
        QCOMPARE(setup()->getHistorySetup()->getNewFileReadyCounterCh1(), 3);
        QVERIFY(log.taken().contains("NEW FILE READY: " + text));
    }

    void refusedCompleteSetupAsksForANewPairing()
    {
        connectLink();
        QSignalSpy comms(controller(), &SerializationController::commsToKX40StateChanged);
        QSignalSpy depthKeel(runtime(), &ESRuntime::DepthKeelChanged);
        runtime()->setPropertyValid("DepthKeel", true);
        MessageCapture log;

        // A setup text naming only AlertSetup is refused. Because the link was up, this also
        // invalidates DepthKeel, zeroes the silence counter, returns to connecting and reports
        // comms false once.
        controller()->deserializeData("Type_Setup,AlertSetup");

        QVERIFY(log.taken().contains("Deserialization of setups failed, sending new PAIR message..."));
        QVERIFY(!runtime()->propertyIsValid("DepthKeel"));
        QCOMPARE(depthKeel.size(), 1);
        // The fixture cuts each sentence at '*', so the expected PAIR is compared without its
        // checksum.
        QCOMPARE(m_fixture->pairRequests, QStringList { "$PZRWPAIR,XX9998,KV9998,P" });
        QCOMPARE(controller()->silenceCounter(), 0);
        QVERIFY(controller()->isConnectingToJb());
        QVERIFY(!controller()->isCommunicationOk());
        QCOMPARE(comms.size(), 1);
        QCOMPARE(comms.first().first().toBool(), false);

        // A second refusal pairs again but does not invalidate again.
        runtime()->setPropertyValid("DepthKeel", true);
        // Already connecting, this refusal adds a second PAIR but leaves DepthKeel valid and emits
        // no new comms signal.
        controller()->deserializeData("Type_Setup,AlertSetup");
        QCOMPARE(m_fixture->pairRequests.size(), 2);
        QVERIFY(runtime()->propertyIsValid("DepthKeel"));
        QCOMPARE(comms.size(), 1);

        // The answer to the pairing brings the link back as a new connection.
        QSignalSpy finished(controller(), &SerializationController::finishedDeserializingCompleteSetup);
        // A complete setup while connecting restores the link, reporting comms true and a new
        // connection.
        controller()->deserializeData(completeSetupFromJunctionBox(18.5, 70.5));
        QCOMPARE(comms.size(), 2);
        QCOMPARE(comms.last().first().toBool(), true);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(controller()->isCommunicationOk());
    }

    void silentJunctionBoxIsDeclaredLost()
    {
        // The first QTimer child of the controller is taken as its supervision timer, which
        // startSerialization starts at 1000 ms.
        QTimer* timer = controller()->findChild<QTimer*>();
        controller()->startSerialization();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        connectLink();
        QSignalSpy comms(controller(), &SerializationController::commsToKX40StateChanged);
        runtime()->setPropertyValid("DepthKeel", true);

        // Every text resets the count while the setup is accepted.
        for (int second = 0; second < 30; ++second) {
            // Invoking the timeout signal directly runs its connected slots synchronously, so each
            // pass stands for one second followed by one text.
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
            controller()->deserializeData("Type_Runtime,DepthKeel=12.34=T");
        }
        QCOMPARE(comms.size(), 0);
        QVERIFY(m_fixture->pairRequests.isEmpty());

        // Ten silent seconds are tolerated; the eleventh declares the link lost.
        for (int second = 0; second < 10; ++second)
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(comms.size(), 0);
        QVERIFY(runtime()->propertyIsValid("DepthKeel"));
        // Only this eleventh silent period reports comms false, invalidates DepthKeel and sends
        // the first PAIR.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(comms.size(), 1);
        QCOMPARE(comms.first().first().toBool(), false);
        QVERIFY(!runtime()->propertyIsValid("DepthKeel"));
        QCOMPARE(m_fixture->pairRequests.size(), 1);

        // Runtime texts alone do not restore the link; the pairing is asked
        // again every eleven seconds until a complete setup arrives.
        controller()->deserializeData("Type_Runtime,DepthKeel=12.34=T");
        // Eleven more periods after the loss bring a second PAIR, even though a runtime text
        // arrived in between.
        tick(11);
        QCOMPARE(m_fixture->pairRequests.size(), 2);
        QCOMPARE(comms.size(), 1);
        // Only a complete setup turns comms back to true.
        controller()->deserializeData(completeSetupFromJunctionBox(19.5, 70.5));
        QCOMPARE(comms.size(), 2);
        QVERIFY(comms.last().first().toBool());
    }
};

// The class declares Q_OBJECT in this .cpp file, so the moc output included on the next line
// supplies its meta-object code.
ES_TEST_DISPLAY(SerializationControllerDisplayTest)
#include "serializationcontrollerdisplaytest.moc"
