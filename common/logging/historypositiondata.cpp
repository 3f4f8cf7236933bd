/*
 * Streams the four position floats in one fixed order (latitude, longitude, heading, rate of
 * turn), which reading must match.
 */
#include "historypositiondata.h"

QDataStream& operator<<(QDataStream& stream, const HistoryPositionData& data)
{
    return stream << data.latitude << data.longitude << data.heading << data.rateOfTurn;
}

QDataStream& operator>>(QDataStream& stream, HistoryPositionData& data)
{
    return stream >> data.latitude >> data.longitude >> data.heading >> data.rateOfTurn;
}
