/*
 * Streams the four depths in field order. Reading must use the same order, so the two operators
 * have to change together.
 */
#include "historydepthdata.h"

QDataStream& operator<<(QDataStream& stream, const HistoryDepthData& data)
{
    return stream << data.belowTransducer << data.belowKeel << data.belowSurface << data.logDepth;
}

QDataStream& operator>>(QDataStream& stream, HistoryDepthData& data)
{
    return stream >> data.belowTransducer >> data.belowKeel >> data.belowSurface >> data.logDepth;
}
