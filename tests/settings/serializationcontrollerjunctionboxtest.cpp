/*
 * Drives a SerializationController on the junction-box build through a fixture that records each
 * text it sends and each pair request it makes. The tests check how texts from the display are
 * applied to the shared settings singletons and which of them are passed on. For the NMEA time
 * tests, ApplicationDateTime reads a pinned system clock, so published times can be compared
 * exactly; setNow moves that clock and clears both validity flags. Received times are simulated by
 * writing ZDA or position fields on the NmeaData singleton, and the results are read back from the
 * runtime UTC text, the sent texts and the captured log. init pins the clock and resets the
 * singletons before it builds the fixture, and cleanup drops the fixture before it unpins the
 * clock, so no test sees another's clock or received times.
 */
#include "alerts/timeoutconditionevaluator.h"
#include "messagecapture.h"
#include "nmea/nmeadata.h"
#include "nmea/zdadata.h"
#include "recordingcommandrunner.h"
#include "serializationcontrollerfixture.h"
#include "settings/applicationdatetime.h"
#include "settings/es_alerts.h"
#include "settings/esalertsetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/markclass.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QDirIterator>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace
{
// The time the pinned system clock returns. It is kept at file level so that pinnedNow, a free
// function with no captures, can read it.
QDateTime g_now;

QDateTime pinnedNow()
{
    return g_now;
}

ESAlertSetup* alertSetup()
{
    return ESDataClass::instance()->getESSetup()->getAlertSetup();
}

ESOtherSettings* otherSettings()
{
    return ESDataClass::instance()->getESSetup()->getOtherSettings();
}

ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

ZdaData* zda()
{
    return NmeaData::instance()->getDateTimeObject();
}

ValidatedProperty* positionTime()
{
    return NmeaData::instance()->getUtcOfPosition();
}

// Marks every ZDA field and the position time invalid, so that nothing from an earlier message or
// test counts as received.
void forgetReceivedTimes()
{
    for (ValidatedProperty* field : { zda()->getUtc(), zda()->getDay(), zda()->getMonth(), zda()->getYear(),
             zda()->getLocalHoursOffset(), zda()->getLocalMinutesOffset(), positionTime() })
        field->setValid(false);
}

// Simulates one ZDA sentence: it clears all received times, writes the six fields as text, then
// emits the update signal. The tests pass empty date and zone strings to model a time-only
// sentence, which the controller logs as "Only UTC is valid".
void receiveZda(const QString& utc, const QString& day, const QString& month, const QString& year,
    const QString& zoneHours, const QString& zoneMinutes)
{
    forgetReceivedTimes();
    zda()->getUtc()->setStringValue(utc);
    zda()->getDay()->setStringValue(day);
    zda()->getMonth()->setStringValue(month);
    zda()->getYear()->setStringValue(year);
    zda()->getLocalHoursOffset()->setStringValue(zoneHours);
    zda()->getLocalMinutesOffset()->setStringValue(zoneMinutes);
    // The signal comes only after all six fields are written, so the controller reads a complete
    // message rather than a half-written one.
    emit zda()->signalDateTimeUpdated();
}

// The single-property texts the controller sent, by field name.
QStringList sentFields(const QStringList& texts)
{
    QStringList names;
    // Keeps the last comma-separated entry, cuts it at '=' and drops any "(stamp)" suffix. For
    // example, "Type_Setup,SingleProperty,ESSetup,OtherSettings,TimeReceived=1" gives
    // "TimeReceived".
    for (const QString& text : texts)
        names.append(text.section(',', -1).section('=', 0, 0).section('(', 0, 0));
    return names;
}
} // namespace

// What the junction box does with the texts of a display, and how it keeps
// its clock from the received NMEA time.
class SerializationControllerJunctionBoxTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RecordingCommandRunner> m_commands;
    // Rebuilt for every test in init, after the clock is pinned and the alarm reset. Its sentTexts
    // and pairRequests record what the controller sends.
    std::unique_ptr<SerializationControllerFixture> m_fixture;

    SerializationController* controller() const { return m_fixture->controller.get(); }

    // Pins the system clock to now and brings the application clock to the same time, with the UTC
    // and local validity flags both cleared.
    void setNow(const QDateTime& now)
    {
        g_now = now;
        // The application clock equals the pinned system clock again.
        ApplicationDateTime::setCurrentDateTimeUtc(now.addSecs(100000), false);
        ApplicationDateTime::setCurrentDateTimeUtc(now, false);
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setLocTimeValid(false);
    }

private slots:
    // The order matters here: the clock is pinned, received times cleared and AlarmShallow set to
    // 10.0 before the fixture exists. The controller therefore starts from pinned noon with no
    // received time, and the 21.5 and 23.5 applied later are real changes.
    void init()
    {
        m_commands = std::make_unique<RecordingCommandRunner>();
        ApplicationDateTime::setSystemClock(&pinnedNow);
        setNow(QDateTime(QDate(2023, 3, 5), QTime(12, 0, 0), Qt::UTC));
        forgetReceivedTimes();
        ESDataClass::instance()->resetSetupTimestamps();
        alertSetup()->setAlarmShallow(10.0);
        m_fixture = std::make_unique<SerializationControllerFixture>();
    }
    // The fixture goes first, while the clock is still pinned. Afterwards the real clock is
    // restored and both validity flags are cleared, so the next test's setNow starts clean.
    void cleanup()
    {
        m_fixture.reset();
        forgetReceivedTimes();
        ApplicationDateTime::setSystemClock(nullptr);
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setLocTimeValid(false);
        m_commands.reset();
    }

    // A Type_Setup single-property text is applied and then echoed unchanged as the only sent
    // text. The NoAck form is applied too, but only its value is checked.
    void changeFromTheDisplayIsAppliedAndPassedOn()
    {
        const QString change = "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=21.5";
        controller()->deserializeData(change);
        QCOMPARE(alertSetup()->getAlarmShallow(), 21.5);
        QCOMPARE(m_fixture->sentTexts, QStringList { change });

        controller()->deserializeData("Type_SetupNoAck,SingleProperty,ESSetup,AlertSetup,AlarmShallow=22.5");
        QCOMPARE(alertSetup()->getAlarmShallow(), 22.5);
    }

    // A complete setup text is produced by serializing the tree at 23.5 and then resetting the
    // value to 10.0. Applying it must restore 23.5 without the complete-setup signals, any pair
    // request or any change to the link state.
    void completeSetupsAreAppliedWithoutLinkHandling()
    {
        QSignalSpy about(controller(), &SerializationController::aboutToDeserializeCompleteSetup);
        QSignalSpy finished(controller(), &SerializationController::finishedDeserializingCompleteSetup);
        alertSetup()->setAlarmShallow(23.5);
        const QString complete = ESDataClass::instance()->getESSetup()->serializePropertiesWithoutSending();
        alertSetup()->setAlarmShallow(10.0);

        controller()->deserializeData(complete);
        QCOMPARE(alertSetup()->getAlarmShallow(), 23.5);
        controller()->deserializeData("Type_Setup,AlertSetup");
        // This variant drops the text's last character and appends ",Set_Mark". The checks below
        // allow only the exact complete text or single-property texts among the sent texts, so
        // this variant must not be passed on.
        controller()->deserializeData(complete.left(complete.size() - 1) + ",Set_Mark");

        QCOMPARE(about.size(), 0);
        QCOMPARE(finished.size(), 0);
        QVERIFY(m_fixture->pairRequests.isEmpty());
        QVERIFY(controller()->isCommunicationOk());
        QVERIFY(!controller()->isConnectingToJb());
        // Only the applied one is passed on (the transducer setups may add
        // texts of their own while they take it).
        QCOMPARE(m_fixture->sentTexts.count(complete), 1);
        for (const QString& text : m_fixture->sentTexts)
            QVERIFY(text == complete || text.startsWith("Type_Setup,SingleProperty,"));
    }

    // A whole setup text that writes no field (its entries name none) is no
    // change: no setup file is written and nothing is passed on.
    void textThatChangesNothingIsNotPassedOn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one entry naming no field") << "Type_Setup,NoSuchField=1";
        QTest::newRow("several entries naming no field") << "Type_Setup,Nothing=1,Else=2";
    }
    void textThatChangesNothingIsNotPassedOn()
    {
        QFETCH(QString, text);
        // Lists every file under ES_ROOT as its path, modification time in milliseconds and size,
        // so any setup file that is written shows up as a changed entry.
        const auto files = [] {
            QStringList seen;
            QDirIterator it(qEnvironmentVariable("ES_ROOT"), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo file(it.next());
                seen << file.filePath() + QString::number(file.lastModified().toMSecsSinceEpoch()) + "/"
                            + QString::number(file.size());
            }
            return seen;
        };
        const QStringList before = files();
        // The short wait ensures that a file rewritten by the call gets a modification time
        // different from the one in the snapshot.
        QTest::qWait(5);
        controller()->deserializeData(text);
        QCOMPARE(m_fixture->sentTexts, QStringList());
        QCOMPARE(files(), before);
        // One field named is enough to apply and pass the text on.
        const QString applied = text + ",SerializableClass1=AlertSetup,AlarmShallow=12.5";
        controller()->deserializeData(applied);
        QCOMPARE(alertSetup()->getAlarmShallow(), 12.5);
        QVERIFY(m_fixture->sentTexts.contains(applied));
    }

    // A display's alert acknowledgement and a runtime value are applied. A Type_Mark text raises
    // no markReceived on this build.
    void otherTextsFromTheDisplay()
    {
        QSignalSpy marks(ESDataClass::instance()->getMarkObject(), &MarkClass::markReceived);
        controller()->deserializeData("Type_Alert,SingleProperty,ESAlerts,AckFromDisplay=AlertDeep");
        QCOMPARE(ESDataClass::instance()->getESAlerts()->getAckFromDisplay(), QString("AlertDeep"));
        controller()->deserializeData("Type_Runtime,SingleProperty,ESRuntime,LOGDepth=4.5");
        QCOMPARE(runtime()->getLOGDepth(), 4.5);
        controller()->deserializeData("Type_Mark,Date=05-03-2023,Time=14-07-09,Depth=12.3,MarkData=ManualMark");
        QCOMPARE(marks.size(), 0);

        // The junction box supervises no link this way.
        controller()->startSerialization();
        // Fires the controller's first QTimer child thirty times directly, as if thirty periods
        // had passed. The silence counter must stay at zero and no pair request may appear.
        for (int second = 0; second < 30; ++second)
            QMetaObject::invokeMethod(controller()->findChild<QTimer*>(), "timeout", Qt::DirectConnection);
        QCOMPARE(controller()->silenceCounter(), 0);
        QVERIFY(m_fixture->pairRequests.isEmpty());
    }

    // A ZDA with date and zone hours "-01" sets both clocks and records a UTC-to-local offset of
    // 3600 s. It publishes exactly DateTimeReceivedCounter and then TimeReceived.
    void zdaWithDateAndZoneSetsBothClocks()
    {
        // Read first so the check below tests a rise of one, whatever value earlier tests left
        // behind.
        const int counter = otherSettings()->getDateTimeReceivedCounter();
        MessageCapture log;

        receiveZda("130000.00", "05", "03", "2023", "-01", "00");

        QVERIFY(log.taken().contains("Local and UTC are valid"));
        QVERIFY(ApplicationDateTime::isLocJbTimeValid());
        QVERIFY(ApplicationDateTime::isUtcJbTimeValid());
        QCOMPARE(runtime()->getUtcToLocalDateTimeSecsOffset(), 3600);
        QCOMPARE(runtime()->getUtcDateTime(), QString("2023-03-05T13:00:00Z"));
        QCOMPARE(otherSettings()->getDateTimeReceivedCounter(), counter + 1);
        QCOMPARE(otherSettings()->getTimeReceived(), 1);
        QCOMPARE(sentFields(m_fixture->sentTexts), QStringList({ "DateTimeReceivedCounter", "TimeReceived" }));

        // The same time again moves nothing and publishes nothing.
        receiveZda("130000.00", "05", "03", "2023", "-01", "00");
        QCOMPARE(m_fixture->sentTexts.size(), 2);
    }

    // The first time received is published as TimeReceived even when the clock is not stepped. The
    // runtime UTC keeps the pinned value and the offset between system and junction-box UTC stays
    // zero.
    void firstTimeIsPublishedEvenWhenTheClockStays()
    {
        // Ten seconds off is jitter: the clock stays, and its time is published.
        receiveZda("120010.00", "", "", "", "", "");
        QCOMPARE(runtime()->getUtcDateTime(), QString("2023-03-05T12:00:00Z"));
        QVERIFY(sentFields(m_fixture->sentTexts).contains("TimeReceived"));
        QCOMPARE(ApplicationDateTime::utcSystemToUtcJbSecsOffset(), qint64(0));
    }

    // Each row pins a time and receives a bare time of day, and the date is chosen so that the
    // received time lies near the pinned one. Pinned at 23:59:00, "000030" lands on the next day,
    // 90 s ahead rather than almost a day back. Pinned at 00:00:30, "235900" lands on the previous
    // day.
    void receivedTimeOfDayKeepsItsDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("fromZda");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("published");
        // More than the clock's 31 s jitter apart, so that the clock moves.
        const QDateTime beforeMidnight(QDate(2023, 3, 5), QTime(23, 59, 0), Qt::UTC);
        const QDateTime afterMidnight(QDate(2023, 3, 6), QTime(0, 0, 30), Qt::UTC);
        const QDateTime noon(QDate(2023, 3, 5), QTime(12, 0, 0), Qt::UTC);
        QTest::newRow("position, midday") << noon << false << "123456.7"
                                          << "2023-03-05T12:34:56Z";
        QTest::newRow("position, just after midnight") << beforeMidnight << false << "000030"
                                                       << "2023-03-06T00:00:30Z";
        QTest::newRow("position, just before midnight") << afterMidnight << false << "235900"
                                                        << "2023-03-05T23:59:00Z";
        QTest::newRow("ZDA time only, midday") << noon << true << "123456.7"
                                               << "2023-03-05T12:34:56Z";
        QTest::newRow("ZDA time only, just after midnight") << beforeMidnight << true << "000030"
                                                            << "2023-03-06T00:00:30Z";
        QTest::newRow("ZDA time only, just before midnight") << afterMidnight << true << "235900"
                                                             << "2023-03-05T23:59:00Z";
    }

    // The position time is written to the NMEA singleton without any ZDA signal, so the position
    // path reacts to the property itself. The two paths log different lines and publish a
    // different first field: TimeReceived for position and DateTimeReceivedCounter for ZDA.
    void receivedTimeOfDayKeepsItsDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, fromZda);
        QFETCH(QString, received);
        QFETCH(QString, published);
        setNow(now);
        MessageCapture log;

        if (fromZda)
            receiveZda(received, "", "", "", "", "");
        else
            positionTime()->setStringValue(received);

        QCOMPARE(runtime()->getUtcDateTime(), published);
        QVERIFY(ApplicationDateTime::isUtcJbTimeValid());
        // An offset under 12 hours shows that the near day was chosen, not a date a whole day off.
        QVERIFY(std::llabs(ApplicationDateTime::utcSystemToUtcJbSecsOffset()) < 12 * 3600);
        QVERIFY(log.taken().contains(fromZda ? "Only UTC is valid" : "utcTimeUpdated - time changed: " + published));
        QCOMPARE(sentFields(m_fixture->sentTexts).value(0),
            fromZda ? QString("DateTimeReceivedCounter") : QString("TimeReceived"));
    }

    // While a ZDA time is valid, a position time is ignored: the runtime UTC keeps the ZDA value
    // 13:00:00 and nothing is sent. A ZDA UTC field written without the update signal moves
    // nothing either.
    void positionTimeWaitsWhileZdaTimeIsValid()
    {
        receiveZda("130000.00", "05", "03", "2023", "-01", "00");
        // Cleared so that only texts caused by the later writes are counted.
        m_fixture->sentTexts.clear();
        zda()->getUtc()->setStringValue("130001.00");
        positionTime()->setStringValue("101010");
        QCOMPARE(runtime()->getUtcDateTime(), QString("2023-03-05T13:00:00Z"));
        QVERIFY(m_fixture->sentTexts.isEmpty());
    }

    // The unsynchronized-clock evaluator counts timeouts itself and raises its alert at two. Any
    // received time, from ZDA or position, clears the alert and zeroes the counter.
    void receivedTimeClearsTheUnsynchronizedClock()
    {
        TimeoutConditionEvaluator* clock = controller()->unsynchronizedClockEvaluator();
        QVERIFY(clock);
        QCOMPARE(clock->alertName(), QString("AlertUnsynchronizedClock"));
        QCOMPARE(clock->actionSource(), QString("UnsynchronizedClock"));
        QCOMPARE(clock->timeoutCountLimit(), 2);
        QVERIFY(clock->useInternalCounter());
        QVERIFY(!clock->onlyReportAlertState());
        QSignalSpy raised(clock, &AlertConditionEvaluator::raiseAlert);
        QSignalSpy cleared(clock, &AlertConditionEvaluator::clearAlert);

        // Two increases reach the limit of 2, which gives exactly one raise.
        clock->increaseCounter();
        clock->increaseCounter();
        QCOMPARE(raised.size(), 1);
        receiveZda("130000.00", "05", "03", "2023", "-01", "00");
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(clock->timeoutCounter(), 0);

        // The counter climbs again, and this time a position time alone clears the alert a second
        // time.
        clock->increaseCounter();
        clock->increaseCounter();
        positionTime()->setStringValue("101010");
        QCOMPARE(cleared.size(), 2);

        // A position time that lapses is no received time.
        clock->increaseCounter();
        clock->increaseCounter();
        positionTime()->setValid(false);
        QCOMPARE(cleared.size(), 2);
        QVERIFY(!clock->isConditionStateNormal());
    }
};

ES_TEST_JUNCTIONBOX(SerializationControllerJunctionBoxTest)
#include "serializationcontrollerjunctionboxtest.moc"
