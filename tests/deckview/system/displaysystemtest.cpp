/*
 * Tests the display's rules in TkaSystem: transducer models, range and validator limits, switching
 * ranges, alert sounds, standby commands, version checks and picture speed. Each test reaches the
 * rules by calling the same slots the settings' signals reach in the program, on a RuleSystem
 * built without its start-up. init restores every setup default and every alert state, clears any
 * watchdog installed elsewhere and builds the system. cleanup reverses these steps in the opposite
 * order. Settings live in the ESDataClass singleton, so tests that change values outside the
 * defaults put them back before they finish.
 */
#include "ptypair.h"
#include "testregistry.h"

#include "alerts/alertenums.h"
#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "nmea/signalemitter.h"
#include "settings/es_alerts.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntimescreensetup.h"
#include "settings/cu_r210_setup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/floatvalidator.h"
#include "settings/intvalidator.h"
#include "settings/serializablealertinfo.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/tkasystem.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using HardwareTest::captureLog;

namespace {

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getESSetup();
}

// Channel 2 selects the second transducer; any other value selects the first.
EsTransducerSetup* transducer(int channel)
{
    ESTransducerSelectSetup* select = setupRoot()->getSetupSetup()->getTransducerSelectSetup();
    return channel == 2 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

// Property metadata is looked up under "es" by property name and object name. Tests pass an
// object's objectName() so they reach that instance's limits.
SetupPropertyInfo* info(const char* property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(QStringLiteral("es"), QString::fromLatin1(property),
                                                              object);
}

// Returns null when the property's info is not an EnumPropertyInfo.
EnumPropertyInfo* enumInfo(const char* property, const QString& object)
{
    return qobject_cast<EnumPropertyInfo*>(info(property, object));
}

// The display's product object without its start-up: the rules are reached
// through its slots, as the settings' signals reach them in the program.
class RuleSystem : public TkaSystem
{
public:
    using TkaSystem::createSystemSpecificAlertConnections;
    using TkaSystem::getInvalidGroupIndexes;

    // The main screen's warning text; empty while hidden.
    QString warning;

protected:
    // The text is kept instead of shown, so tests can compare it; hiding it empties the text.
    void showWarningMessage(const QString& text) override { warning = text; }
    void hideWarningMessage() override { warning.clear(); }
};

// The slot is called by name through the meta-object, so it must take (int value, int channel) in
// that order.
void invoke(QObject* object, const char* slot, int value, int channel)
{
    QVERIFY(QMetaObject::invokeMethod(object, slot, Q_ARG(int, value), Q_ARG(int, channel)));
}

// Sets every field the buzzer logic reads in one call; previous is the state the alert had before
// this one.
void setAlert(SerializableAlertInfo* alert, int state, int priority, int escalation, int revision, int previous)
{
    alert->setAlertState(state);
    alert->setAlertPriority(priority);
    alert->setEscalationCounter(escalation);
    alert->setRevisionCounter(revision);
    alert->setAlertPreviousState(previous);
}

} // namespace

class DisplaySystemTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // An empty exclusion map resets every child setup to its class defaults, so no test
        // inherits another's settings.
        setupRoot()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(SerializableClass::ExclusionMap());
        resetAlerts();
        m_otherWatchdog = WatchdogSingletonWrapper::instance().installedWatchdog();
        if (m_otherWatchdog)
            WatchdogSingletonWrapper::instance().clearWatchdog(m_otherWatchdog);
        // Built with its log captured so construction messages stay out of the output.
        captureLog([this] { m_system = std::make_unique<RuleSystem>(); });
    }
    void cleanup()
    {
        // The system is destroyed before the alerts are reset, and the outside watchdog is put
        // back only if none was installed in the meantime.
        captureLog([this] { m_system.reset(); });
        resetAlerts();
        if (m_otherWatchdog && !WatchdogSingletonWrapper::instance().installedWatchdog())
            WatchdogSingletonWrapper::instance().setWatchdog(m_otherWatchdog);
        m_otherWatchdog = nullptr;
    }

    // Indexes 0 to 9 give (index + 1) * 10 percent, so 4 gives 50. Any index outside that range
    // gives 0.
    void powerPercentages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("percentage");
        QTest::newRow("first") << 0 << 10;
        QTest::newRow("middle") << 4 << 50;
        QTest::newRow("last") << 9 << 100;
        QTest::newRow("below") << -1 << 0;
        QTest::newRow("above") << 10 << 0;
    }
    void powerPercentages()
    {
        QFETCH(int, index);
        QFETCH(int, percentage);
        QCOMPARE(TkaSystem::convertEnumToMaxPowerPercenatge(index), percentage);
    }

    // A transducer model sets its frequencies, power and blanking, and limits
    // the range choices; then only its frequencies can be chosen.
    void partNumberSetsTransducer_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("frequencies"); // frequency, low, high
        QTest::addColumn<int>("blanking");
        QTest::addColumn<int>("maxRangeIndex");
        QTest::addColumn<int>("lowFrequencyRangeIndex");
        QTest::addColumn<QList<int>>("invalidFrequencies");
        // Part 5 on the second channel: its frequency differs from its low and high ones, and it
        // leaves no frequency invalid.
        QTest::newRow("TDB50200 on channel 2") << 5 << 2 << QList<int>{0, 1, 0} << 100 << 3 << 8 << QList<int>{};
        QTest::newRow("TDA200") << 0 << 1 << QList<int>{0, 0, 0} << 100 << 2 << 22 << QList<int>{1};
        QTest::newRow("TDC6027") << 6 << 1 << QList<int>{1, 1, 1} << 150 << 3 << 22 << QList<int>{0};
        // An unrecognised part number (42) gives the same values as part 0, except that its
        // maximum range index is 7.
        QTest::newRow("unknown model") << 42 << 2 << QList<int>{0, 0, 0} << 100 << 7 << 22 << QList<int>{1};
    }
    void partNumberSetsTransducer()
    {
        QFETCH(int, part);
        QFETCH(int, channel);
        QFETCH(QList<int>, frequencies);
        QFETCH(int, blanking);
        QFETCH(int, maxRangeIndex);
        QFETCH(int, lowFrequencyRangeIndex);
        QFETCH(QList<int>, invalidFrequencies);
        EsTransducerSetup* setup = transducer(channel);
        // Preset to 40, so the check below shows that a model change resets the power to 100.
        setup->setMaxPowerPercentage(40);
        // The model must change the blanking distance with exactly one signal.
        QSignalSpy blankingSignals(setup, &EsTransducerSetup::BlankingDistanceInCmChanged);
        invoke(m_system.get(), "transducerPartNoChanged", part, channel);
        QCOMPARE(QList<int>({setup->getSensorFrequency(), setup->getSensorFrequencyLow(),
                             setup->getSensorFrequencyHigh()}),
                 frequencies);
        QCOMPARE(setup->getBlankingDistanceInCm(), blanking);
        QCOMPARE(setup->getMaxPowerPercentage(), 100);
        QCOMPARE(blankingSignals.count(), 1);
        const QString object = setup->objectName();
        QCOMPARE(enumInfo("MaxRange", object)->getMaximumIndex(), maxRangeIndex);
        QCOMPARE(enumInfo("SwitchToLowFreqBelowRange", object)->getMaximumIndex(), lowFrequencyRangeIndex);
        // After a model change, a low/high frequency change fills the invalid SensorFrequency
        // indexes according to that model.
        invoke(m_system.get(), "transducer_Low_or_High_FrequencyChanged", setup->getSensorFrequencyLow(), channel);
        QCOMPARE(enumInfo("SensorFrequency", object)->getListOfInvalidIndexes(), invalidFrequencies);
    }

    void maxRangeLimitsRange_data()
    {
        QTest::addColumn<int>("maxRange");
        QTest::addColumn<int>("rangeIndex");
        // Maximum-range choices 0 to 7 map in order to these highest Range indexes: 3 gives 22 and
        // 7 gives 26.
        const QList<int> limits{6, 10, 12, 22, 23, 24, 25, 26};
        for (int i = 0; i < limits.size(); ++i)
            QTest::addRow("max range %d", i) << i << limits.at(i);
        // Values outside 0 to 7, above or below, fall back to index 22.
        QTest::newRow("unknown") << 8 << 22;
        QTest::newRow("negative") << -1 << 22;
    }
    void maxRangeLimitsRange()
    {
        QFETCH(int, maxRange);
        QFETCH(int, rangeIndex);
        invoke(m_system.get(), "transducerMaxRangeChanged", maxRange, 1);
        QCOMPARE(enumInfo("Range", transducer(1)->objectName())->getMaximumIndex(), rangeIndex);
    }

    // These slots change only the validators' limits on the second transducer, not the stored
    // values.
    void validatorLimits()
    {
        const QString object = transducer(2)->objectName();
        invoke(m_system.get(), "transducerMaxPowerPercentageChanged", 60, 2);
        invoke(m_system.get(), "transducerSamplingResolutionChanged_ChangeValidatorOnly", 3, 2);
        invoke(m_system.get(), "transducerUserBlankingDistanceChanged", 250, 2);
        auto maxOf = [&](const char* property) {
            // A validator that is not an IntValidator yields -1, so the compare fails with a value
            // instead of crashing.
            auto* validator = dynamic_cast<IntValidator*>(info(property, object)->getValidator());
            return validator ? validator->max() : -1;
        };
        QCOMPARE(maxOf("PowerPercentage"), 60);
        // Sampling resolution 3 gives a blanking-distance limit of 2100.
        QCOMPARE(maxOf("BlankingDistanceInCm"), 2100);
        QCOMPARE(maxOf("UserSetBlankingDistance"), 250);
    }

    // The deep switching range stays above the shallow one.
    void switchingRanges()
    {
        const QString object = setupRoot()->getSetupSetup()->getOptionsSetup()->objectName();
        // Deep is set to 6 before shallow is set to 2, so each limit is computed against the
        // other's new value.
        QVERIFY(QMetaObject::invokeMethod(m_system.get(), "deepWaterRangeChanged", Q_ARG(int, 6)));
        QVERIFY(QMetaObject::invokeMethod(m_system.get(), "shallowWaterRangeChanged", Q_ARG(int, 2)));
        // Shallow may go no higher than 5, one below the deep range of 6.
        QCOMPARE(enumInfo("SwitchToShallowWaterTransAtRange", object)->getMaximumIndex(), 5);
        // Deep may not be set at or below the shallow range of 2, so indexes 0 to 2 are invalid.
        QCOMPARE(enumInfo("SwitchToDeepWaterTransAtRange", object)->getListOfInvalidIndexes(), QList<int>({0, 1, 2}));
    }

    void deepAlertFollowsShallowAlarm()
    {
        ESAlertSetup* alerts = setupRoot()->getAlertSetup();
        alerts->setAlertDeep(0.0);
        // The connections are made with the deep alert at 0, and that value is expected to show
        // its alternative text.
        m_system->createSystemSpecificAlertConnections();
        SetupPropertyInfo* deep = info("AlertDeep", alerts->objectName());
        QVERIFY(deep->isUsingAlternativeText());
        alerts->setAlarmShallow(10.0);
        auto* validator = dynamic_cast<FloatValidator*>(deep->getValidator());
        QVERIFY(validator);
        // With a shallow alarm of 10, the deep alert may not go below 15.
        QCOMPARE(validator->min(), 15.0f);
        alerts->setAlertDeep(30.0);
        QVERIFY(!deep->isUsingAlternativeText());
    }

    void groupChoices()
    {
        // The group indexes the display rejects come from its fixed rules, not from the setup
        // values.
        QCOMPARE(m_system->getInvalidGroupIndexes(), QList<int>({0, 1, 2, 4, 6}));
    }

    // An unacknowledged alarm sounds continuously; a warning once per new
    // escalation and once per new revision after a normal state.
    void alertSounds()
    {
        ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
        SerializableAlertInfo* deep = alerts->getAlertDeep();
        bool event = false;
        bool alarm = false;
        int warnings = 0;
        // With every alert reset to Normal, nothing sounds.
        QVERIFY(!m_system->getAlertsInfoForBuzzer(event, alarm, warnings));

        int events = 0;
        // With the buzzer counters reset to 0, the rises to 1 and then to 2 are the new
        // escalations; the repeated 1 is not.
        for (int escalation : {0, 1, 1, 2}) {
            setAlert(deep, AlertEnums::ActiveUnacknowledged, AlertEnums::Warning, escalation, 0,
                     AlertEnums::ActiveAcknowledged);
            QVERIFY(m_system->getAlertsInfoForBuzzer(event, alarm, warnings));
            // A Warning priority never sets the continuous alarm flag.
            QVERIFY(!alarm);
            events += event ? 1 : 0;
        }
        QCOMPARE(events, 2);

        // A new revision after a Normal state is an event, and it is counted as one warning.
        setAlert(deep, AlertEnums::ActiveUnacknowledged, AlertEnums::Warning, 2, 3, AlertEnums::Normal);
        m_system->getAlertsInfoForBuzzer(event, alarm, warnings);
        QVERIFY(event);
        QCOMPARE(warnings, 1);
        setAlert(deep, AlertEnums::Normal, AlertEnums::Warning, 2, 3, AlertEnums::ActiveUnacknowledged);
        // Once the alert is Normal again, the buzzer is off.
        QVERIFY(!m_system->getAlertsInfoForBuzzer(event, alarm, warnings));
        // Active again with the revision seen before: a new event all the same.
        setAlert(deep, AlertEnums::ActiveUnacknowledged, AlertEnums::Warning, 2, 3, AlertEnums::Normal);
        m_system->getAlertsInfoForBuzzer(event, alarm, warnings);
        QVERIFY(event);
    }

    void alarmsSoundContinuously_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("alarm") << int(AlertEnums::Alarm) << true;
        QTest::newRow("emergency alarm") << int(AlertEnums::EmergencyAlarm) << true;
        QTest::newRow("caution") << int(AlertEnums::Caution) << false;
    }
    // Alarm and emergency alarm priorities sound continuously, and both count as an event. Caution
    // sounds neither way.
    void alarmsSoundContinuously()
    {
        QFETCH(int, priority);
        QFETCH(bool, sounds);
        SerializableAlertInfo* shallow = ESDataClass::instance()->getESAlerts()->getAlarmShallow();
        setAlert(shallow, AlertEnums::ActiveUnacknowledged, priority, 0, 0, AlertEnums::Normal);
        bool event = false;
        bool alarm = false;
        int warnings = 0;
        QCOMPARE(m_system->getAlertsInfoForBuzzer(event, alarm, warnings), sounds);
        QCOMPARE(alarm, sounds);
        QCOMPARE(event, sounds);
        // resetAlerts keeps each alert's priority, so the Alarm priority is restored here for the
        // tests that follow.
        shallow->setAlertPriority(AlertEnums::Alarm);
    }

    void standbyCommandIsAlwaysSent()
    {
        ESKX40Setup* kx40 = setupRoot()->getKX40Setup();
        QSignalSpy published(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy modes(kx40, &ESKX40Setup::SystemInNormalOrStandbyModeChanged);
        // Command 2 with "1" sets the standby mode to 1. The repeat leaves the mode unchanged, so
        // it emits no second change signal.
        m_system->epvCommandReceived(2, QStringLiteral("1"));
        QCOMPARE(kx40->getSystemInNormalOrStandbyMode(), 1);
        m_system->epvCommandReceived(2, QStringLiteral("1"));
        QCOMPARE(modes.count(), 1);
        // Both command-2 calls publish a string, even though the second changed nothing.
        QCOMPARE(published.count(), 2);
        m_system->epvCommandReceived(3, QStringLiteral("0"));
        // Command 3 publishes nothing.
        QCOMPARE(published.count(), 2);
        // The mode is put back to 0, which the reset in init expects.
        kx40->setSystemInNormalOrStandbyMode(0);
    }

    // The officer is warned when the junction box runs another version;
    // a difference in the fourth number does not count.
    void versionMismatchWarns_data()
    {
        QTest::addColumn<QString>("junctionBox");
        QTest::addColumn<QString>("warning");
        QTest::newRow("same") << "SW-Q442_1.1.0.3" << QString();
        QTest::newRow("fourth number differs") << "SW-Q442_1.1.0.9" << QString();
        // Only the first three numbers are compared and shown; the warning proposes each side's
        // version to the other.
        QTest::newRow("third number differs")
            << "SW-Q442_1.1.2.3"
            << "Incompatible software versions! \nCU: 1.1.0  &  JB: 1.1.2 \nPlease change CU to 1.1.2 \nor JB to 1.1.0";
    }
    void versionMismatchWarns()
    {
        QFETCH(QString, junctionBox);
        QFETCH(QString, warning);
        CU_R210_Setup* own = ESDataClass::instance()->getESLocalSetup()->getDisplaySetup();
        const QString ownVersion = own->getSoftwareVersion();
        // A fixed own version, so the rows do not depend on the build's real version.
        own->setSoftwareVersion(QStringLiteral("SW-Q441_1.1.0.3"));
        // A preset text checks that a match hides any earlier warning and that a mismatch replaces
        // it.
        m_system->warning = QStringLiteral("shown before");
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QVERIFY(QMetaObject::invokeMethod(m_system.get(), "checkVersionCompatibility", Q_ARG(QString, junctionBox)));
        // The real version is restored before the compare, so a failing row leaves it as it was.
        own->setSoftwareVersion(ownVersion);
        QCOMPARE(m_system->warning, warning);
    }

    void pictureSpeedWraps_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("expected");
        // Speeds run from 0 to 6 and wrap. Command 1 steps up and 0 steps down, so 6 up gives 0
        // and 0 down gives 6. Any other command leaves the speed unchanged.
        QTest::newRow("up from the last") << 6 << 1 << 0;
        QTest::newRow("down from the first") << 0 << 0 << 6;
        QTest::newRow("up") << 2 << 1 << 3;
        QTest::newRow("other command") << 2 << 2 << 2;
    }
    void pictureSpeedWraps()
    {
        QFETCH(int, speed);
        QFETCH(int, command);
        QFETCH(int, expected);
        // The speed rules act on runtime page A.
        ESRuntimeScreenSetup* page = ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetupA();
        page->setPicSpeed(speed);
        m_system->changePicSpeedOnScreen(command);
        QCOMPARE(page->getPicSpeed(), expected);
    }

private:
    // Every alert is set to Normal with zero counters and keeps its priority. The buzzer's own
    // counters are zeroed directly, so escalations and revisions count as new from 0.
    static void resetAlerts()
    {
        ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
        for (int i = 0; i < alerts->getAlertCount(); ++i) {
            SerializableAlertInfo* alert = alerts->getAlertByIndex(i);
            setAlert(alert, AlertEnums::Normal, alert->getAlertPriority(), 0, 0, AlertEnums::Normal);
            alert->m_buzzerEscalationCounter = 0;
            alert->m_buzzerRevisionCounter = 0;
        }
    }

    std::unique_ptr<RuleSystem> m_system;
    Watchdog* m_otherWatchdog = nullptr;
};

ES_TEST_DISPLAY(DisplaySystemTest)
#include "displaysystemtest.moc"
