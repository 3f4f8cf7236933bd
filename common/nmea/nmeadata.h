#pragma once

#include "nmea/nmeafield.h"

#include <QObject>
#include <QString>

class ZdaData;
class GsaData;
class RmcData;
class DtmData;
class VeviDptData;
class VeviDatData;

// The store of received navigation data: one record of every navigation
// value the system uses, plus per-channel records of the sentences whose
// source port matters. Handlers copy received fields in by name; values
// expire when the sensor goes quiet.
class NmeaData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(UtcOfPosition, "type=float validityLimit=15")
    NMEA_FIELD(Latitude, "type=float")
    NMEA_FIELD(NorthOrSouth, "type=string")
    NMEA_FIELD(Longitude, "type=float")
    NMEA_FIELD(EastOrWest, "type=string")
    NMEA_FIELD(SpeedOverGroundKnots, "type=float")
    NMEA_FIELD(SpeedOverGroundKmPerH, "type=float")
    NMEA_FIELD(CourseOverGroundTrue, "type=float")
    NMEA_FIELD(CourseOverGroundMagnetic, "type=float")
    NMEA_FIELD(THS_HeadingTrue, "type=float")
    NMEA_FIELD(THS_ModeIndicator, "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(HDT_HeadingTrueString, "type=string validator=T{1,1} fixedLength=1")
    NMEA_FIELD(HDT_HeadingTrue, "type=float")
    NMEA_FIELD(LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(TransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusSternWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(VBWX_Qv7LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(VBWX_Qv7StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(LongitudinalGroundSpeed, "type=float")
    NMEA_FIELD(TransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusSternGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(IIVBW_TransverseGroundSpeed, "type=float")
    NMEA_FIELD(DepthBlwTransducerFeet, "type=float")
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(DepthBlwTransducerFathoms, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float")
    NMEA_FIELD(DepthBlwSurfaceFeet, "type=float")
    NMEA_FIELD(DepthBlwSurfaceMeters, "type=float")
    NMEA_FIELD(DepthBlwSurfaceFathoms, "type=float")
    NMEA_FIELD(DepthBlwKeelFeet, "type=float")
    NMEA_FIELD(DepthBlwKeelMeters, "type=float")
    NMEA_FIELD(DepthBlwKeelFathoms, "type=float")
    NMEA_FIELD(DepthBlwTransducerMetersFromLOG, "type=float")
    NMEA_FIELD(MTW_WaterTemperature, "type=float")
    NMEA_FIELD(MTWF_WaterTemperature, "type=float")
    NMEA_FIELD(ROT, "type=float")
    NMEA_FIELD(VLW_TotalCumulativeWaterDistance, "type=float")
    NMEA_FIELD(VLW_TotalCumulativeWaterDistanceString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(VLW_WaterDistanceSinceReset, "type=float")
    NMEA_FIELD(VLW_WaterDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(VLW_TotalCumulativeGroundDistance, "type=float")
    NMEA_FIELD(VLW_TotalCumulativeGroundDistanceString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(VLW_GroundDistanceSinceReset, "type=float")
    NMEA_FIELD(VLW_GroundDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(GSA_PDOP, "type=float")
    NMEA_FIELD(GSA_HDOP, "type=float")
    NMEA_FIELD(GSA_VDOP, "type=float")
    NMEA_FIELD(GST_RMS, "type=float")
    NMEA_FIELD(NumberOfSatellitesInUse, "type=int validator=0;30")
    NMEA_FIELD(HorizontalDilutionOfPrecision, "type=float")
public:
    // Created without parent on first use; lives until the program ends.
    static NmeaData* instance();

    explicit NmeaData(QObject* parent = nullptr);
    ~NmeaData() override;

    // The channel of a received sentence: 1 for the port named "Serial_1",
    // 2 for every other port.
    static int channelOfSource(const QString& source_channel);

    // The last ZDA from any port.
    ZdaData* getDateTimeObject() const { return m_date_time; }
    // Channel 1 gives the first record, every other value the second.
    GsaData* getGsaObject(int channel) const;
    RmcData* getRmcObject(int channel) const;
    ZdaData* getZdaObject(int channel) const;
    DtmData* getDtmObject(int channel) const;
    // One record serves every channel; the argument is ignored.
    VeviDptData* getVeviDtpObject(int channel = 1) const;
    // Null in the echo sounder.
    VeviDatData* getVeviDatObject() const { return m_vevi_dat; }

    // Degrees from ddmm.mmmm (dddmm.mmmm), valid or not; negative unless the
    // hemisphere is exactly "N" ("E").
    float getLatitudeDegreesSigned() const;
    float getLongitudeDegreesSigned() const;

    static void registerClassesAsMetaTypes();

signals:
    void vtgReceived(bool is_valid);
    void rotReceived(bool is_valid);
    void thsReceived(bool is_valid);
    void ggaReceived();
    void dtmReceived(bool is_valid);
    void rmcReceived(bool is_valid);
    void vbwReceived(bool is_valid);
    void vbwfReceived(bool is_valid);
    void mtwfReceived(bool is_valid);
    void tripSetSignal(float trip);
    void totalSetSignal(float total);

private:
    ZdaData* m_date_time = nullptr;
    GsaData* m_gsa[2] = {nullptr, nullptr};
    RmcData* m_rmc[2] = {nullptr, nullptr};
    ZdaData* m_zda[2] = {nullptr, nullptr};
    DtmData* m_dtm[2] = {nullptr, nullptr};
    VeviDptData* m_vevi_dpt = nullptr;
    VeviDatData* m_vevi_dat = nullptr;
};
