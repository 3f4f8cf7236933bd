#pragma once

#include <QDataStream>
#include <limits>

// The value a history record holds for a missing or invalid measurement: the
// most negative finite single-precision value.
constexpr float kHistoryInvalidValue = -std::numeric_limits<float>::max();

// The depths of one history point, metres.
struct HistoryDepthData
{
    float belowTransducer = kHistoryInvalidValue;
    float belowKeel = kHistoryInvalidValue;
    float belowSurface = kHistoryInvalidValue;
    float logDepth = kHistoryInvalidValue;
};

QDataStream& operator<<(QDataStream& stream, const HistoryDepthData& data);
QDataStream& operator>>(QDataStream& stream, HistoryDepthData& data);
