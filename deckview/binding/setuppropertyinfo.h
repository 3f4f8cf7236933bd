#pragma once

#include "nmea/signalemitter.h"

#include <QObject>

// Binding of one setup field to its editor on the display. The value and enum
// bindings emit their button presses on one shared hub.
class SetupPropertyInfo : public QObject
{
    Q_OBJECT
public:
    explicit SetupPropertyInfo(QObject* parent = nullptr);

    static SignalEmitter* getSignalEmitter();
};
