#pragma once

#include <QList>
#include <QString>

namespace SnrCalibrationNamespace {

// Result of one data set; the numbers are the positions in the result
// character list "G", "D", "P", "U", "N".
enum enum_SnrCalibrationResultStatus : int {
    ResultGood = 0,
    ResultDecent = 1,
    ResultInconsistent = 2,
    ResultUnusable = 3,
    ResultNotMeasured = 4
};

// The best SNR and depth of the good pings of one channel at one frequency
// during a calibration, and the minimum SNR suggested from them.
class CalibrationData
{
public:
    CalibrationData() { clearData(); }

    void clearData();
    // Kept in ascending SNR order; an equal value goes in front of the
    // equal ones already held.
    void addMeasurement(float snr, float depth);
    void invalidateData();
    bool isDataReady() const;
    int progressPercentage() const;
    void calculateResults();

    float getSuggestedSnr() const { return m_suggestedSnr; }
    int getStatus() const { return m_status; }
    QString getComment() const { return m_comment; }
    const QList<float>& snrValues() const { return m_snrValues; }
    const QList<float>& depths() const { return m_depths; }

private:
    void setResult(int status, const QString& comment);

    QList<float> m_snrValues;
    QList<float> m_depths;
    int m_requiredCount = 60;
    float m_suggestedSnr = 0.0f;
    int m_status = ResultNotMeasured;
    QString m_comment;
};

} // namespace SnrCalibrationNamespace
