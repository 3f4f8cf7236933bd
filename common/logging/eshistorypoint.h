#pragma once

#include "logging/generalhistorydatapoint.h"
#include "logging/historydatetimepoint.h"

#include <QDateTime>

// The text record that travels with every echogram column: the time of the
// measurement and the channel's depths and detection figures, 17 fields.
class ESHistoryPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(HistoryDatetimePoint* timestamp READ timestamp CONSTANT)
    Q_PROPERTY(GeneralHistoryDataPoint* generalData READ generalData CONSTANT)
public:
    explicit ESHistoryPoint(QObject* parent = nullptr);

    HistoryDatetimePoint* timestamp() const { return m_timestamp; }
    GeneralHistoryDataPoint* generalData() const { return m_generalData; }

    QString serializePropertiesForFile() override;
    QString serializePropertiesForCommunication() override;

    QDateTime getDateTime() const;

private:
    HistoryDatetimePoint* m_timestamp;
    GeneralHistoryDataPoint* m_generalData;
};
