#pragma once

#include "signalemitter.h"

#include <QObject>

// Base of the sentence handlers. Every handler emits its send requests on one
// shared hub, which the system core connects to its NMEA controller.
class NmeaHandler : public QObject
{
    Q_OBJECT
public:
    explicit NmeaHandler(QObject* parent = nullptr);

    static SignalEmitter* emitter();
};
