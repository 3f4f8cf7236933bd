/*
 * Builds history points and streams them. The time is written in UTC next to the offset it was
 * taken with; the drawing time and the signal properties are neither written nor read.
 */
#include "basichistorypoint.h"

BasicHistoryPoint::BasicHistoryPoint()
    : BasicHistoryPoint(QDateTime(), 0, HistoryDepthData(), HistoryMarkData(), HistoryPositionData(),
                        HistorySpeedData(), HistorySignalPropertiesData())
{
}

BasicHistoryPoint::BasicHistoryPoint(const QDateTime& dateTime_, int gap_, const HistoryDepthData& depth_,
                                     const HistoryMarkData& mark_, const HistoryPositionData& position_,
                                     const HistorySpeedData& speed_,
                                     const HistorySignalPropertiesData& signalProperties_)
    : dateTime(dateTime_)
    , utcOffset(dateTime_.isValid() ? dateTime_.offsetFromUtc() : 0)
    , gap(gap_)
    , depth(depth_)
    , mark(mark_.text)
    , position(position_)
    , speed(speed_)
    , signalProperties(signalProperties_)
{
}

QDataStream& operator<<(QDataStream& stream, const BasicHistoryPoint& point)
{
    // The fields must stay in the same order as in operator>> below, or every later field is read
    // into the wrong member.
    return stream << point.dateTime.toUTC() << point.utcOffset << point.gap << point.depth << point.mark
                  << point.position << point.speed;
}

QDataStream& operator>>(QDataStream& stream, BasicHistoryPoint& point)
{
    QDateTime dateTime;
    stream >> dateTime;
    // The time is always held as UTC after reading; the local time can be rebuilt from utcOffset.
    point.dateTime = dateTime.toUTC();
    return stream >> point.utcOffset >> point.gap >> point.depth >> point.mark >> point.position >> point.speed;
}
