/*
 * Writes and reads the three speeds in one fixed order, gps, sogLog, stwLog, which both operators
 * must keep alike.
 */
#include "historyspeeddata.h"

QDataStream& operator<<(QDataStream& stream, const HistorySpeedData& data)
{
    return stream << data.gps << data.sogLog << data.stwLog;
}

QDataStream& operator>>(QDataStream& stream, HistorySpeedData& data)
{
    return stream >> data.gps >> data.sogLog >> data.stwLog;
}
