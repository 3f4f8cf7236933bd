#pragma once

#include "logging/historydepthdata.h"

// Speeds of one history point: over ground from the position receiver and
// from the speed log, and through the water from the speed log.
struct HistorySpeedData
{
    float gps = kHistoryInvalidValue;
    float sogLog = kHistoryInvalidValue;
    float stwLog = kHistoryInvalidValue;
};

QDataStream& operator<<(QDataStream& stream, const HistorySpeedData& data);
QDataStream& operator>>(QDataStream& stream, HistorySpeedData& data);
