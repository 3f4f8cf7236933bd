#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// State of the communication monitor ("ComminicationInformation"): channel,
// direction and format watched, the monitored text, the auxiliary states and
// the display's port traffic. Exchanged like a setup, but never stored and
// never relayed by the junction box.
class ESCommunicationInformation : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, CommsInfoOn,
             "type=runtime name=CommsInfoOn")
    ES_FIELD(int, ChannelNumber,
             "type=runtime name=ChannelNumber defaultValue=0")
    ES_FIELD(int, DataDirection,
             "type=runtime name=DataDirection defaultValue=0")
    ES_FIELD(int, DataFormat,
             "type=runtime name=DataFormat defaultValue=0")
    ES_FIELD(QString, CommsData,
             "type=runtime name=CommsData")
    ES_FIELD(int, AuxStates,
             "type=runtime name=AuxStates defaultValue=0")
    ES_FIELD(QString, CuPortsIn,
             "type=runtime name=CuPortsIn")
    ES_FIELD(QString, CuPort1Out,
             "type=runtime name=CuPort1Out")
    ES_FIELD(QString, CuPort3Out,
             "type=runtime name=CuPort3Out")
public:
    ESCommunicationInformation(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESCommunicationInformation();
    ESCommunicationInformation(const ESCommunicationInformation& other);
};
