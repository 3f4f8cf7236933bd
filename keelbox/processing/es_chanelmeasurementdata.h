/*
 * Declares the per-channel record: byte buffers and text fields passed through accessors, scalar
 * figures of the latest ping, and two sample vectors. The complete vector holds 32-bit samples
 * that the noise and cut functions clear in place, while the filtered vector holds 16-bit samples
 * that getFilteredMeasurementData hands out as bytes. The scalars stay zero until set, and both
 * stamps read -/- until then.
 */
#pragma once

#include "settings/depthvalues.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The data sender's record of one transducer channel: the processed echo,
// noise and bottom figures and the depths of the channel's latest ping.
class Es_chanelMeasurementData
{
public:
    Es_chanelMeasurementData();

    // Buffers come back by const reference and texts as copies; each setter replaces its field
    // whole.
    const QByteArray& getCompleteBinaryMeasurement() const { return m_completeBinaryMeasurement; }
    void setCompleteBinaryMeasurement(const QByteArray& data) { m_completeBinaryMeasurement = data; }
    const QByteArray& getReducedMeasurementData() const { return m_reducedMeasurementData; }
    void setReducedMeasurementData(const QByteArray& data) { m_reducedMeasurementData = data; }
    const QByteArray& getBlankData() const { return m_blankData; }
    void setBlankData(const QByteArray& data) { m_blankData = data; }
    QString getBufferData() const { return m_bufferData; }
    void setBufferData(const QString& text) { m_bufferData = text; }
    QString getAdditionalInfoInMark() const { return m_additionalInfoInMark; }
    void setAdditionalInfoInMark(const QString& text) { m_additionalInfoInMark = text; }
    QString receivedTimeStamp() const { return m_receivedTimeStamp; }
    void setReceivedTimeStamp(const QString& stamp) { m_receivedTimeStamp = stamp; }
    QString receivedDateStamp() const { return m_receivedDateStamp; }
    void setReceivedDateStamp(const QString& stamp) { m_receivedDateStamp = stamp; }
    // The depth the complete vector spans; substractNoise maps its 25, 50 and 100 limits onto
    // sample positions with it.
    float range() const { return m_range; }
    void setRange(float range) { m_range = range; }
    int measurementChannel() const { return m_measurementChannel; }
    void setMeasurementChannel(int channel) { m_measurementChannel = channel; }
    int transducerId() const { return m_transducerId; }
    void setTransducerId(int id) { m_transducerId = id; }
    // Returns a copy, so a change needs setDepthValues.
    DepthValues depthValues() const { return m_depthValues; }
    void setDepthValues(const DepthValues& values) { m_depthValues = values; }
    int calculatedNoiseLevel() const { return m_calculatedNoiseLevel; }
    int testNoiseLevel() const { return m_testNoiseLevel; }
    // Sets the calculated and the test noise level together.
    void setNoiseLevels(int calculated, int test);
    int signalOffset() const { return m_signalOffset; }
    void setSignalOffset(int offset) { m_signalOffset = offset; }
    float minSnr() const { return m_minSnr; }
    void setMinSnr(float snr) { m_minSnr = snr; }
    float bestSnr() const { return m_bestSnr; }
    void setBestSnr(float snr) { m_bestSnr = snr; }
    float bestRms() const { return m_bestRms; }
    void setBestRms(float rms) { m_bestRms = rms; }
    int bestIndex() const { return m_bestIndex; }
    void setBestIndex(int index) { m_bestIndex = index; }
    float snrPowerCorrection() const { return m_snrPowerCorrection; }
    void setSnrPowerCorrection(float correction) { m_snrPowerCorrection = correction; }
    float noiseRms() const { return m_noiseRms; }
    void setNoiseRms(float rms) { m_noiseRms = rms; }
    int calculatedStartingIndex() const { return m_calculatedStartingIndex; }
    void setCalculatedStartingIndex(int index) { m_calculatedStartingIndex = index; }
    int bottomIndex() const { return m_bottomIndex; }
    void setBottomIndex(int index) { m_bottomIndex = index; }
    int bottomDetectionWindowWidth() const { return m_bottomDetectionWindowWidth; }
    void setBottomDetectionWindowWidth(int width) { m_bottomDetectionWindowWidth = width; }

    // Both getters return the same mutable vector; writes through them are what substractNoise and
    // the cut functions act on.
    std::vector<unsigned int>& getCompleteMeasurementVector() { return m_completeMeasurementVector; }
    std::vector<unsigned int>& getCompleteMeasurementVectorRef() { return m_completeMeasurementVector; }
    void setCompleteMeasurementVector(const std::vector<unsigned int>& samples);

    // Halves each sample and gives those above 131067 the value 65534; the unsigned short
    // overloads store the samples as given, the last one by moving them.
    void setFilteredMeasurementVector(const std::vector<unsigned int>& samples);
    void setFilteredMeasurementVector(const std::vector<unsigned short>& samples);
    void setFilteredMeasurementVector(std::vector<unsigned short>&& samples);
    const std::vector<unsigned short>& filteredMeasurementVector() const { return m_filteredMeasurementVector; }
    // A byte view of the filtered vector, usable only until that vector changes.
    QByteArray getFilteredMeasurementData() const;

    // Zeroes every complete-vector sample under level.
    void substractNoise(unsigned int level);
    // Applies level25m, level50m and level100m up to 25, 50 and 100 range units and deepLevel
    // beyond, each zone only when the range is large enough.
    void substractNoise(unsigned int deepLevel, unsigned int level25m, unsigned int level50m,
                        unsigned int level100m);
    // Reads m_calculatedStartingIndex, so setCalculatedStartingIndex belongs before it.
    void cutOutSignal_InFrontOf_CalculatedStartingIndex();
    void cutOffSamplesAboveIndex(int index);

private:
    // Zeroes samples under level in [from, to), with to clamped to the vector size.
    void clearBelow(std::size_t from, std::size_t to, unsigned int level);

    QByteArray m_completeBinaryMeasurement;
    QByteArray m_reducedMeasurementData;
    QByteArray m_blankData;
    // Empty until setFilteredMeasurementVector fills it.
    std::vector<unsigned short> m_filteredMeasurementVector;
    std::vector<unsigned int> m_completeMeasurementVector;
    QString m_bufferData;
    QString m_additionalInfoInMark;
    QString m_receivedTimeStamp;
    QString m_receivedDateStamp;
    // Members the data sender or the first ping sets are zero before that.
    float m_range = 0.0f;
    int m_measurementChannel = 0;
    int m_transducerId = 0;
    DepthValues m_depthValues;
    int m_calculatedNoiseLevel = 0;
    int m_testNoiseLevel = 0;
    int m_signalOffset = 0;
    float m_minSnr = 0.0f;
    float m_bestSnr = 0.0f;
    float m_bestRms = 0.0f;
    int m_bestIndex = 0;
    float m_snrPowerCorrection = 0.0f;
    float m_noiseRms = 0.0f;
    // Samples in front of this index are zeroed by cutOutSignal_InFrontOf_CalculatedStartingIndex.
    int m_calculatedStartingIndex = 0;
    int m_bottomIndex = 0;
    int m_bottomDetectionWindowWidth = 0;
};
