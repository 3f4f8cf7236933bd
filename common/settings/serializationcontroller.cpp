#include "serializationcontroller.h"

#include "alerts/timeoutconditionevaluator.h"
#include "nmea/handlers/handlervevipair.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/zdadata.h"
#include "settings/applicationdatetime.h"
#include "settings/datasingleton.h"
#include "settings/es_alerts.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/markclass.h"
#include "settings/validatedfloatproperty.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QTimer>

#include <cstdlib>
#include <limits>

namespace
{
const int kTickMs = 1000;
// Ticks without a received text after which the display declares the link lost.
const int kSilenceLimit = 10;
const int kClockTimeoutCountLimit = 2;

// hhmmss of a received NMEA time; invalid outside a day.
QTime timeOfDay(const ValidatedProperty* field)
{
    const auto* time = qobject_cast<const ValidatedFloatProperty*>(field);
    if (!time)
        return QTime();
    const double value = time->getValue();
    if (!(value >= 0.0 && value < 240000.0))
        return QTime();
    const qint64 whole = static_cast<qint64>(value);
    return QTime(
        static_cast<int>(whole / 10000), static_cast<int>(whole % 10000 / 100), static_cast<int>(whole % 100), 0);
}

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
} // namespace

SerializationController* SerializationController::instance()
{
    static SerializationController* controller = new SerializationController;
    return controller;
}

SerializationController::SerializationController(QObject* parent)
    : QObject(parent)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kTickMs);
    if (!m_junction_box) {
        // The display ages what it shows: when the junction box falls
        // silent, its runtime values become invalid and the link is reported
        // lost.
        connect(m_timer, &QTimer::timeout, this, &SerializationController::timerTimeout);
        return;
    }
    m_clock_evaluator = new TimeoutConditionEvaluator(
        QStringLiteral("AlertUnsynchronizedClock"), QStringLiteral("UnsynchronizedClock"), this);
    m_clock_evaluator->setOnlyReportAlertState(false);
    m_clock_evaluator->setUseInternalCounter(true);
    m_clock_evaluator->setTimeoutCountLimit(kClockTimeoutCountLimit);

    NmeaData* navigation = NmeaData::instance();
    ZdaData* zda = navigation->getDateTimeObject();
    connect(zda, SIGNAL(signalDateTimeUpdated()), this, SLOT(utcAndLocaDatelTimeUpdated()));
    connect(zda, SIGNAL(signalDateTimeUpdated()), this, SLOT(utcTimeReceivedFromNmea()));
    ValidatedProperty* position_time = navigation->getUtcOfPosition();
    connect(position_time, SIGNAL(valueChanged()), this, SLOT(utcTimeUpdated()));
    connect(position_time, SIGNAL(valueChanged()), this, SLOT(utcTimeReceivedFromNmea()));
}

void SerializationController::startSerialization()
{
    m_timer->start();
}

void SerializationController::createConnectionToPairMsg()
{
    auto* pairing = qobject_cast<HandlerVeviPair*>(NmeaHandlerContainer::instance()->getHandler(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("PAIR")));
    if (pairing)
        connect(pairing, &HandlerVeviPair::aboutToSendPairMsg, this, &SerializationController::setConnectingToJb,
            Qt::UniqueConnection);
}

bool SerializationController::isConnectingToJb() const
{
    return !m_junction_box && m_connecting_to_jb;
}

void SerializationController::setConnectingToJb()
{
    m_connecting_to_jb = true;
}

void SerializationController::deserializeData(QString data)
{
    if (!m_junction_box && m_complete_setup_accepted)
        m_silence_counter = 0;
    QStringList fields = data.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() < 2)
        return;
    if (fields.first().endsWith(QLatin1String("NoAck")))
        fields.first().remove(QStringLiteral("NoAck"));
    dispatch(data, fields);
}

void SerializationController::dispatch(const QString& data, const QStringList& fields)
{
    const QString& tag = fields.at(0);
    const bool single = fields.at(1) == QLatin1String("SingleProperty");
    ESDataClass* root = ESDataClass::instance();
    QString text = data;
    if (tag == QLatin1String("Type_Runtime")) {
        if (single)
            runtime()->deserializeSingleProperty(text);
        else
            runtime()->deserializePropertiesFromCommunication(text);
    } else if (tag == QLatin1String("Type_Setup")) {
        if (single) {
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
            deserializeCompleteSetup(text);
        }
    } else if (tag == QLatin1String("Type_Alert")) {
        if (single)
            root->getESAlerts()->deserializeSingleProperty(text);
        else
            root->getESAlerts()->deserializePropertiesFromCommunication(text);
    } else if (tag == QLatin1String("Type_Mark")) {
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
    emit aboutToDeserializeCompleteSetup();
    m_complete_setup_accepted = rootSetup()->deserializePropertiesFromCommunication(data);
    if (!m_complete_setup_accepted) {
        qDebug() << "Deserialization of setups failed, sending new PAIR message...";
        m_silence_counter = kSilenceLimit;
        timerTimeout();
        return;
    }
    const bool link_was_lost = !m_communication_ok;
    m_communication_ok = true;
    if (link_was_lost)
        emit commsToKX40StateChanged(true);
    emit finishedDeserializingCompleteSetup(m_connecting_to_jb);
    m_connecting_to_jb = false;
}

void SerializationController::timerTimeout()
{
    ++m_silence_counter;
    if (m_silence_counter <= kSilenceLimit)
        return;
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
    m_silence_counter = 0;
}

void SerializationController::updateRuntimeInfoTime()
{
}

QDateTime SerializationController::nearestDateTimeForTimeOfDay(const QDateTime& reference, const QTime& time_of_day)
{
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
    if (!zda->getUtc()->isValid())
        return;
    const bool date_valid = zda->getYear()->isValid() && zda->getMonth()->isValid() && zda->getDay()->isValid();
    const bool offset_valid = zda->getLocalHoursOffset()->isValid() && zda->getLocalMinutesOffset()->isValid();
    bool changed = false;
    if (date_valid && offset_valid) {
        qDebug() << "Local and UTC are valid";
        changed = ApplicationDateTime::setCurrentDateTime(zda->getLocalDateTime());
        if (!ApplicationDateTime::isLocJbTimeValid()) {
            ApplicationDateTime::setLocTimeValid(true);
            changed = true;
        }
        if (changed || m_first_received_loc_time) {
            m_first_received_loc_time = false;
            runtime()->setUtcToLocalDateTimeSecsOffset(ApplicationDateTime::UtcJbToLocJbSecsOffset());
        }
    } else {
        // Without a date the time of day keeps the date nearest to the clock.
        const QTime time = timeOfDay(zda->getUtc());
        if (!date_valid && !time.isValid())
            return;
        const QDateTime utc = date_valid ? zda->getUtcDateTime()
                                         : nearestDateTimeForTimeOfDay(ApplicationDateTime::currentDateTimeUtc(), time);
        changed = ApplicationDateTime::setCurrentDateTimeUtc(utc, date_valid);
        qDebug() << "Only UTC is valid";
    }
    if (!ApplicationDateTime::isUtcJbTimeValid())
        ApplicationDateTime::setUtcTimeValid(true);
    else if (!changed && !m_first_received_utc_time)
        return;

    m_first_received_utc_time = false;
    const QString iso = ApplicationDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    publishUtcDateTime(iso);
    qDebug().noquote() << "utcAndLocaDatelTimeUpdated - time changed: " + iso;
    if (ApplicationDateTime::isJbUtcDateValid())
        sendDateTimeReceivedCounter();
    sendTimeReceived();
}

void SerializationController::utcTimeUpdated()
{
    NmeaData* navigation = NmeaData::instance();
    const ValidatedProperty* position_time = navigation->getUtcOfPosition();
    if (!position_time->isValid() || navigation->getDateTimeObject()->getUtc()->isValid())
        return;
    const QTime time = timeOfDay(position_time);
    if (!time.isValid())
        return;
    // Replacing only the time of day would move the clock by a whole day
    // when the time is received just across midnight.
    const QDateTime utc = nearestDateTimeForTimeOfDay(ApplicationDateTime::currentDateTimeUtc(), time);
    const bool changed = ApplicationDateTime::setCurrentDateTimeUtc(utc, false);
    if (!ApplicationDateTime::isUtcJbTimeValid())
        ApplicationDateTime::setUtcTimeValid(true);
    else if (!changed)
        return;

    const QString iso = utc.toString(Qt::ISODate);
    publishUtcDateTime(iso);
    qDebug().noquote() << "utcTimeUpdated - time changed: " + iso;
    sendTimeReceived();
    if (ApplicationDateTime::isJbUtcDateValid())
        sendDateTimeReceivedCounter();
}

void SerializationController::utcTimeReceivedFromNmea()
{
    if (!m_clock_evaluator)
        return;
    // A position time that lapses announces that no time is received.
    const ValidatedProperty* position_time = NmeaData::instance()->getUtcOfPosition();
    if (sender() == position_time && !position_time->isValid())
        return;
    m_clock_evaluator->evaluateCondition(true);
}

void SerializationController::publishUtcDateTime(const QString& iso_text)
{
    runtime()->setUtcDateTime(iso_text);
}

void SerializationController::sendDateTimeReceivedCounter()
{
    ESOtherSettings* other = otherSettings();
    other->setDateTimeReceivedCounter(other->getDateTimeReceivedCounter() + 1);
    other->serializeSingleProperty(QStringLiteral("DateTimeReceivedCounter"));
}

void SerializationController::sendTimeReceived()
{
    ESOtherSettings* other = otherSettings();
    other->setTimeReceived(1);
    other->serializeSingleProperty(QStringLiteral("TimeReceived"));
}
