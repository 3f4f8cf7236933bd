#include "nmeamultiobjecthandler.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"

#include <memory>

NmeaMultiObjectHandler::NmeaMultiObjectHandler(QList<QObject*> objects, const QString& mnemonic, bool periodic,
                                               QObject* parent, bool proprietary, bool forwardToAndFromCu)
    : NmeaHandler(objects.value(0, nullptr), mnemonic, periodic, parent, proprietary, forwardToAndFromCu, false)
    , m_objects(objects)
{
}

QList<QString> NmeaMultiObjectHandler::getMessageStringsList()
{
    QList<QString> sentences;
    // One sentence object serves every object: a field that an object does
    // not provide keeps the value of the object before.
    std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(m_mnemonic_code, m_type));
    if (!message)
        return sentences;
    for (QObject* object : m_objects) {
        setObject(object);
        setOutput_object(object);
        prepareMessageForSending(message.get());
        sentences.append(message->getCompleteMessage());
    }
    return sentences;
}
