#include "nmeahandler.h"

NmeaHandler::NmeaHandler(QObject* parent)
    : QObject(parent)
{
}

SignalEmitter* NmeaHandler::emitter()
{
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}
