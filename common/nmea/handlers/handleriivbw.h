#pragma once

#include "handlervbw.h"

// Water and ground speed under the address "IIVBW", which carries its own
// talker. Not registered: no part of the system creates it.
class HandlerIivbw : public HandlerVbw
{
    Q_OBJECT
public:
    explicit HandlerIivbw(QObject* parent);
};
