#pragma once

#include "nmea/dtmdata.h"
#include "nmea/gsadata.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/rmcdata.h"
#include "nmea/vevidptdata.h"
#include "nmea/zdadata.h"
#include "net/throttledlog.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"

#include <QMetaProperty>
#include <QString>

#include <memory>

// Received lines taken the way the receiving router takes them: checked,
// created by the factory from talker and type, parsed, marked with the port
// they came in on and handed to the handler the registry finds for them.
class SentenceFeed
{
public:
    explicit SentenceFeed(const NmeaHandlerContainer::DataRootObjects& objects = {})
        : m_registry(nullptr, objects)
    {
    }

    NmeaHandlerContainer& registry() { return m_registry; }

    // The sentence of a complete line ("$...*hh\r\n" or without the line end),
    // or null with failure() saying which step refused it.
    std::unique_ptr<NmeaMessage> parse(QString line, const QString& port = QStringLiteral("Serial_1"))
    {
        if (!line.endsWith(QLatin1String("\r\n")))
            line += QLatin1String("\r\n");
        const int check = NmeaMessage::validateMessage(line);
        if (check != 0) {
            m_failure = QStringLiteral("check gives %1 for %2").arg(check).arg(line.trimmed());
            return nullptr;
        }
        const QString address = line.mid(1, line.indexOf(QLatin1Char(',')) - 1);
        const QString proprietary = QString::fromLatin1(NmeaMessage::ProprietaryTalker);
        m_talker = address.startsWith(proprietary) ? proprietary : address.left(2);
        m_type = address.mid(m_talker.size());
        std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(m_talker, m_type));
        if (!message) {
            m_failure = QStringLiteral("no sentence class for ") + address;
            return nullptr;
        }
        const int start = line.indexOf(QLatin1Char(',')) + 1;
        const QString body = line.mid(start, line.lastIndexOf(QLatin1Char('*')) - start);
        const int parsed = message->deserializeParameters(body);
        if (parsed != 0) {
            m_failure = QStringLiteral("parsing gives %1 for %2").arg(parsed).arg(line.trimmed());
            return nullptr;
        }
        message->setSource_channel(port);
        return message;
    }

    // Feeds one line; the handler that took it, or null with failure() set.
    NmeaHandler* feed(const QString& line, const QString& port = QStringLiteral("Serial_1"),
                      const QString& sourceSfi = QString())
    {
        std::unique_ptr<NmeaMessage> message = parse(line, port);
        if (!message)
            return nullptr;
        message->setSource_sfi(sourceSfi);
        NmeaHandler* handler = m_registry.getHandler(m_talker, m_type);
        if (!handler) {
            m_failure = QStringLiteral("no handler for ") + m_talker + m_type;
            return nullptr;
        }
        handler->handleReceivedMessage(message.get());
        return handler;
    }

    QString failure() const { return m_failure; }

private:
    NmeaHandlerContainer m_registry;
    QString m_talker;
    QString m_type;
    QString m_failure;
};

// A feed for tests that check what is logged: every refused sentence is told,
// none held back by the log's throttle, for as long as the feed lives.
class UnthrottledSentenceFeed : public SentenceFeed
{
public:
    explicit UnthrottledSentenceFeed(const NmeaHandlerContainer::DataRootObjects& objects = {})
        : SentenceFeed((ThrottledLog::setIntervalOverride(0), objects))
    {
    }
    ~UnthrottledSentenceFeed() { ThrottledLog::setIntervalOverride(-1); }
    UnthrottledSentenceFeed(const UnthrottledSentenceFeed&) = delete;
    UnthrottledSentenceFeed& operator=(const UnthrottledSentenceFeed&) = delete;
};

// Reading and writing the fields of the navigation stores in tests.
namespace StoreAccess {

inline ValidatedProperty* field(const QObject* store, const char* name)
{
    return store->property(name).value<ValidatedProperty*>();
}

inline bool valid(const QObject* store, const char* name)
{
    return field(store, name)->isValid();
}

inline double number(const QObject* store, const char* name)
{
    ValidatedProperty* value = field(store, name);
    if (auto* real = qobject_cast<ValidatedFloatProperty*>(value))
        return real->getValue();
    return qobject_cast<ValidatedIntProperty*>(value)->getValue();
}

inline QString text(const QObject* store, const char* name)
{
    return qobject_cast<ValidatedStringProperty*>(field(store, name))->getValue();
}

inline void setNumber(const QObject* store, const char* name, double value)
{
    ValidatedProperty* target = field(store, name);
    if (auto* real = qobject_cast<ValidatedFloatProperty*>(target))
        real->setValue(value);
    else
        qobject_cast<ValidatedIntProperty*>(target)->setValue(static_cast<int>(value));
}

inline void setText(const QObject* store, const char* name, const QString& value)
{
    qobject_cast<ValidatedStringProperty*>(field(store, name))->setValue(value);
}

// Every field of every navigation store invalid, as after the program's
// start; the stores are shared by all test classes of the program.
inline void invalidateAll()
{
    NmeaData* data = NmeaData::instance();
    const QList<QObject*> stores = {data,
                                    data->getDateTimeObject(),
                                    data->getGsaObject(1),
                                    data->getGsaObject(2),
                                    data->getRmcObject(1),
                                    data->getRmcObject(2),
                                    data->getZdaObject(1),
                                    data->getZdaObject(2),
                                    data->getDtmObject(1),
                                    data->getDtmObject(2),
                                    data->getVeviDtpObject(1)};
    for (QObject* store : stores) {
        const QMetaObject* meta = store->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            if (auto* value = meta->property(i).read(store).value<ValidatedProperty*>()) {
                value->setValid(false);
                value->setIntegrityOk(true);
            }
        }
    }
}

} // namespace StoreAccess
