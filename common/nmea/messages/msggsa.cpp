/*
 * Registers GSA with the standard factory; a new sentence that has no valid system ID has the last
 * character of its built body cut.
 */
#include "msggsa.h"

#include "nmea/nmeabasefactory.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GSA", &createT<MsgGsa>);
}

MsgGsa::MsgGsa(const QString& id)
    : NmeaMessage(id, QStringLiteral("GSA"))
{
    initializePropertiesOfObject(this);
}

QString MsgGsa::serializeParameters() const
{
    const QString body = NmeaMessage::serializeParameters();
    if (!m_body.isEmpty() || getGSA_SystemID()->isValid())
        return body;
    return body.left(body.size() - 1);
}
