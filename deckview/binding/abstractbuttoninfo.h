#pragma once

#include "nmea/signalemitter.h"

#include <QObject>

// Binding of a bottom-bar or runtime button on the display. The button
// bindings emit their presses and releases on one shared hub.
class AbstractButtonInfo : public QObject
{
    Q_OBJECT
public:
    explicit AbstractButtonInfo(QObject* parent = nullptr);

    static SignalEmitter* getSignalEmitter();
};
