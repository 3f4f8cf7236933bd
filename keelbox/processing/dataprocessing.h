#pragma once

#include <QVector>

#include <vector>

// Filters over echo sample vectors. The per-ping chain uses the scalar
// Kalman filter; the others are kept for comparison and diagnosis.
class DataProcessing
{
public:
    DataProcessing() = default;
    virtual ~DataProcessing() = default;

    std::vector<unsigned int> kalmanFilter_1(const std::vector<unsigned int>& samples, unsigned int start);
    QVector<unsigned short> kalmanFilter(const QVector<unsigned short>& samples);
    void kalmanFilter(char* source, int length, char* destination);
    std::vector<unsigned int> movAvgFilter(const std::vector<unsigned int>& samples);
    std::vector<unsigned int> filter_Savitzky_Golay(const std::vector<unsigned int>& samples);
};
