#pragma once

#include "unitenumerations.h"

#include <QList>
#include <QObject>

// Turns an index of the transducer setup's Range (or MaxRange) choice into a
// range value in metres, feet or fathoms. The item lists are those of the
// Range definition. A depth unit argument is the ScalesDepth setting:
// 0 metres, 1 feet, any other value fathoms.
class RangeValueFromEnumCalculator : public QObject
{
    Q_OBJECT
public:
    static RangeValueFromEnumCalculator* instance();

    // The item of the unit's own list, unconverted. An index outside the
    // list takes the nearest item, so that a received bad index cannot crash.
    float getValueInCurrentUnit(int index, enum_ScalesDepth unit) const;
    float getValueInMeters(int index, enum_ScalesDepth unit) const;
    float getValueInFeet(int index, enum_ScalesDepth unit) const;
    float getValueInFathoms(int index, enum_ScalesDepth unit) const;

    // Range index of a MaxRange index (0-7); any other gives 22 (1000 m).
    static int getMaxRangeEnum_FromMaxRangeIndex(int max_range_index);
    // The reverse; any other range index gives 3.
    static int getMaxRangeIndex_FromMaxRangeEnum(int range_index);
    float getMaxRangeValueInMeters(int max_range_index, enum_ScalesDepth unit) const;

private:
    RangeValueFromEnumCalculator();
    // The unit whose list serves a ScalesDepth value.
    static enum_ScalesDepth listUnit(enum_ScalesDepth unit);
    float itemOfList(int index, enum_ScalesDepth listUnit) const;
    float valueIn(int index, enum_ScalesDepth unit, enum_ScalesDepth target) const;

    QList<float> m_meters;
    QList<float> m_feet;
    QList<float> m_fathoms;
};
