#pragma once

#include "nmea/nmeamessage.h"

#include <QList>
#include <QStringList>

// Transducer measurements. The body is a free list of groups (type, value,
// unit, transducer identifier); only distance measurements in metres with a
// value and an identifier are kept, in four parallel lists.
class MsgXdr : public NmeaMessage
{
    Q_OBJECT
public:
    explicit MsgXdr(const QString& id);

    // Keeps the accepted groups; never reports an error.
    int deserializeParameters(const QString& body) override;

    QStringList getMeasurementTypeList() const { return m_types; }
    QList<float> getMeasurementValueList() const { return m_values; }
    QStringList getMeasurementUnitList() const { return m_units; }
    QStringList getTransducerIdList() const { return m_transducer_ids; }

private:
    QStringList m_types;
    QList<float> m_values;
    QStringList m_units;
    QStringList m_transducer_ids;
};
