#include "abstractbuttoninfo.h"

AbstractButtonInfo::AbstractButtonInfo(QObject* parent)
    : QObject(parent)
{
}

SignalEmitter* AbstractButtonInfo::getSignalEmitter()
{
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}
