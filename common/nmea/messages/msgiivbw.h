#pragma once

#include "nmea/messages/msgvbw.h"

// The dual ground and water speed of a speed log, registered with its talker
// letters in the type ("IIVBW") and sent without a talker of its own.
class MsgIivbw : public MsgVbw
{
    Q_OBJECT
public:
    explicit MsgIivbw(const QString& id);
};
