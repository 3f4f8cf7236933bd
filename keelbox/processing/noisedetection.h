#pragma once

#include <QObject>
#include <QVector>

#include <vector>

class ESDiagnosticsSetup;

// Estimates the noise floor of a ping and provides the RMS and SNR
// arithmetic of bottom detection.
class NoiseDetection : public QObject
{
    Q_OBJECT
public:
    explicit NoiseDetection(QObject* parent = nullptr);

    unsigned int calculateNoiseLevel(const std::vector<unsigned int>& samples);
    unsigned int calculateNoiseUsingMinOfMaximums(const std::vector<unsigned int>& samples);
    unsigned int calculateNoiseUsingMinPercentage(const std::vector<unsigned int>& samples);
    void calculateGroupMaximums(const std::vector<unsigned int>& samples);
    int fitGroupsIntoIntensityLevels();
    void calculateGroupAverages(const std::vector<unsigned short>& samples);
    const QVector<int>& groupValues() const { return m_groupValues; }

    static float calculateSignalRMS(int first, int count, const std::vector<unsigned int>& samples);
    static float calculateSNR(float signal, float noise);
    static float calculateSNR(float noise, int first, int count, const std::vector<unsigned int>& samples);
    static float calculateNoiseRMS(int threshold, int count, int start, const std::vector<unsigned int>& samples);

    // The level times the multiplying factor, held within `ceiling` (16 bits
    // unless the samples were amplified beyond them): a product beyond it
    // saturates instead of wrapping to a small level.
    static unsigned int scaledNoiseLevel(unsigned int level, double factor, unsigned int ceiling = 0xFFFFu);

private:
    void loadTuningValues();

    ESDiagnosticsSetup* m_settings = nullptr;
    int m_sampleCount = 2500;
    int m_groupWidth = 1;
    int m_numberOfLevels = 2000;
    float m_minPercentage = 0.3f;
    int m_maxNoiseLevel = 1000;
    int m_minGroupCount = 750;
    QVector<int> m_groupValues;
    QVector<int> m_levelCounts;
    std::vector<unsigned int> m_forward;
    std::vector<unsigned int> m_backward;
};
