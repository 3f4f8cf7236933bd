#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

#include <QList>

// A bounded water-temperature history kept in one text field: each value
// with one decimal, preceded by "<". Reserved: no part of the system creates it.
class TemperatureHistory : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD_OWN_SETTER(QString, Values, "type=value name=Values isNumeric=false validator=regex;*{1,100} defaultValue=NA isProtected=true")
public:
    TemperatureHistory(QObject* parent, const QString& name);

    QList<float> getHistory() const { return m_history; }
    int getSecondsPerPoint() const { return kSecondsPerPoint; }
    int getPointsCount() const { return kPointsCount; }
    int getTotalIntervalSeconds() const { return kTotalIntervalSeconds; }

    // Appends a value, drops the oldest ones beyond the bound, then announces,
    // sends and saves the text.
    void appendTemperatureValue(float value);

private:
    static constexpr int kSecondsPerPoint = 180;
    static constexpr int kPointsCount = 100;
    static constexpr int kTotalIntervalSeconds = 18000;

    QList<float> m_history;
};
