/*
 * Keeps the two creator tables as heap objects behind function-local statics. Registration writes
 * into the table its enum names, and creation reads the proprietary table only when the id equals
 * the proprietary talker exactly, otherwise the standard one, returning null for an unknown type.
 */
#include "nmeabasefactory.h"

#include "nmea/nmeamessage.h"

NmeaBaseFactory::CreatorHash* NmeaBaseFactory::getHashStandard()
{
    static CreatorHash* table = new CreatorHash;
    return table;
}

NmeaBaseFactory::CreatorHash* NmeaBaseFactory::getHashProprietary()
{
    static CreatorHash* table = new CreatorHash;
    return table;
}

NmeaMessage* NmeaBaseFactory::createInstance(const QString& id, const QString& type)
{
    const CreatorHash* table =
        id == QLatin1String(NmeaMessage::ProprietaryTalker) ? getHashProprietary() : getHashStandard();
    const Creator creator = table->value(type, nullptr);
    return creator ? creator(id) : nullptr;
}

NmeaBaseFactory::Registration::Registration(Table table, const char* key, Creator creator)
{
    CreatorHash* hash = table == Proprietary ? getHashProprietary() : getHashStandard();
    hash->insert(QString::fromLatin1(key), creator);
}
