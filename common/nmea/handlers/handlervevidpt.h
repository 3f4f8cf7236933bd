#pragma once

#include "nmea/nmeamultiobjecthandler.h"

// The proprietary depth sentence: one sentence per proprietary depth record.
class HandlerVeviDpt : public NmeaMultiObjectHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDpt(QObject* parent);
};
