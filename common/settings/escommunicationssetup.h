#pragma once

#include "esportsetup.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// The port setups of the unit, one per NMEA port, in port-number order.
class ESCommunicationsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(ESPortSetup, NmeaPort1Setup)
    ES_CHILD(ESPortSetup, NmeaPort2Setup)
    ES_CHILD(ESPortSetup, NmeaPort3Setup)
    ES_CHILD(ESPortSetup, UdpPortSetup)
    ES_CHILD(ESPortSetup, AdditionalNmeaPort1Setup)
    ES_CHILD(ESPortSetup, AdditionalNmeaPort2Setup)
    ES_CHILD(ESPortSetup, AdditionalNmeaPort3Setup)
public:
    ESCommunicationsSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    ESCommunicationsSetup();
    ESCommunicationsSetup(const ESCommunicationsSetup& other);

    void setDifferentDefaultValues() override;
};
