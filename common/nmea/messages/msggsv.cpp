/*
 * Registers GSV with the standard factory and turns a received body into flat satellite records.
 * messageSatelliteCount counts satellite blocks from the comma-separated parts of the raw body.
 * getIntList uses that count to mark the identifiers of later blocks invalid, then gives five
 * integers for each block whose identifier is still valid.
 */
#include "msggsv.h"

#include "nmea/nmeabasefactory.h"
#include "settings/validatedintproperty.h"

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Standard, "GSV", &createT<MsgGsv>);
}

MsgGsv::MsgGsv(const QString& id)
    : NmeaMessage(id, QStringLiteral("GSV"))
{
    initializePropertiesOfObject(this);
}

// For example, "2,1,08,01,40,083,46,02,17,308,41" has 11 parts, so (11 - 3) / 4 = 2; with a signal
// ID, 12 parts still give 2; an empty body gives 0.
int MsgGsv::messageSatelliteCount() const
{
    // Three leading fields, four per satellite, and the signal ID of NMEA 4.10
    // when present: both layouts give the right count.
    return (m_body.split(QLatin1Char(',')).size() - 3) / 4;
}

QList<int> MsgGsv::getIntList()
{
    ValidatedProperty* const blocks[4][4] = {
        {m_GSV_SatelliteID_1, m_GSV_Elevation_1, m_GSV_Azimuth_1, m_GSV_SNR_1},
        {m_GSV_SatelliteID_2, m_GSV_Elevation_2, m_GSV_Azimuth_2, m_GSV_SNR_2},
        {m_GSV_SatelliteID_3, m_GSV_Elevation_3, m_GSV_Azimuth_3, m_GSV_SNR_3},
        {m_GSV_SatelliteID_4, m_GSV_Elevation_4, m_GSV_Azimuth_4, m_GSV_SNR_4},
    };
    const int present = messageSatelliteCount();
    for (int block = qMax(present, 0); block < 4; ++block) {
        if (blocks[block][0])
            blocks[block][0]->setValid(false);
    }

    auto valueOf = [](const ValidatedProperty* field) {
        const auto* typed = qobject_cast<const ValidatedIntProperty*>(field);
        // A field that is not an integer property counts as 0.
        return typed ? typed->getValue() : 0;
    };
    QList<int> values;
    for (const auto& block : blocks) {
        if (!block[0] || !block[0]->isValid())
            continue;
        values << valueOf(block[0]) << valueOf(block[1]) << valueOf(block[2]) << valueOf(block[3])
               << valueOf(m_GSV_SignalID);
    }
    return values;
}
