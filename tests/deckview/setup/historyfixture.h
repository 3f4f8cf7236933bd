#pragma once

#include "logging/basichistorypoint.h"
#include "logging/historylogger.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// Depth histories as the junction box records them: a point every 10 s,
// the depths in metres, and marks between the points.
namespace HistoryFixture {

inline QDateTime start()
{
    return QDateTime(QDate(2026, 12, 12), QTime(14, 20), Qt::UTC);
}

inline BasicHistoryPoint point(const QDateTime& time, float transducer, const QString& mark = QString(), int gap = 0)
{
    HistoryDepthData depths;
    depths.belowTransducer = transducer;
    depths.belowKeel = transducer - 1.5f;
    depths.belowSurface = transducer + 2.0f;
    BasicHistoryPoint p(time, gap, depths, HistoryMarkData(mark), HistoryPositionData(), HistorySpeedData(),
                        HistorySignalPropertiesData());
    p.drawingDateTime = time;
    return p;
}

// The marks of a day: one every `every` points, cycling through the kinds.
inline QStringList markTexts()
{
    return {QStringLiteral("Alarm Shallow"), QStringLiteral("Range 100 m auto"), QStringLiteral("Manual mark"),
            QStringLiteral("Warn Deep"), QStringLiteral("Gain 5 auto"), QStringLiteral("Reboot")};
}

// `count` plain points 10 s apart ending at `last` (start() + 24 h when
// invalid), with a mark after every `markEvery` points (none for 0).
// Returns the marks added.
inline int fill(HistoryLogger& logger, int count = HistoryLogger::kDayPoints, int markEvery = 0,
                const QDateTime& last = QDateTime())
{
    const QDateTime end = last.isValid() ? last : start().addDays(1);
    const QDateTime first = end.addSecs(-10LL * (count - 1));
    int marks = 0;
    for (int i = 0; i < count; ++i) {
        const QDateTime time = first.addSecs(10LL * i);
        const float depth = 40.0f + 20.0f * float(i % 720) / 720.0f;
        logger.addPoint(point(time, depth));
        if (markEvery > 0 && i % markEvery == markEvery - 1) {
            logger.addPoint(point(time.addSecs(5), depth, markTexts().at(marks % markTexts().size())));
            ++marks;
        }
    }
    return marks;
}

} // namespace HistoryFixture
