#include "setuppropertyinfo.h"

SetupPropertyInfo::SetupPropertyInfo(QObject* parent)
    : QObject(parent)
{
}

SignalEmitter* SetupPropertyInfo::getSignalEmitter()
{
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}
