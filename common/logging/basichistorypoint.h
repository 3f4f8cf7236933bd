#pragma once

#include "logging/historydepthdata.h"
#include "logging/historymarkdata.h"
#include "logging/historypositiondata.h"
#include "logging/historysignalpropertiesdata.h"
#include "logging/historyspeeddata.h"

#include <QDateTime>
#include <QMetaType>

// One point of a channel's depth history, about every 10 s: its time, the
// depths, an optional mark, the position and the speeds. The drawing time and
// the signal statistics live only in memory.
class BasicHistoryPoint
{
public:
    BasicHistoryPoint();
    BasicHistoryPoint(const QDateTime& dateTime, int gap, const HistoryDepthData& depth, const HistoryMarkData& mark,
                      const HistoryPositionData& position, const HistorySpeedData& speed,
                      const HistorySignalPropertiesData& signalProperties);

    QDateTime dateTime;
    QDateTime drawingDateTime;
    qint32 utcOffset = 0;
    // 10 s steps from the previous point, when points recorded after a pause join the history.
    qint32 gap = 0;
    HistoryDepthData depth;
    HistoryMarkData mark;
    HistoryPositionData position;
    HistorySpeedData speed;
    HistorySignalPropertiesData signalProperties;

    bool hasMark() const { return mark.hasMark; }
    bool isRebootMark() const { return mark.text.contains(QLatin1String("Reboot")); }
};

Q_DECLARE_METATYPE(BasicHistoryPoint)

QDataStream& operator<<(QDataStream& stream, const BasicHistoryPoint& point);
QDataStream& operator>>(QDataStream& stream, BasicHistoryPoint& point);
