/*
 * Declares the HDT message: a float heading and a one-letter field that only accepts T and
 * defaults to T.
 */
#pragma once

#include "nmea/nmeamessage.h"

// True heading.
class MsgHdt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(HeadingTrue, "type=float")
    NMEA_FIELD(HeadingTrueString, "type=string validator=T{1,1} fixedLength=1 defaultValue=T")
public:
    explicit MsgHdt(const QString& id);
};
