#include "msggga.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/receivedposition.h"

namespace {

const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GGA", &createT<MsgGga>);

// Many receivers write the satellite count with one digit. It is taken, and
// kept (so sent again) with the two digits of the standard.
QString withTwoDigitCount(const QString& body)
{
    constexpr int countField = 6;
    int start = 0;
    for (int i = 0; i < countField; ++i) {
        start = body.indexOf(QLatin1Char(','), start) + 1;
        if (start == 0)
            return body;
    }
    const int end = body.indexOf(QLatin1Char(','), start);
    const bool oneDigit = (end < 0 ? body.size() : end) == start + 1 && body.at(start) >= QLatin1Char('0')
                          && body.at(start) <= QLatin1Char('9');
    return oneDigit ? QString(body).insert(start, QLatin1Char('0')) : body;
}

} // namespace

MsgGga::MsgGga(const QString& id)
    : NmeaMessage(id, QStringLiteral("GGA"))
{
    initializePropertiesOfObject(this);
}

int MsgGga::deserializeParameters(const QString& body)
{
    const int result = NmeaMessage::deserializeParameters(withTwoDigitCount(body));
    return result == NmeaNoError ? ReceivedPosition::finishParsing(this, &m_body, 1) : result;
}
