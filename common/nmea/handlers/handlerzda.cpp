#include "handlerzda.h"

#include "nmea/nmeadata.h"
#include "nmea/nmeamessage.h"
#include "nmea/zdadata.h"
#include "nmea/zdatimesource.h"
#include "settings/applicationdatetime.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"

#include <QDateTime>

namespace {

void setIntField(NmeaMessage* message, const char* name, int value)
{
    if (auto* field = qobject_cast<ValidatedIntProperty*>(message->field(name)))
        field->setValue(value);
}

void copyField(NmeaMessage* message, const char* name, ValidatedProperty* source)
{
    if (ValidatedProperty* field = message->field(name))
        field->copyValueAndValidityFrom(source);
}

bool carriesDate(NmeaMessage* message)
{
    for (const char* name : {"Day", "Month", "Year"}) {
        const ValidatedProperty* field = message->field(name);
        if (!field || !field->isValid())
            return false;
    }
    return true;
}

} // namespace

HandlerZda::HandlerZda(QObject* parent)
    : NmeaHandler(NmeaData::instance()->getDateTimeObject(), QStringLiteral("ZDA"), true, parent, false, false, false)
{
}

void HandlerZda::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Every received zone is taken, 0 h 0 min too: that is UTC itself, and a
    // ship returning to it must not keep the zone it left. Empty zone fields
    // stay invalid and so leave the stored zone as it was.
    NmeaData* store = NmeaData::instance();
    setObject(store->getZdaObject(NmeaData::channelOfSource(message->source_channel())));
    writeObjectProperties(message);
    ZdaData* dateTime = store->getDateTimeObject();
    setObject(dateTime);
    // The unit's time comes from its configured source only, and only from a
    // sentence that carries a time: a receiver without a fix sends empty ones,
    // which must not count as a time received.
    if (!ZdaTimeSource::isConfiguredSource(message->source_channel(), message->getSource_sfi()))
        return;
    const ValidatedProperty* utc = message->field("Utc");
    if (!utc || !utc->isValid())
        return;
    writeObjectProperties(message);
    if (carriesDate(message))
        ZdaTimeSource::instance().noteTime(dateTime->getUtcDateTime());
    emit dateTime->signalDateTimeUpdated();
}

void HandlerZda::prepareMessageForSending(NmeaMessage* message)
{
    if (!message || !ApplicationDateTime::isUtcJbTimeValid())
        return;
    const QDateTime now = ApplicationDateTime::currentDateTimeUtc().toUTC();
    const QTime time = now.time();
    if (auto* utc = qobject_cast<ValidatedFloatProperty*>(message->field("Utc")))
        utc->setValue(time.hour() * 10000 + time.minute() * 100 + time.second());
    if (ApplicationDateTime::isJbUtcDateValid()) {
        const QDate date = now.date();
        setIntField(message, "Day", date.day());
        setIntField(message, "Month", date.month());
        setIntField(message, "Year", date.year());
    }
    // The zone sent is the last one received, and none while none is current.
    ZdaData* dateTime = NmeaData::instance()->getDateTimeObject();
    copyField(message, "LocalHoursOffset", dateTime->getLocalHoursOffset());
    copyField(message, "LocalMinutesOffset", dateTime->getLocalMinutesOffset());
}
