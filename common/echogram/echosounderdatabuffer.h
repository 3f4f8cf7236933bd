#pragma once

#include <QAtomicInt>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class ESHistoryPoint;

// The echogram of one time range: W columns of H one-byte samples written
// circularly, with the history point and the depth of every column. The
// adding thread and the drawing threads share it under its mutex; a drawing
// thread that holds the lock long polls isNewDataAvailable() and gives way.
// The mutex is a standard one: a lock the thread sanitizer sees.
class EchosounderDataBuffer
{
public:
    EchosounderDataBuffer(int width, int height);
    ~EchosounderDataBuffer();
    EchosounderDataBuffer(const EchosounderDataBuffer&) = delete;
    EchosounderDataBuffer& operator=(const EchosounderDataBuffer&) = delete;

    void addColumnData(const unsigned char* column, QString info);

    void lockBuffer() { m_mutex.lock(); }
    void unlockBuffer() { m_mutex.unlock(); }
    bool tryLockBuffer() { return m_mutex.try_lock(); }
    bool isNewDataAvailable() const { return m_writerWaiting.loadAcquire() != 0; }

    bool getDataSegment(unsigned char*& start, int& count, float& range, int budget, int maxCount);
    void resetDataSegmentGetter() { m_segmentActive = false; }

    float getRange() const { return rangeOfSlot(newestSlot()); }
    unsigned char* getLastColumn() const { return m_lastColumn; }
    unsigned char* getColumn(int slot) { return m_samples.data() + std::size_t(slot) * std::size_t(m_height); }
    float getDepthAtIndex(int index) const;
    void lastThreeDepths(float& third, float& second, float& newest) const;
    float getLastDepth() const { return getDepthAtIndex(m_width); }
    const QList<float>& getDepthsList() const { return m_depths; }
    ESHistoryPoint* historyPoint(int slot) const { return m_points[std::size_t(slot)].get(); }

    int getCircularIndex(int a) const;

    int buffer_width() const { return m_width; }
    int buffer_height() const { return m_height; }
    int current_position() const { return m_position; }
    unsigned char* internal_data() { return m_samples.data(); }
    void setBuffer_width(int width) { m_width = width; }
    void setBuffer_heigth(int height) { m_height = height; }
    void setCurrent_position(int position) { m_position = position; }

private:
    int newestSlot() const { return m_width - 1 - m_position; }
    float rangeOfSlot(int slot) const;

    int m_width;
    int m_height;
    // Column-major, zeroed so that a slot never written shows as background.
    std::vector<unsigned char> m_samples;
    int m_position = 0;
    unsigned char* m_lastColumn;
    std::vector<std::unique_ptr<ESHistoryPoint>> m_points;
    QList<float> m_depths;
    std::mutex m_mutex;
    QAtomicInt m_writerWaiting;
    int m_segmentCursor = 0;
    int m_segmentEnd = 0;
    bool m_segmentActive = false;
};
