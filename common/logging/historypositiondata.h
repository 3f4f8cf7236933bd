#pragma once

#include "logging/historydepthdata.h"

// Where the ship was and how it turned: signed degrees, heading, rate of turn.
struct HistoryPositionData
{
    float latitude = kHistoryInvalidValue;
    float longitude = kHistoryInvalidValue;
    float heading = kHistoryInvalidValue;
    float rateOfTurn = kHistoryInvalidValue;
};

QDataStream& operator<<(QDataStream& stream, const HistoryPositionData& data);
QDataStream& operator>>(QDataStream& stream, HistoryPositionData& data);
