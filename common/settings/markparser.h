#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Turns the text of a setting-change echogram mark into its label
// ("Gain=6 auto", "Range=150ft", "Transducer=TDA050"). What it cannot label
// it refuses by throwing a C-string with the reason; the mark object catches it.
class MarkParser
{
public:
    // The depth unit of the setup (0 metres, 1 feet, 2 fathoms), read at
    // every range label.
    using DepthUnitSource = std::function<int()>;

    explicit MarkParser(DepthUnitSource depthUnit);

    QString parseProperty(const QString& property, const QString& value, const QString& auto_suffix) const;
    // A range index of the transducer's range list, in the setup's depth unit.
    QString parseRangeValue(const QString& value) const;
    // A combined-gain index, shown counted from 1.
    QString parseGainValue(const QString& value) const;
    // A transducer part-number index, shown as the model name.
    QString parsePartNumber(const QString& value) const;

private:
    QStringList m_range_meters;
    QStringList m_range_feet;
    QStringList m_range_fathoms;
    DepthUnitSource m_depth_unit;
};
