/*
 * Builds the junction box's system alerts from the alert records' descriptor and keeps them in
 * step with the alert setup, the display and the alert sentences. setupSystemAlerts runs once. It
 * chooses the sentence family, connects display acknowledgement, silencing, escalation time, the
 * alarm test and the SFI, and then wires each alert. While wiring, each alert's identifier setting
 * value is mapped through identifierTable to a text, and setAlertPriorityAndID parses that text
 * into priority, identifier, escalation and category. Each state change of an alert that has a
 * record is copied into that record by updateAlertInfo, and the whole alert list is then
 * serialized. A change of sentence family re-announces the present alerts a second later.
 */
#include "junctionboxsystemalerts.h"

#include "alerts/alertscontroller.h"
#include "alerts/alfcontroller.h"
#include "alerts/alrcontroller.h"
#include "alerts/basicalert.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/systemalerts.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "settings/applicationdatetime.h"
#include "settings/es_alerts.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "settings/serializablealertinfo.h"
#include "system/systeminformation.h"

#include <QHash>
#include <QMetaClassInfo>
#include <QTimer>

namespace
{
// Delay before reannounceAlerts runs after a change of the alert sentence type.
const int kReannounceDelayMs = 1000;
// Value of the diagnostics test alarm setting that starts the test; any other value stops it.
const int kTestRunning = 1;

// One alert's identifier choice: the setting's name, its getter and change signal as member
// pointers, and the identifier text for each setting value, indexed by that value.
struct IdentifierRow
{
    const char* setting = nullptr;
    int (ESAlertSetup::*value)() const = nullptr;
    void (ESAlertSetup::*changed)(int) = nullptr;
    QStringList texts;
};

// Per alert: its identifier setting and the identifier text of each value.
const QHash<QString, IdentifierRow>& identifierTable()
{
    // Built once on first use and shared afterwards; keys are alert readable names. Example:
    // AlertDeepID value 2 picks "W_456", a warning with identifier 456, and value 0 picks "OFF".
    static const QHash<QString, IdentifierRow> table {
        { "AlarmShallow",
            { "AlertShallowID", &ESAlertSetup::getAlertShallowID, &ESAlertSetup::AlertShallowIDChanged,
                { "A_230_CATA", "A_3031_CATA", "A_230_CATB", "A_3031_CATB" } } },
        { "AlertDeep",
            { "AlertDeepID", &ESAlertSetup::getAlertDeepID, &ESAlertSetup::AlertDeepIDChanged,
                { "OFF", "W_3032", "W_456", "C_3033", "C_457" } } },
        { "AlertBottomLost",
            { "AlertLostBottomID", &ESAlertSetup::getAlertLostBottomID, &ESAlertSetup::AlertLostBottomIDChanged,
                { "OFF", "W_3008", "W_345", "C_3009", "C_346" } } },
        { "AlertSystemFailure",
            { "AlertSystemFailureID", &ESAlertSetup::getAlertSystemFailureID,
                &ESAlertSetup::AlertSystemFailureIDChanged,
                { "OFF", "W_3015", "W_457", "WA_3015", "WA_457", "C_3016", "C_458" } } },
        { "AlertSystemInternalFailure",
            { "AlertSystemInternalFailureID", &ESAlertSetup::getAlertSystemInternalFailureID,
                &ESAlertSetup::AlertSystemInternalFailureIDChanged, { "OFF", "W_3062", "W_458", "C_3063", "C_459" } } },
        { "AlertPowerFailure",
            { "AlertPowerFailureID", &ESAlertSetup::getAlertPowerFailureID, &ESAlertSetup::AlertPowerFailureIDChanged,
                { "OFF", "W_3022", "W_460" } } },
        { "AlertPowerReduction",
            { "AlertPowerReductionID", &ESAlertSetup::getAlertPowerReductionID,
                &ESAlertSetup::AlertPowerReductionIDChanged, { "OFF", "W_3022", "W_460" } } },
        { "AlertUnsynchronizedClock",
            { "AlertUnsynchronizedClockID", &ESAlertSetup::getAlertUnsynchronizedClockID,
                &ESAlertSetup::AlertUnsynchronizedClockIDChanged, { "OFF", "C_3119", "C_119" } } },
    };
    return table;
}

ES_Alerts* alertRecords()
{
    return ESDataClass::instance()->getESAlerts();
}

ESAlertSetup* alertSetup()
{
    return ESDataClass::instance()->getESSetup()->getAlertSetup();
}

// Falls back to CatB when the word names no category, which is the same default that
// setAlertPriorityAndID uses. CATA is checked first, then CATB, then CATC.
AlertEnums::AlertCategory categoryOfWord(const QString& word)
{
    if (word.contains(QLatin1String("CATA")))
        return AlertEnums::CatA;
    if (word.contains(QLatin1String("CATB")))
        return AlertEnums::CatB;
    if (word.contains(QLatin1String("CATC")))
        return AlertEnums::CatC;
    return AlertEnums::CatB;
}

QString descriptorText()
{
    // The descriptor is a class info entry of the alert records' class; an empty string comes back
    // when the class has none.
    const QMetaObject* meta = alertRecords()->metaObject();
    const int index = meta->indexOfClassInfo("AlertsDescriptor");
    return index >= 0 ? QString::fromLatin1(meta->classInfo(index).value()) : QString();
}
} // namespace

JunctionBoxSystemAlerts::JunctionBoxSystemAlerts(QObject* parent)
    : QObject(parent)
{
}

QString JunctionBoxSystemAlerts::identifierText(const QString& alertName, int value)
{
    // An unknown alert name yields a default row with no texts, so every value gives "OFF". A
    // negative value also gives "OFF", and so does a value past the list, e.g. AlertPowerFailureID
    // 3 against its three texts.
    const QStringList texts = identifierTable().value(alertName).texts;
    return value >= 0 && value < texts.size() ? texts.at(value) : QStringLiteral("OFF");
}

QString JunctionBoxSystemAlerts::identifierSetting(const QString& alertName)
{
    // An unknown name gives a default row whose setting pointer is null, hence the empty string.
    const char* setting = identifierTable().value(alertName).setting;
    return setting ? QString::fromLatin1(setting) : QString();
}

int JunctionBoxSystemAlerts::escalationSeconds(int value)
{
    // Value 0 gives 60 seconds and 4 gives 300; any other value gives 0.
    return value >= 0 && value <= 4 ? (value + 1) * 60 : 0;
}

void JunctionBoxSystemAlerts::setupSystemAlerts(int type)
{
    // A second call, or any type but 0, returns here, so the connections below are never made
    // twice.
    if (type != 0 || m_system_alerts)
        return;
    // Must be assigned before the calls below, because setAlertCommunicationType and
    // setupAlertComminication both read m_system_alerts, and the first returns early while it is
    // null.
    m_system_alerts = new SystemAlerts(descriptorText().split(QLatin1Char('\n')), this);
    AlertsController* alerts = m_system_alerts->alertsController();
    ESAlertSetup* setup = alertSetup();
    ES_Alerts* records = alertRecords();

    // Applied once now from the stored setting, and afterwards on every change of the alert type
    // setting.
    setAlertCommunicationType(setup->getAlertType());
    connect(setup, &ESAlertSetup::AlertTypeChanged, this, &JunctionBoxSystemAlerts::setAlertCommunicationType);
    connect(setup, &ESAlertSetup::EscalationTimeChanged, alerts,
        [alerts](int value) { alerts->setEscalationTime(escalationSeconds(value)); });
    connect(records, &ES_Alerts::AckFromDisplayChanged, alerts,
        [alerts](QString text) { alerts->ackAlertByText(QStringLiteral("Display"), text); });
    // Only a true value silences; false does nothing here.
    connect(records, &ES_Alerts::SilenceAllFromDisplayChanged, alerts, [alerts](bool silence) {
        if (silence)
            alerts->silenceAllAlerts(QStringLiteral("Display"));
    });
    setupAlertComminication();
    connect(ESDataClass::instance()->getESSetup()->getDiagnosticsSetup(), &ESDiagnosticsSetup::TestAlarmChanged, this,
        &JunctionBoxSystemAlerts::setTestAlertState);
    connect(setup, &ESAlertSetup::AlarmSFIChanged, alerts, &AlertsController::setSfiSource);
    // Set once from the current value; the connection above keeps it current.
    alerts->setSfiSource(setup->getAlarmSFI());
    for (SingleAlertTypeController* alert : alerts->alerts()) {
        // Alert records are direct children of ES_Alerts named after the alert's readable name. An
        // alert without one gets a null info, and wireAlert then skips state publishing but still
        // applies the alert's identifier.
        auto* info = records->findChild<SerializableAlertInfo*>(alert->alertReadableName(), Qt::FindDirectChildrenOnly);
        wireAlert(alert, info);
    }
    // A change of the shallow alarm depth may raise the deep alarm depth; see
    // coupleShallowAndDeep.
    connect(setup, &ESAlertSetup::AlarmShallowChanged, this, &JunctionBoxSystemAlerts::coupleShallowAndDeep);
}

void JunctionBoxSystemAlerts::wireAlert(SingleAlertTypeController* alert, SerializableAlertInfo* info)
{
    // Every change of any alert sends the whole alert list to the display.
    if (info) {
        // The record is updated before serializing, so the list that is sent holds the new state.
        connect(alert->basicAlert(), &BasicAlert::stateChanged, this, [this, alert, info] {
            updateAlertInfo(alert, info);
            alertRecords()->serializePropertiesForCommunication({});
        });
    }
    // Alerts that are not in identifierTable keep whatever priority and identifier they already
    // have.
    const auto row = identifierTable().constFind(alert->alertReadableName());
    if (row == identifierTable().constEnd())
        return;
    ESAlertSetup* setup = alertSetup();
    const IdentifierRow& identifier = row.value();
    const QString name = alert->alertReadableName();
    // The row is copied into the lambda, and the setting is read through the member pointer each
    // time the lambda runs, so the value used is always the current one.
    auto apply = [this, alert, setup, identifier, name] {
        setAlertPriorityAndID(identifierText(name, (setup->*identifier.value)()), alert);
    };
    connect(setup, identifier.changed, this, apply);
    // Run once now so the stored setting takes effect before any change signal arrives.
    apply();
}

void JunctionBoxSystemAlerts::setAlertPriorityAndID(QString idText, SingleAlertTypeController* alert)
{
    // An empty text or a null alert leaves the alert untouched; identifierText never returns
    // empty, so this only matters for direct callers.
    if (idText.isEmpty() || !alert)
        return;
    BasicAlert* basic = alert->basicAlert();
    AlertEnums::AlertPriority priority = basic->alertPriority();
    AlertEnums::AlertEscalationType escalation = AlertEnums::None;
    AlertEnums::AlertCategory category = AlertEnums::CatB;
    int identifier = 0;
    // "OFF" keeps the alert's present priority but sets identifier 0, no escalation and CatB;
    // setTestAlertState skips alerts with identifier 0.
    if (!idText.contains(QLatin1String("OFF"))) {
        // Traces: "A_230_CATA" splits into A, 230 and CATA, giving Alarm, identifier 230 and CatA.
        // "WA_3015" gives a Warning that escalates to Alarm, identifier 3015 and CatB. "C_119"
        // gives Caution with identifier 119.
        const QStringList parts = idText.split(QLatin1Char('_'), Qt::KeepEmptyParts);
        identifier = parts.value(1).toInt();
        const QString letters = parts.first();
        if (letters == QLatin1String("A")) {
            priority = AlertEnums::Alarm;
        } else if (letters == QLatin1String("W")) {
            priority = AlertEnums::Warning;
            escalation = AlertEnums::WarningToWarning;
        } else if (letters == QLatin1String("WA")) {
            priority = AlertEnums::Warning;
            escalation = AlertEnums::WarningToAlarm;
        } else if (letters == QLatin1String("C")) {
            priority = AlertEnums::Caution;
        }
        // Only a third part sets the category; two-part texts keep CatB.
        if (parts.size() == 3)
            category = categoryOfWord(parts.at(2));
    }
    basic->setAlertBasePriority(priority);
    basic->setAlertPriority(priority);
    basic->setAlertIdentifier(identifier);
    basic->setAlertEscalationType(escalation);
    basic->setAlertCategory(category);
}

void JunctionBoxSystemAlerts::updateAlertInfo(SingleAlertTypeController* alert, SerializableAlertInfo* info)
{
    const BasicAlert* basic = alert->basicAlert();
    const AlertEnums::AlertState state = basic->alertState();
    const AlertEnums::AlertState previous = basic->previousAlertState();
    const QString priority = AlertEnums::emumToString(basic->alertPriority());
    const QString mark = QStringLiteral("AlarmMark//") + priority;
    // The acknowledged mark fires on entering ActiveAcknowledged, or on a return to Normal from
    // RectifiedUnacknowledged.
    if ((state == AlertEnums::ActiveAcknowledged && previous != AlertEnums::ActiveAcknowledged)
        || (state == AlertEnums::Normal && previous == AlertEnums::RectifiedUnacknowledged))
        emit alertMark(mark + QStringLiteral("Acked"));
    if (state == AlertEnums::ActiveUnacknowledged && previous != AlertEnums::ActiveUnacknowledged)
        emit alertMark(mark + alert->alertText().split(QLatin1Char(' ')).join(QLatin1Char('_')));
    // Read before setAlertState below overwrites the stored state. The timestamp moves on each
    // real state change, except for moves into or out of ActiveSilenced.
    const int shown = info->getAlertState();
    if (state != shown && state != AlertEnums::ActiveSilenced && shown != AlertEnums::ActiveSilenced)
        info->setTimeOfActiveUnack(ApplicationDateTime::currentDateTimeUtc());
    info->setAlertState(state);
    info->setAlertPreviousState(previous);
    info->setAlertCategory(basic->alertCategory());
    info->setAlertPriority(basic->alertPriority());
    info->setAlertInstanceNumber(basic->alertInstanceNumber());
    info->setEscalationCounter(basic->escaletionCounter());
    info->setRevisionCounter(basic->revisionCounter());
    info->setActionSource(alert->actionSource());
    info->setAlertText(alert->alertText());
}

void JunctionBoxSystemAlerts::setTestAlertState(int state)
{
    if (!m_system_alerts)
        return;
    for (SingleAlertTypeController* alert : m_system_alerts->alertsController()->alerts()) {
        // Identifier 0 marks an alert set to OFF, and such alerts are not tested.
        if (alert->basicAlert()->alertIdentifier() == 0)
            continue;
        if (state == kTestRunning)
            alert->testAlert(alert->alertReadableName());
        else
            alert->stopTestAlert(alert->alertReadableName());
    }
}

void JunctionBoxSystemAlerts::setAlertCommunicationType(int type)
{
    if (!m_system_alerts)
        return;
    // Type 0 selects ALF; any other value selects ALR.
    m_system_alerts->setAlfAlertCommuication(type == 0);
    // Queued with this object as context, so the call is dropped if this object is destroyed
    // before the delay ends.
    QTimer::singleShot(kReannounceDelayMs, this, &JunctionBoxSystemAlerts::reannounceAlerts);
}

void JunctionBoxSystemAlerts::reannounceAlerts()
{
    // Announced anew in the sentences now in use.
    for (SingleAlertTypeController* alert : m_system_alerts->alertsController()->alerts()) {
        // Only a condition present now is raised again: a Normal alert (even
        // one acknowledged after it cleared) or a rectified one stays as it is.
        const AlertEnums::AlertState state = alert->basicAlert()->alertState();
        // Also skipped when the previous state was Normal, so only alerts that were already active
        // before their current state are cycled.
        if (alert->basicAlert()->previousAlertState() == AlertEnums::Normal || state == AlertEnums::Normal
            || state == AlertEnums::RectifiedUnacknowledged)
            continue;
        // Clearing, acknowledging and raising again, each under the alert's own action source,
        // makes the alert go out once more in the sentences now selected.
        alert->clearAlert(alert->actionSource());
        alert->acknowledgeAlert(alert->actionSource());
        alert->raiseAlert(alert->actionSource());
    }
}

void JunctionBoxSystemAlerts::coupleShallowAndDeep(double shallow)
{
    ESAlertSetup* setup = alertSetup();
    // Example: a shallow depth of 10 gives 15. A deep setting of 12 then becomes 15 and is
    // serialized, while a deep setting of 0 or 20 is left as it is.
    const float least = float(shallow + 5.0);
    const double deep = setup->getAlertDeep();
    if (deep == 0.0 || deep >= double(least))
        return;
    setup->setAlertDeep(double(least));
    setup->serializeSingleProperty(QStringLiteral("AlertDeep"));
}

void JunctionBoxSystemAlerts::setupAlertComminication()
{
    NmeaHandlerContainer* handlers = NmeaHandlerContainer::instance();
    const QString talker = SystemInformation::instance().systemMnemonic();
    // The alarm SFI is read when a sentence leaves, so that a changed setting counts at once.
    auto sender = [handlers, talker](const QString& type) {
        return [handlers, talker, type](const QList<QString>& bodies) {
            if (NmeaHandler* handler = handlers->getHandler(talker, type))
                handler->sendAlertMessageContents(bodies, alertSetup()->getAlarmSFI());
        };
    };
    AlfController* alf = m_system_alerts->alfController();
    AlrController* alr = m_system_alerts->alrController();
    // Single-sentence signals wrap the body in a one-element list; ALR lists go through as they
    // are.
    connect(alf, &AlfController::alfSentenceContents, this, [send = sender("ALF")](QString body) { send({ body }); });
    connect(alf, &AlfController::alcSentenceContents, this, [send = sender("ALC")](QString body) { send({ body }); });
    connect(alf, &AlfController::arcSentenceContents, this, [send = sender("ARC")](QString body) { send({ body }); });
    connect(alr, &AlrController::alrSentenceContents, this, [send = sender("ALR")](QString body) { send({ body }); });
    connect(alr, &AlrController::alrListContents, this, sender("ALR"));
    // The incoming ACN and ACK handlers are looked up only once, here; if one is absent now, its
    // messages never reach the controller. These string-based connections are matched by signature
    // at run time.
    if (NmeaHandler* acn = handlers->getHandler(talker, QStringLiteral("ACN")))
        connect(acn, SIGNAL(forwardMessage(QString, QString)), alf, SLOT(handleAcm(QString, QString)));
    if (NmeaHandler* ack = handlers->getHandler(talker, QStringLiteral("ACK")))
        connect(ack, SIGNAL(forwardMessage(QString, QString)), alr, SLOT(handleAck(QString, QString)));
}
