/*
 * Keeps one process-wide navigation store that instance() creates on first call and never frees.
 * Construction registers the field pointer types with Qt's meta-type system, hands itself to
 * StoreFields::build, then creates the time record and one GSA, RMC, ZDA and DTM record per
 * channel. The position getters turn stored ddmm.mmmm values into signed decimal degrees.
 */
#include "nmeadata.h"

#include "nmea/dtmdata.h"
#include "nmea/gsadata.h"
#include "nmea/rmcdata.h"
#include "nmea/storefields.h"
#include "nmea/vevidatdata.h"
#include "nmea/vevidptdata.h"
#include "nmea/zdadata.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "system/systeminformation.h"

#include <QMetaType>

#include <cmath>

namespace {

// ddmm.mmmm (or dddmm.mmmm) to degrees, in single precision.
float signedDegrees(ValidatedProperty* value, ValidatedProperty* hemisphere, const char* positive)
{
    // The casts assume the float and string field types the store declares. Example: 5130.5 gives
    // whole 51, then 51 + 30.5 / 60 = 51.508; with hemisphere "S" the result is -51.508.
    const float v = static_cast<float>(static_cast<ValidatedFloatProperty*>(value)->getValue());
    const float whole = std::trunc(v / 100.0f);
    const float degrees = whole + (v - 100.0f * whole) / 60.0f;
    const bool isPositive = static_cast<ValidatedStringProperty*>(hemisphere)->getValue() == QLatin1String(positive);
    return isPositive ? degrees : -degrees;
}

} // namespace

NmeaData* NmeaData::instance()
{
    // Never deleted; C++ runs this initialisation once, even when callers race on the first call.
    static NmeaData* store = new NmeaData;
    return store;
}

void NmeaData::registerClassesAsMetaTypes()
{
    qRegisterMetaType<ValidatedProperty*>("ValidatedProperty *");
    qRegisterMetaType<ValidatedIntProperty*>("ValidatedIntProperty *");
    qRegisterMetaType<ValidatedFloatProperty*>("ValidatedFloatProperty *");
    qRegisterMetaType<ValidatedStringProperty*>("ValidatedStringProperty *");
}

NmeaData::NmeaData(QObject* parent)
    : QObject(parent)
{
    registerClassesAsMetaTypes();
    StoreFields::build(this);
    // Parented to the store, unlike the channel arrays below, so Qt deletes it and the destructor
    // leaves it alone.
    m_date_time = new ZdaData(this);
    for (GsaData*& gsa : m_gsa)
        gsa = new GsaData;
    for (RmcData*& rmc : m_rmc)
        rmc = new RmcData;
    for (ZdaData*& zda : m_zda)
        zda = new ZdaData;
    for (DtmData*& dtm : m_dtm)
        dtm = new DtmData;
    m_vevi_dpt = new VeviDptData(this);
    // The speed-log data record belongs to the speed-log products only.
    if (SystemInformation::instance().productType() != QLatin1String("TKA100"))
        m_vevi_dat = new VeviDatData(this);
}

NmeaData::~NmeaData()
{
    // The per-channel records have no parent; they live as long as the store.
    for (int i = 0; i < 2; ++i) {
        delete m_gsa[i];
        delete m_rmc[i];
        delete m_zda[i];
        delete m_dtm[i];
    }
}

int NmeaData::channelOfSource(const QString& source_channel)
{
    // Exact, case-sensitive comparison: "serial_1", "Serial_2" or an empty name all give 2.
    return source_channel == QLatin1String("Serial_1") ? 1 : 2;
}

GsaData* NmeaData::getGsaObject(int channel) const
{
    // Channel 0, 3 or any other value reads slot 1, so the index stays inside the two-slot array.
    return m_gsa[channel == 1 ? 0 : 1];
}

RmcData* NmeaData::getRmcObject(int channel) const
{
    return m_rmc[channel == 1 ? 0 : 1];
}

ZdaData* NmeaData::getZdaObject(int channel) const
{
    return m_zda[channel == 1 ? 0 : 1];
}

DtmData* NmeaData::getDtmObject(int channel) const
{
    return m_dtm[channel == 1 ? 0 : 1];
}

VeviDptData* NmeaData::getVeviDtpObject(int) const
{
    return m_vevi_dpt;
}

float NmeaData::getLatitudeDegreesSigned() const
{
    return signedDegrees(m_Latitude, m_NorthOrSouth, "N");
}

float NmeaData::getLongitudeDegreesSigned() const
{
    return signedDegrees(m_Longitude, m_EastOrWest, "E");
}
