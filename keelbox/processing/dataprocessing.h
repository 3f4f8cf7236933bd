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

    // Helpers of an earlier bottom search, kept with the filters. The
    // byte-buffer helpers read bytes as signed 8-bit values.
    int getMaxDiff(const QVector<unsigned short>& samples, int start);
    int getMaxDiff_1(std::vector<unsigned short> samples);
    int getMaxDiff(char* buffer, int length);
    int getBackwardsMaxDiff(const std::vector<unsigned short>& samples, int index, int window);
    int getBottomWindowStartIndex(const std::vector<unsigned short>& samples, int start, int width);
    void getSegmentsArray(char* buffer, int segments, int segmentLength, int* sums);
    int getTopSegment(int* values, int count);
    int getTopInsideSegment(char* buffer, int length);
    void getMaxMinInsideSegment(char* buffer, int length, int* minIndex, int* maxIndex);
    int getIncreasingStart(char* buffer, int offset, int width);
    int getBottomStartIndex(char* buffer, int segment, int segmentLength);
    int bottomDetection(const QVector<unsigned short>& samples, double resolution, int start);
    int bottomDetection(char* buffer, int length, double resolution);
    void detectWindowsInData(const std::vector<unsigned short>& samples, int start, int width);
    int getBestFittingIndex(int index);
    int getBottomIndex(const std::vector<unsigned short>& samples);
};
