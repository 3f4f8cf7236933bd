/*
 * Registers XDR as a standard sentence and replaces the usual field parsing with a scan of the
 * comma-separated body in groups of four.
 */
#include "msgxdr.h"

#include "nmea/nmeabasefactory.h"

#include <QtMath>

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "XDR", &createT<MsgXdr>);
}

MsgXdr::MsgXdr(const QString& id)
    : NmeaMessage(id, QStringLiteral("XDR"))
{
    initializePropertiesOfObject(this);
}

int MsgXdr::deserializeParameters(const QString& body)
{
    // The raw body is stored as received, however many groups are accepted.
    m_body = body;
    const QStringList parts = body.split(QLatin1Char(','));
    // Steps four parts at a time and drops an incomplete tail; for example
    // "D,1.5,M,T1,C,20,C,T2,D" keeps only 1.5 m from T1, since the C group fails the type check
    // and the lone trailing D never forms a group.
    for (int i = 0; i + 3 < parts.size(); i += 4) {
        const QString& type = parts.at(i);
        const QString& valueText = parts.at(i + 1);
        const QString& unit = parts.at(i + 2);
        const QString& transducerId = parts.at(i + 3);
        bool ok = false;
        const float value = valueText.toFloat(&ok);
        // "nan" and "inf" convert but are no distance: skipped like any other bad value.
        if (type != QLatin1String("D") || valueText.isEmpty() || !ok || !qIsFinite(value) || value < 0.0f
            || unit != QLatin1String("M") || transducerId.isEmpty())
            continue;
        m_types.append(type);
        m_values.append(value);
        m_units.append(unit);
        m_transducer_ids.append(transducerId);
    }
    return NmeaNoError;
}
