/*
 * Routes serialized texts from the other program into the record trees by their type tag and, in
 * the junction box, runs a one-second refresh that publishes depths, navigation values, time,
 * alerts and polling tests. In the display the same timer counts seconds of silence instead; past
 * the limit it invalidates the runtime values, reports the link lost and sends a PAIR message.
 * Depths enter through captureDepths or captureLostDepth, which fill the per-channel and combined
 * depths, the 15-minute range window and the NMEA fields; refreshInfo later copies them into the
 * runtime. ZDA and position times set the application clock and feed the unsynchronized-clock
 * evaluator. Marks are queued and each goes out one second later with the depth of that moment.
 */
#include "serializationcontroller.h"

#include "alerts/timeoutconditionevaluator.h"
#include "nmea/handlers/handlervevipair.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/zdadata.h"
#include "nmea/zdatimesource.h"
#include "settings/applicationdatetime.h"
#include "nmea/signalemitter.h"
#include "nmea/vevidptdata.h"
#include "settings/datasingleton.h"
#include "settings/es_alerts.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/markclass.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/unitconverter.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Interval of the one timer: each tick is one silence count in the display and one refresh in the
// junction box.
const int kTickMs = 1000;
// Ticks without a received text after which the display declares the link lost.
const int kSilenceLimit = 10;
// The evaluator's limit only until the first abnormal state at start-up;
// superviseUnsynchronizedClock then raises it to kClockTimeoutCountLimitRunning.
const int kClockTimeoutCountLimit = 2;
// Once the first refresh has forgiven the missing time at start-up, the
// clock may go unsynchronized this many seconds before the alert.
const int kClockTimeoutCountLimitRunning = 120;
// Every this many valid ZDA refreshes the system clock is set.
const int kClockSetInterval = 20;
// Delay between queuing a mark and sending it.
const int kMarkDelayMs = 1000;
// Alerts go out on refreshes 5, 10, 15 and so on.
const int kAlertsEvery = 5;
// In normal mode refreshes that are multiples of 10 skip the polling test, so it goes out only on
// 5, 15, 25 and so on.
const int kNormalModeSkipEvery = 10;
// Compared with the KX40 setup's normal-or-standby mode.
const int kNormalMode = 0;
// Compared with the options setup's auto-functions value.
const int kAutoFunctionsOn = 0;

// The diagnostics setup's DptMax values as publishedRangeScale reads them.
enum DptMaxChoice { DptMaxAbsolute = 0, DptMaxFifteenMinutes = 1, DptMaxCurrent = 2 };

// hhmmss of a received NMEA time; invalid outside a day.
QTime timeOfDay(const ValidatedProperty* field)
{
    // A field that is not a float property gives an invalid time.
    const auto* time = qobject_cast<const ValidatedFloatProperty*>(field);
    if (!time)
        return QTime();
    const double value = time->getValue();
    // The negated form also rejects NaN.
    if (!(value >= 0.0 && value < 240000.0))
        return QTime();
    // Example: 123456.7 drops its fraction to 123456, giving 12:34:56; a value such as 126000
    // yields an invalid QTime because its minutes exceed 59.
    const qint64 whole = static_cast<qint64>(value);
    return QTime(
        static_cast<int>(whole / 10000), static_cast<int>(whole % 10000 / 100), static_cast<int>(whole % 100), 0);
}

// These helpers walk from DataSingleton on every call rather than caching a pointer.
ESRuntime* runtime()
{
    return DataSingleton::instance()->getDataClass()->getRuntime();
}

ESSetup* rootSetup()
{
    return DataSingleton::instance()->getDataClass()->getSetup();
}

ESOtherSettings* otherSettings()
{
    return rootSetup()->getOtherSettings();
}

ESOptionsSetup* optionsSetup()
{
    return rootSetup()->getSetupSetup()->getOptionsSetup();
}

EsTransducerSetup* transducerSetup(int channel)
{
    ESTransducerSelectSetup* select = rootSetup()->getSetupSetup()->getTransducerSelectSetup();
    // Channel 0 selects transducer setup 1; any other channel selects setup 2.
    return channel == 0 ? select->getTransducerSetup1() : select->getTransducerSetup2();
}

// Index 0 or 1 of transducer 1 or 2; -1 for any other number.
int transducerIndex(int transducer)
{
    return transducer == 1 || transducer == 2 ? transducer - 1 : -1;
}

void writeNumber(ValidatedProperty* field, double value)
{
    // An int field receives the value truncated toward zero (2.9 becomes 2); any other field type
    // is left unchanged.
    if (auto* real = qobject_cast<ValidatedFloatProperty*>(field))
        real->setValue(value);
    else if (auto* whole = qobject_cast<ValidatedIntProperty*>(field))
        whole->setValue(static_cast<int>(value));
}

void writeText(ValidatedProperty* field, const QString& value)
{
    // A field that is not a string property is left unchanged.
    if (auto* text = qobject_cast<ValidatedStringProperty*>(field))
        text->setValue(value);
}

// A field that is neither float nor int reads as 0, which callers cannot tell from a real zero.
double numberOf(const ValidatedProperty* field)
{
    if (auto* real = qobject_cast<const ValidatedFloatProperty*>(field))
        return real->getValue();
    if (auto* whole = qobject_cast<const ValidatedIntProperty*>(field))
        return whole->getValue();
    return 0.0;
}

// The metre field takes the value as given; feet and fathoms are converted from it.
void writeDepthInAllUnits(ValidatedProperty* metres, ValidatedProperty* feet, ValidatedProperty* fathoms, float value)
{
    writeNumber(metres, value);
    writeNumber(feet, UnitConverter::mToFt(value));
    writeNumber(fathoms, UnitConverter::mToFtm(value));
}

void invalidateDepthInAllUnits(ValidatedProperty* metres, ValidatedProperty* feet, ValidatedProperty* fathoms)
{
    // Only the validity flags are cleared; the numbers keep their last values.
    for (ValidatedProperty* field : {metres, feet, fathoms})
        field->setValid(false);
}

// No bottom: the depth below transducer, keel and surface go invalid at once.
void clearNavigationDepths()
{
    NmeaData* store = NmeaData::instance();
    invalidateDepthInAllUnits(store->getDepthBlwTransducerMeters(), store->getDepthBlwTransducerFeet(),
        store->getDepthBlwTransducerFathoms());
    invalidateDepthInAllUnits(store->getDepthBlwKeelMeters(), store->getDepthBlwKeelFeet(), store->getDepthBlwKeelFathoms());
    invalidateDepthInAllUnits(store->getDepthBlwSurfaceMeters(), store->getDepthBlwSurfaceFeet(),
        store->getDepthBlwSurfaceFathoms());
}

// Marks the runtime value valid and writes it (its change signal follows).
void publishRuntimeValue(const char* name, const QVariant& value)
{
    ESRuntime* values = runtime();
    // Validity is set before the write, so a handler of the change signal already finds the field
    // valid.
    values->setPropertyValid(QString::fromLatin1(name), true);
    values->setProperty(name, value);
}

void invalidateRuntimeValue(const char* name)
{
    // The stored value stays; only its validity flag is cleared.
    runtime()->setPropertyValid(QString::fromLatin1(name), false);
}

void publishDepthsOf(const DepthValues& depths, const char* surface, const char* keel, const char* transducer)
{
    // No bottom now: the display must not go on showing the last one.
    if (!depths.isValid()) {
        invalidateRuntimeValue(surface);
        invalidateRuntimeValue(keel);
        invalidateRuntimeValue(transducer);
        return;
    }
    // The float depths are widened to double before going into the QVariant.
    publishRuntimeValue(surface, double(depths.getSurfaceDpt()));
    publishRuntimeValue(keel, double(depths.getKeelDpt()));
    publishRuntimeValue(transducer, double(depths.getTransducerDpt()));
}

// The magnitude of a speed given as two components, while both are valid.
void publishComposedSpeed(const char* name, const ValidatedProperty* longitudinal, const ValidatedProperty* transverse)
{
    // Either component being invalid invalidates the composed speed, never a half-valid result.
    if (!longitudinal->isValid() || !transverse->isValid()) {
        invalidateRuntimeValue(name);
        return;
    }
    // Example: 3 knots along and 4 across publish 5 knots.
    publishRuntimeValue(name, std::hypot(numberOf(longitudinal), numberOf(transverse)));
}
} // namespace

SerializationController* SerializationController::instance()
{
    // Created on the first call and kept for the program's life without a parent; later calls
    // return the same object.
    static SerializationController* controller = new SerializationController;
    return controller;
}

// Whether this program is the junction box is fixed here and selects every branch below.
SerializationController::SerializationController(QObject* parent)
    : QObject(parent)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
    , m_timer(new QTimer(this))
{
    // The timer only runs after startSerialization.
    m_timer->setInterval(kTickMs);
    if (!m_junction_box) {
        // The display ages what it shows: when the junction box falls
        // silent, its runtime values become invalid and the link is reported
        // lost.
        connect(m_timer, &QTimer::timeout, this, &SerializationController::timerTimeout);
        return;
    }
    // Only the junction box creates the evaluator; in the display it stays null, which
    // utcTimeReceivedFromNmea checks.
    m_clock_evaluator = new TimeoutConditionEvaluator(
        QStringLiteral("AlertUnsynchronizedClock"), QStringLiteral("UnsynchronizedClock"), this);
    m_clock_evaluator->setOnlyReportAlertState(false);
    m_clock_evaluator->setUseInternalCounter(true);
    m_clock_evaluator->setTimeoutCountLimit(kClockTimeoutCountLimit);

    NmeaData* navigation = NmeaData::instance();
    ZdaData* zda = navigation->getDateTimeObject();
    // Both the ZDA update and the position-time change each drive a clock-setting slot and then
    // the evaluator slot; Qt calls the slots in the order they were connected.
    connect(zda, SIGNAL(signalDateTimeUpdated()), this, SLOT(utcAndLocaDatelTimeUpdated()));
    connect(zda, SIGNAL(signalDateTimeUpdated()), this, SLOT(utcTimeReceivedFromNmea()));
    ValidatedProperty* position_time = navigation->getUtcOfPosition();
    connect(position_time, SIGNAL(valueChanged()), this, SLOT(utcTimeUpdated()));
    connect(position_time, SIGNAL(valueChanged()), this, SLOT(utcTimeReceivedFromNmea()));

    // The refresh only runs in the junction box; the display's timer slot was connected above.
    connect(m_timer, &QTimer::timeout, this, &SerializationController::refreshInfo);
    // Marks raised anywhere in the record trees arrive here through the emitter.
    connect(SerializableClass::emitter(), &SignalEmitter::signalMarkString, this,
        &SerializationController::sendMarkWithOneSecondDelay);
}

void SerializationController::startSerialization()
{
    m_timer->start();
}

void SerializationController::createConnectionToPairMsg()
{
    // Qt::UniqueConnection keeps repeated calls from connecting the slot twice; without a PAIR
    // handler nothing is connected.
    auto* pairing = qobject_cast<HandlerVeviPair*>(NmeaHandlerContainer::instance()->getHandler(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("PAIR")));
    if (pairing)
        connect(pairing, &HandlerVeviPair::aboutToSendPairMsg, this, &SerializationController::setConnectingToJb,
            Qt::UniqueConnection);
}

bool SerializationController::isConnectingToJb() const
{
    // Always false in the junction box, whatever the flag holds.
    return !m_junction_box && m_connecting_to_jb;
}

void SerializationController::setConnectingToJb()
{
    m_connecting_to_jb = true;
}

void SerializationController::deserializeData(QString data)
{
    // Silence only resets once a complete setup has been accepted; until then received texts do
    // not hold off the PAIR re-send.
    if (!m_junction_box && m_complete_setup_accepted)
        m_silence_counter = 0;
    // Empty parts are kept so the second field stays in place; a text with fewer than two fields
    // is dropped.
    QStringList fields = data.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() < 2)
        return;
    // The suffix is removed from the tag in the field list only; the full text passed on keeps it.
    if (fields.first().endsWith(QLatin1String("NoAck")))
        fields.first().remove(QStringLiteral("NoAck"));
    dispatch(data, fields);
}

void SerializationController::dispatch(const QString& data, const QStringList& fields)
{
    const QString& tag = fields.at(0);
    // A second field of "SingleProperty" selects the one-field form, any other value the
    // whole-object form.
    const bool single = fields.at(1) == QLatin1String("SingleProperty");
    ESDataClass* root = ESDataClass::instance();
    // The deserializers take a non-const reference, so they work on this copy.
    QString text = data;
    if (tag == QLatin1String("Type_Runtime")) {
        if (single)
            runtime()->deserializeSingleProperty(text);
        else
            runtime()->deserializePropertiesFromCommunication(text);
    } else if (tag == QLatin1String("Type_Setup")) {
        if (single) {
            // Logged only; the text is still applied as a normal single property.
            if (text.contains(QLatin1String("NewFileReady")))
                qDebug().noquote() << "NEW FILE READY: " + text;
            rootSetup()->deserializeSingleProperty(text);
        } else if (text.contains(QLatin1String("Set_Mark"))) {
            // An echogram annotation, not a setup.
        } else if (m_junction_box) {
            // The junction box owns the setup: a complete one from a display
            // is applied, not checked.
            rootSetup()->deserializePropertiesFromCommunication(text);
        } else {
            // The display checks the complete setup and acts on failure.
            deserializeCompleteSetup(text);
        }
    } else if (tag == QLatin1String("Type_Alert")) {
        if (single)
            root->getESAlerts()->deserializeSingleProperty(text);
        else
            root->getESAlerts()->deserializePropertiesFromCommunication(text);
    } else if (tag == QLatin1String("Type_Mark")) {
        // Single-property mark texts are ignored.
        if (!single)
            root->getMarkObject()->deserializePropertiesFromCommunication(text);
    } else if (tag == QLatin1String("Type_SetupCommsInfo")) {
        if (single)
            root->getCommunicationInformation()->deserializeSingleProperty(text);
        else
            root->getCommunicationInformation()->deserializePropertiesFromCommunication(text);
    }
}

void SerializationController::deserializeCompleteSetup(QString data)
{
    // Listeners hear of the complete setup before any field of it is written.
    emit aboutToDeserializeCompleteSetup();
    m_complete_setup_accepted = rootSetup()->deserializePropertiesFromCommunication(data);
    if (!m_complete_setup_accepted) {
        qDebug() << "Deserialization of setups failed, sending new PAIR message...";
        // Setting the counter to the limit makes the call below step past it at once, so
        // invalidation and the new PAIR happen now instead of after ten more ticks.
        m_silence_counter = kSilenceLimit;
        timerTimeout();
        return;
    }
    // The state change is announced only on the transition from lost to working.
    const bool link_was_lost = !m_communication_ok;
    m_communication_ok = true;
    if (link_was_lost)
        emit commsToKX40StateChanged(true);
    // Tells listeners whether this setup answered a PAIR sent by this display; the flag is then
    // cleared for the next one.
    emit finishedDeserializingCompleteSetup(m_connecting_to_jb);
    m_connecting_to_jb = false;
}

void SerializationController::timerTimeout()
{
    // With a limit of 10 the action fires on the 11th tick without a reset.
    ++m_silence_counter;
    if (m_silence_counter <= kSilenceLimit)
        return;
    // Runtime values are invalidated and the loss announced only once; while silence lasts, only
    // the PAIR is re-sent.
    if (m_communication_ok) {
        ESRuntime* values = runtime();
        values->setAllPropertiesValid(false);
        values->emitAllSignals();
        m_communication_ok = false;
        m_complete_setup_accepted = false;
        emit commsToKX40StateChanged(false);
    }
    auto* pairing = qobject_cast<HandlerVeviPair*>(NmeaHandlerContainer::instance()->getHandler(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("PAIR")));
    if (pairing)
        pairing->sendSinglePairMessage();
    // Restarting the count spaces further PAIR messages 11 ticks apart.
    m_silence_counter = 0;
}


// Tries the time of day on yesterday, today and tomorrow and keeps the one closest to the
// reference; the strict comparison keeps the earlier day on a tie. Example: at 23:59:50 a time of
// 00:00:05 lands on tomorrow, 15 seconds away, rather than on today, almost a day back.
QDateTime SerializationController::nearestDateTimeForTimeOfDay(const QDateTime& reference, const QTime& time_of_day)
{
    // Working in UTC keeps the day arithmetic free of local offsets.
    const QDateTime now = reference.toUTC();
    QDateTime nearest;
    qint64 nearest_distance = std::numeric_limits<qint64>::max();
    for (int day = -1; day <= 1; ++day) {
        const QDateTime candidate(now.date().addDays(day), time_of_day, Qt::UTC);
        const qint64 distance = std::llabs(candidate.secsTo(now));
        if (distance < nearest_distance) {
            nearest = candidate;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void SerializationController::utcAndLocaDatelTimeUpdated()
{
    ZdaData* zda = NmeaData::instance()->getDateTimeObject();
    // Without a valid UTC field the ZDA update is ignored entirely.
    if (!zda->getUtc()->isValid())
        return;
    const bool date_valid = zda->getYear()->isValid() && zda->getMonth()->isValid() && zda->getDay()->isValid();
    const bool offset_valid = zda->getLocalHoursOffset()->isValid() && zda->getLocalMinutesOffset()->isValid();
    bool changed = false;
    // With date and offset both valid the clock is set from the local date and time.
    if (date_valid && offset_valid) {
        qDebug() << "Local and UTC are valid";
        changed = ApplicationDateTime::setCurrentDateTime(zda->getLocalDateTime());
        // The first valid local time counts as a change even if the clock already held it.
        if (!ApplicationDateTime::isLocJbTimeValid()) {
            ApplicationDateTime::setLocTimeValid(true);
            changed = true;
        }
        // The offset goes to the runtime on every change and on the first valid local time.
        if (changed || m_first_received_loc_time) {
            m_first_received_loc_time = false;
            runtime()->setUtcToLocalDateTimeSecsOffset(ApplicationDateTime::UtcJbToLocJbSecsOffset());
        }
    } else {
        // Without a date the time of day keeps the date nearest to the clock.
        const QTime time = timeOfDay(zda->getUtc());
        // A valid date alone is enough, since the ZDA's own UTC date-time is used then; without a
        // date a parsable time of day is needed.
        if (!date_valid && !time.isValid())
            return;
        const QDateTime utc = date_valid ? zda->getUtcDateTime()
                                         : nearestDateTimeForTimeOfDay(ApplicationDateTime::currentDateTimeUtc(), time);
        // Passes along whether the date came from the sentence or was chosen as the nearest day.
        changed = ApplicationDateTime::setCurrentDateTimeUtc(utc, date_valid);
        qDebug() << "Only UTC is valid";
    }
    // The first valid UTC always publishes; after that only a change or the first UTC reception
    // does.
    if (!ApplicationDateTime::isUtcJbTimeValid())
        ApplicationDateTime::setUtcTimeValid(true);
    else if (!changed && !m_first_received_utc_time)
        return;

    m_first_received_utc_time = false;
    const QString iso = ApplicationDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    publishUtcDateTime(iso);
    qDebug().noquote() << "utcAndLocaDatelTimeUpdated - time changed: " + iso;
    // The date-time counter goes out only while a date is known; the time-received flag always
    // does.
    if (ApplicationDateTime::isJbUtcDateValid())
        sendDateTimeReceivedCounter();
    sendTimeReceived();
}

void SerializationController::utcTimeUpdated()
{
    NmeaData* navigation = NmeaData::instance();
    const ValidatedProperty* position_time = navigation->getUtcOfPosition();
    // The position time is used only while the ZDA has no valid UTC, so ZDA takes precedence.
    if (!position_time->isValid() || navigation->getDateTimeObject()->getUtc()->isValid())
        return;
    const QTime time = timeOfDay(position_time);
    if (!time.isValid())
        return;
    // Replacing only the time of day would move the clock by a whole day
    // when the time is received just across midnight.
    const QDateTime utc = nearestDateTimeForTimeOfDay(ApplicationDateTime::currentDateTimeUtc(), time);
    // false: this time carries no date of its own.
    const bool changed = ApplicationDateTime::setCurrentDateTimeUtc(utc, false);
    if (!ApplicationDateTime::isUtcJbTimeValid())
        ApplicationDateTime::setUtcTimeValid(true);
    else if (!changed)
        return;

    // Publishes the computed nearest time rather than reading the clock back.
    const QString iso = utc.toString(Qt::ISODate);
    publishUtcDateTime(iso);
    qDebug().noquote() << "utcTimeUpdated - time changed: " + iso;
    sendTimeReceived();
    if (ApplicationDateTime::isJbUtcDateValid())
        sendDateTimeReceivedCounter();
}

void SerializationController::utcTimeReceivedFromNmea()
{
    // Null in the display, where no clock is supervised.
    if (!m_clock_evaluator)
        return;
    // A position time that lapses announces that no time is received.
    const ValidatedProperty* position_time = NmeaData::instance()->getUtcOfPosition();
    // Every ZDA update counts as a received time here, even when its fields are invalid.
    if (sender() == position_time && !position_time->isValid())
        return;
    // true is the same value superviseUnsynchronizedClock uses to forgive the start-up state.
    m_clock_evaluator->evaluateCondition(true);
}

void SerializationController::publishUtcDateTime(const QString& iso_text)
{
    runtime()->setUtcDateTime(iso_text);
}

void SerializationController::sendDateTimeReceivedCounter()
{
    ESOtherSettings* other = otherSettings();
    // Incremented before sending, so each report carries a new value.
    other->setDateTimeReceivedCounter(other->getDateTimeReceivedCounter() + 1);
    other->serializeSingleProperty(QStringLiteral("DateTimeReceivedCounter"));
}

void SerializationController::sendTimeReceived()
{
    ESOtherSettings* other = otherSettings();
    // Always 1; each call re-sends the same value.
    other->setTimeReceived(1);
    other->serializeSingleProperty(QStringLiteral("TimeReceived"));
}

// ---- junction box: depth publishing ----------------------------------------

void SerializationController::setTransducerPosition(int transducer, const QString& text)
{
    // Transducer numbers other than 1 and 2 are ignored.
    const int index = transducerIndex(transducer);
    if (index >= 0)
        m_transducer_positions[index] = text;
}

void SerializationController::setTransducerFrequency(int transducer, int code)
{
    const int index = transducerIndex(transducer);
    if (index >= 0)
        m_transducer_frequencies[index] = code;
}

QString SerializationController::transducerPosition(int transducer) const
{
    const int index = transducerIndex(transducer);
    // Unknown transducer numbers read as an empty text and frequency 0.
    return index >= 0 ? m_transducer_positions.at(index) : QString();
}

int SerializationController::transducerFrequency(int transducer) const
{
    const int index = transducerIndex(transducer);
    return index >= 0 ? m_transducer_frequencies.at(index) : 0;
}

DepthValues SerializationController::channelDepths(int channel) const
{
    // Channels other than 0 and 1 get an empty DepthValues.
    return channel == 0 || channel == 1 ? m_channel_depths[channel] : DepthValues();
}

const MaxRange15min& SerializationController::maxRangeWindow(int channel) const
{
    // Any channel other than 1 reads the window of channel 0.
    return m_max_range_windows[channel == 1 ? 1 : 0];
}

void SerializationController::captureDepths(DepthValues depthValues, int transducerId)
{
    storeDepths(depthValues, transducerId, true);
}

void SerializationController::captureLostDepth(int transducerId)
{
    // Between two seconds' hand-overs: the window keeps counting seconds.
    storeDepths(DepthValues(), transducerId, false);
}

void SerializationController::storeDepths(const DepthValues& depthValues, int transducerId, bool newSecond)
{
    // transducerId 0 is channel 0; every other id is channel 1.
    const int channel = transducerId == 0 ? 0 : 1;
    // Each channel keeps its own depths. Only the active channel is published,
    // so the other one has no current depth and must not keep an old one.
    m_channel_depths[channel] = depthValues;
    m_channel_depths[1 - channel] = DepthValues();
    const bool valid = m_channel_depths[channel].isValid();

    EsTransducerSetup* setup = transducerSetup(channel);
    const auto unit = enum_ScalesDepth(optionsSetup()->getScalesDepth());
    RangeValueFromEnumCalculator* ranges = RangeValueFromEnumCalculator::instance();
    // Both ranges are resolved to metres from the setup's enum values in the current depth unit.
    const float current_range = ranges->getValueInMeters(setup->getRange(), unit);
    const float max_range = ranges->getMaxRangeValueInMeters(setup->getMaxRange(), unit);

    // Only a new second advances the 15-minute window.
    if (newSecond)
        calculateMaxRangeIn15min(current_range, channel, valid);
    const float scale = publishedRangeScale(channel, valid, current_range, max_range);
    fillProprietaryDepthData(depthValues, channel, scale, setup->getOffset());

    // The combined depth is always the one just stored, invalid after a lost depth; sendMark and
    // refreshRuntimeDepths read it.
    m_combined_depths = depthValues;
    writeNumber(NmeaData::instance()->getMaximumRangeScale(), scale);
    // No bottom now: the next sentences go out without a depth, never with
    // the last one until it ages out.
    if (depthValues.isValid())
        fillNavigationDepths(depthValues, setup->getOffset());
    else
        clearNavigationDepths();
}

float SerializationController::publishedRangeScale(int channel, bool valid, float currentRange, float maxRange) const
{
    // An unknown DptMax value publishes a scale of 0.
    switch (rootSetup()->getDiagnosticsSetup()->getDptMax()) {
    case DptMaxAbsolute:
        return maxRange;
    case DptMaxFifteenMinutes: {
        const MaxRange15min& window = m_max_range_windows[channel];
        // A window without any bottom falls back to the absolute maximum range.
        return window.isNoBottom() ? maxRange : window.maximum();
    }
    case DptMaxCurrent:
        // Without a bottom the current range is not used; the maximum is published instead.
        return valid ? currentRange : maxRange;
    default:
        return 0.0f;
    }
}

void SerializationController::fillProprietaryDepthData(
    const DepthValues& depths, int channel, float rangeScale, double offset)
{
    VeviDptData* proprietary = NmeaData::instance()->getVeviDtpObject();
    writeText(proprietary->getTransducerPosition(), m_transducer_positions.at(channel));
    writeNumber(proprietary->getMaximumRangeScale(), rangeScale);
    writeNumber(proprietary->getTransducerFrequency(), m_transducer_frequencies.at(channel));
    // Position, scale and frequency are written even without a bottom; then the echo strength is
    // zeroed, the depth invalidated and the offset keeps its last value.
    if (!depths.isValid()) {
        writeNumber(proprietary->getBottomEchoStrength(), 0);
        proprietary->getDepthBlwTransducerMeters()->setValid(false);
        return;
    }
    writeNumber(proprietary->getDepthBlwTransducerMeters(), depths.getTransducerDpt());
    // The setup offset goes out negated: an offset of 1.5 is written as -1.5.
    writeNumber(proprietary->getOffsetFromTransducerMeters(), -offset);
    writeNumber(proprietary->getBottomEchoStrength(), depths.getQuality());
}

void SerializationController::fillNavigationDepths(const DepthValues& depths, double offset)
{
    NmeaData* store = NmeaData::instance();
    writeDepthInAllUnits(store->getDepthBlwTransducerMeters(), store->getDepthBlwTransducerFeet(),
        store->getDepthBlwTransducerFathoms(), depths.getTransducerDpt());
    writeNumber(store->getOffsetFromTransducerMeters(), -offset);
    writeDepthInAllUnits(store->getDepthBlwKeelMeters(), store->getDepthBlwKeelFeet(), store->getDepthBlwKeelFathoms(),
        depths.getKeelDpt());
    writeDepthInAllUnits(store->getDepthBlwSurfaceMeters(), store->getDepthBlwSurfaceFeet(),
        store->getDepthBlwSurfaceFathoms(), depths.getSurfaceDpt());
}

void SerializationController::calculateMaxRangeIn15min(float currentRange, int channel, bool bottomDetected)
{
    if (channel != 0 && channel != 1)
        return;
    // Each second's range and bottom state go into this channel's window only.
    m_max_range_windows[channel].addSecond(currentRange, bottomDetected);
}

// ---- junction box: one-second refresh ---------------------------------------

void SerializationController::refreshInfo()
{
    // Redundant in the display, whose timer is not connected here, but it keeps a direct call
    // harmless.
    if (!m_junction_box)
        return;
    // The counter drives sendPeriodicTexts' five- and ten-second cadences.
    ++m_refresh_counter;
    refreshRuntimeDepths();
    refreshRuntimeNavigation();
    updateRuntimeInfoTime();
    superviseUnsynchronizedClock();
    // Runtime fields are all updated above first, so this text carries this second's values.
    runtime()->serializePropertiesForCommunication(QStringList());
    sendPeriodicTexts();
}

void SerializationController::refreshRuntimeDepths()
{
    // The combined depth and each channel are published or invalidated separately.
    publishDepthsOf(m_combined_depths, "DepthSurface", "DepthKeel", "DepthTransducer");
    publishDepthsOf(m_channel_depths[0], "DepthSurfaceCh1", "DepthKeelCh1", "DepthTransducerCh1");
    publishDepthsOf(m_channel_depths[1], "DepthSurfaceCh2", "DepthKeelCh2", "DepthTransducerCh2");
}

void SerializationController::refreshRuntimeNavigation()
{
    NmeaData* store = NmeaData::instance();
    const ValidatedProperty* log_depth = store->getDepthBlwTransducerMetersFromLOG();
    if (log_depth->isValid())
        publishRuntimeValue("LOGDepth", numberOf(log_depth));
    else
        invalidateRuntimeValue("LOGDepth");

    if (store->getLatitude()->isValid() && store->getLongitude()->isValid()) {
        // Latitude and longitude are published as text with four decimals.
        publishRuntimeValue("LatitudeDegreesSigned", QString::number(store->getLatitudeDegreesSigned(), 'f', 4));
        publishRuntimeValue("LongitudeDegreesSigned", QString::number(store->getLongitudeDegreesSigned(), 'f', 4));
    } else {
        invalidateRuntimeValue("LatitudeDegreesSigned");
        invalidateRuntimeValue("LongitudeDegreesSigned");
    }

    const ValidatedProperty* gps_speed = store->getSpeedOverGroundKnots();
    if (gps_speed->isValid()) {
        // Integrity is set before the value, so the change signal sees both.
        runtime()->setPropertyIntegrityOk(QStringLiteral("SpeedGPS"), gps_speed->isIntegrityOk());
        publishRuntimeValue("SpeedGPS", numberOf(gps_speed));
    } else {
        invalidateRuntimeValue("SpeedGPS");
    }
    publishComposedSpeed("SpeedSTWLog", store->getLongitudinalWaterSpeed(), store->getTransverseWaterSpeed());
    publishComposedSpeed("SpeedSOGLog", store->getLongitudinalGroundSpeed(), store->getTransverseGroundSpeed());
}

void SerializationController::updateRuntimeInfoTime()
{
    if (!m_junction_box)
        return;
    ESRuntime* values = runtime();
    // Marked valid first; the end of this method clears it again when no time source is valid.
    values->setPropertyValid(QStringLiteral("UtcDateTime"), true);
    {
        // Sent with the runtime every second; nobody needs a signal for it.
        const QSignalBlocker quiet(values);
        values->setUtcDateTime(ApplicationDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    }

    NmeaData* store = NmeaData::instance();
    ZdaData* zda = store->getDateTimeObject();
    if (zda->isDataValid()) {
        values->setPropertyValid(QStringLiteral("UtcToLocalDateTimeSecsOffset"), true);
        values->setUtcToLocalDateTimeSecsOffset(ApplicationDateTime::UtcJbToLocJbSecsOffset());
        // Counts valid seconds: on the 20th the system clock is set and the count restarts, so
        // once every 20 valid refreshes.
        if (++m_clock_counter >= kClockSetInterval) {
            // Only a plausible, steady time from the configured source reaches the system clock.
            const QDateTime steady = ZdaTimeSource::instance().steadyTime();
            // An invalid steady time skips this round, but the count still restarts.
            if (steady.isValid())
                ApplicationDateTime::setCurrentDateTime_Linux(steady);
            m_clock_counter = 0;
        }
        return;
    }

    // Without valid ZDA data the local time is lost, but the UTC stays valid while either time
    // field still is.
    invalidateLocalTime();
    values->setPropertyValid(QStringLiteral("UtcToLocalDateTimeSecsOffset"), false);
    if (store->getUtcOfPosition()->isValid() || zda->getUtc()->isValid())
        return;
    if (ApplicationDateTime::isUtcJbTimeValid())
        ApplicationDateTime::setUtcTimeValid(false);
    values->setPropertyValid(QStringLiteral("UtcDateTime"), false);
}

void SerializationController::invalidateLocalTime()
{
    // Acts only on the transition, so the counter goes out once and the next valid run again waits
    // 20 refreshes before setting the clock.
    if (!ApplicationDateTime::isLocJbTimeValid())
        return;
    ApplicationDateTime::setLocTimeValid(false);
    sendDateTimeReceivedCounter();
    m_clock_counter = 0;
}

void SerializationController::superviseUnsynchronizedClock()
{
    // At start-up no time can have come yet: the first abnormal state is
    // forgiven once, and from then on the clock gets two minutes.
    if (!m_clock_start_handled && !m_clock_evaluator->isConditionStateNormal()) {
        m_clock_evaluator->evaluateCondition(true);
        m_clock_evaluator->setTimeoutCountLimit(kClockTimeoutCountLimitRunning);
        m_clock_start_handled = true;
    }
    // The state is reported every second, whether or not it changed.
    emit m_clock_evaluator->reportState(m_clock_evaluator->isConditionStateNormal());
}

void SerializationController::sendPeriodicTexts()
{
    // Example: refresh 10 sends alerts; in normal mode the polling test is then skipped, in
    // standby it is sent.
    if (m_refresh_counter % kAlertsEvery != 0)
        return;
    ESDataClass::instance()->getESAlerts()->serializePropertiesForCommunication(QStringList());
    // In normal mode the polling test goes out every ten seconds, in standby every five.
    const bool normal = rootSetup()->getKX40Setup()->getSystemInNormalOrStandbyMode() == kNormalMode;
    if (normal && m_refresh_counter % kNormalModeSkipEvery == 0)
        return;
    otherSettings()->serializeSingleProperty(QStringLiteral("PollingTest"));
}

// ---- junction box: marks ------------------------------------------------------

void SerializationController::sendMarkWithOneSecondDelay(QString text)
{
    // Automatic changes made without a bottom would only clutter the echogram.
    const bool auto_functions_on = optionsSetup()->getAutoFunctions() == kAutoFunctionsOn;
    // No depth means neither channel holds a valid one.
    const bool no_depth = !m_channel_depths[0].isValid() && !m_channel_depths[1].isValid();
    // A mark is dropped only when auto functions are on, no depth is known and its text mentions
    // "auto" in any case.
    if (auto_functions_on && no_depth && text.contains(QLatin1String("auto"), Qt::CaseInsensitive))
        return;
    // "=" and "," separate the fields of the mark text itself.
    text.replace(QLatin1Char('='), QStringLiteral("//"));
    text.replace(QLatin1Char(','), QStringLiteral("##"));
    // One timer is started per queued mark and each sendMark takes one, so marks leave in the
    // order queued.
    m_pending_marks.append(text);
    QTimer::singleShot(kMarkDelayMs, this, &SerializationController::sendMark);
}

void SerializationController::sendMark()
{
    // Guards a timer that finds the queue already emptied.
    if (m_pending_marks.isEmpty())
        return;
    MarkClass* mark = ESDataClass::instance()->getMarkObject();
    // The depth is taken when the mark is sent, not when it was queued; "-/-" stands in when there
    // is none.
    mark->setDepth(m_combined_depths.isValid() ? QString::number(m_combined_depths.getTransducerDpt(), 'f', 1)
                                               : QStringLiteral("-/-"));
    mark->setMarkData(m_pending_marks.takeFirst());
    // The mark is serialized before it is announced as sent.
    mark->serializePropertiesForCommunication(QStringList());
    mark->announceSentMark();
}

void SerializationController::serializeAllESSetupPropertiesForMark()
{
    // The ",Set_Mark" ending makes dispatch skip this text as a complete setup.
    const QString text = rootSetup()->serializePropertiesWithoutSending() + QStringLiteral(",Set_Mark");
    emit sendDataForMark(text, ListOfSfisOnNetwork::instance()->getListOfConnectedSfis());
}
