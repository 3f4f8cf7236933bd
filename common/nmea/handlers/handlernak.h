#pragma once

#include "nmea/nmeahandler.h"

// Refusals of equipment property commands, sent as complete sentences that
// the command's handler builds; created with the proprietary flag.
class HandlerNak : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerNak(QObject* parent);
};
