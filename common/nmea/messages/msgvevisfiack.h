#pragma once

#include "nmea/nmeamessage.h"

// Acknowledgement of a pairing request. Always sent with the proprietary talker.
class MsgVeviSfiAck : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SourceSfi, "type=string")
    NMEA_FIELD(DestinationSfi, "type=string")
    NMEA_FIELD(MessageTypeToAck, "type=string")
    NMEA_FIELD(OptionalDescription, "type=string")
public:
    explicit MsgVeviSfiAck(const QString& id);
};
