/*
 * Stores echogram columns in a fixed, column-major ring, with a history point and a depth for each
 * slot. addColumnData writes under the mutex and moves the newest slot one place left, wrapping at
 * 0. Readers lock the buffer and walk it with getDataSegment, and incoming columns are dropped
 * while a walk is active. Before blocking, the writer raises m_writerWaiting so a reader can see
 * it and let go.
 */
#include "echosounderdatabuffer.h"

#include "logging/eshistorypoint.h"

#include <cstring>

namespace {
// Depth of a slot that was never written, kept apart from kNoDepth, which marks a written column
// without a valid depth.
const float kNeverWritten = -1000.0f;
const float kNoDepth = -100.0f;
}

EchosounderDataBuffer::EchosounderDataBuffer(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_samples(std::size_t(width) * std::size_t(height), 0)
    , m_lastColumn(m_samples.data() + std::size_t(width - 1) * std::size_t(height))
{
    m_points.reserve(std::size_t(width));
    // One history point per slot, reused and refilled on every write.
    for (int slot = 0; slot < width; ++slot)
        m_points.emplace_back(new ESHistoryPoint(nullptr));
    m_depths.reserve(width);
    for (int slot = 0; slot < width; ++slot)
        m_depths.append(kNeverWritten);
}

EchosounderDataBuffer::~EchosounderDataBuffer() = default;

int EchosounderDataBuffer::getCircularIndex(int a) const
{
    // C++ % keeps the sign of a, so negative results are shifted up: with width 600, an a of -1
    // gives 599.
    const int r = a % m_width;
    return r < 0 ? r + m_width : r;
}

float EchosounderDataBuffer::rangeOfSlot(int slot) const
{
    return float(m_points[std::size_t(slot)]->generalData()->getBufferRange());
}

void EchosounderDataBuffer::addColumnData(const unsigned char* column, QString info)
{
    // Raised before waiting for the lock, so a reader holding it sees isNewDataAvailable() and
    // gives way; lowered once the lock is held.
    m_writerWaiting.storeRelease(1);
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_writerWaiting.storeRelease(0);
    // A reader walking the columns holds positions into them.
    if (m_segmentActive)
        return;
    // Slots fill from right to left: with width 600, position 1 writes slot 598, position 599
    // writes slot 0, and position 0 writes slot 599 again.
    m_position = getCircularIndex(m_position + 1);
    const int slot = newestSlot();
    m_lastColumn = getColumn(slot);
    std::memcpy(m_lastColumn, column, std::size_t(m_height));

    info.remove(QStringLiteral(",Set_Mark"));
    ESHistoryPoint* point = m_points[std::size_t(slot)].get();
    point->deserializePropertiesFromCommunication(info);
    GeneralHistoryDataPoint* data = point->generalData();
    m_depths[slot] = data->propertyIsValid(QStringLiteral("DepthBlwTransducer")) ? float(data->getDepthBlwTransducer())
                                                                                  : kNoDepth;
}

float EchosounderDataBuffer::getDepthAtIndex(int index) const
{
    // Index width is the newest slot and width - 1 the one before it. Index 1 is the slot written
    // next, which is the oldest. For example, with width 600 and position 5, index 600 maps to
    // slot 594 and index 1 to slot 593.
    return m_depths.at(m_width - 1 - getCircularIndex(index + m_position));
}

void EchosounderDataBuffer::lastThreeDepths(float& third, float& second, float& newest) const
{
    third = getDepthAtIndex(m_width - 2);
    second = getDepthAtIndex(m_width - 1);
    newest = getDepthAtIndex(m_width);
}

bool EchosounderDataBuffer::getDataSegment(unsigned char*& start, int& count, float& range, int budget, int maxCount)
{
    if (!m_segmentActive) {
        // A new walk starts at the newest slot. A budget equal to the width puts the end back on
        // the start, so every slot is visited once.
        m_segmentCursor = newestSlot();
        m_segmentEnd = getCircularIndex(m_segmentCursor + budget);
        m_segmentActive = true;
    }
    start = getColumn(m_segmentCursor);
    range = rangeOfSlot(m_segmentCursor);
    count = 1;
    for (;;) {
        m_segmentCursor = getCircularIndex(m_segmentCursor + 1);
        // A run ends where the range changes, at slot 0 (where the ring wraps, which keeps its
        // bytes contiguous), or at the end of the walk.
        if (rangeOfSlot(m_segmentCursor) != range || m_segmentCursor == 0 || m_segmentCursor == m_segmentEnd)
            break;
        if (budget > 0 && count >= maxCount)
            break;
        ++count;
    }
    // Once the walk reaches its end it resets itself. Until then the cursor persists between calls
    // unless resetDataSegmentGetter() is called.
    if (m_segmentCursor == m_segmentEnd) {
        m_segmentActive = false;
        return false;
    }
    return true;
}
