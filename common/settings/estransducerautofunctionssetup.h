/*
 * Declares one block of automatic-function limits as field macros in three groups: two depth
 * breakpoints with a depth step in metres, pulse widths with a step in microseconds, and power
 * percentages for five depth bands. Defaults rise with depth. Pulse width is 200 us below 20 m,
 * then 300 and 3000 us, and power is 20, 50, 90, 100 and 100 percent. The power and depth fields
 * carry changeable=false, and every numeric field has a validator range, such as 1 to 100 for each
 * power.
 */
#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Limits and depth breakpoints of the automatic pulse width and power for one
// class of transducer frequencies.
class ESTransducerAutoFunctionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Depth1, "type=value name=Depth1 unit=m defaultValue=10 validator=float;0;5000 measurement=depth changeable=false")
    ES_FIELD(double, Depth2, "type=value name=Depth2 unit=m defaultValue=1000 validator=float;0;5000 measurement=depth changeable=false")
    ES_FIELD(double, DepthResolution, "type=value name=DepthResolution unit=m defaultValue=20 validator=float;1;100 measurement=depth changeable=false")
    ES_FIELD(int, PulseWidthAtLessThan20m, "type=value name=PulseWidthAtLessThan20m unit=us defaultValue=200 validator=int;0;20000")
    ES_FIELD(int, PulseWidth1, "type=value name=PulseWidth1 unit=us defaultValue=300 validator=int;0;20000")
    ES_FIELD(int, PulseWidth2, "type=value name=PulseWidth2 unit=us defaultValue=3000 validator=int;0;20000")
    ES_FIELD(int, PulseWidthResolution, "type=value name=PulseWidthResolution unit=us defaultValue=100 validator=int;1;1000")
    ES_FIELD(int, PowerAtLessThan20m, "type=value name=PowerAtLessThan20m nameToDisplay=Power_At_Less_Than_20m defaultValue=20 unit=% measurement=other changeable=false validator=int;1;100")
    ES_FIELD(int, PowerAt20m, "type=value name=PowerAt20m nameToDisplay=Power_At_20m defaultValue=50 unit=% measurement=other changeable=false validator=int;1;100")
    ES_FIELD(int, PowerAt50m, "type=value name=PowerAt50m nameToDisplay=Power_At_50m defaultValue=90 unit=% measurement=other changeable=false validator=int;1;100")
    ES_FIELD(int, PowerAt100m, "type=value name=PowerAt100m nameToDisplay=Power_At_100m defaultValue=100 unit=% measurement=other changeable=false validator=int;1;100")
    ES_FIELD(int, PowerAtMoreThan100m, "type=value name=PowerAtMoreThan100m nameToDisplay=Power_At_More_Than_100m defaultValue=100 unit=% measurement=other changeable=false validator=int;1;100")
public:
    // Passes parent and name to the base; it adds no children and sets no field itself.
    ESTransducerAutoFunctionsSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    ESTransducerAutoFunctionsSetup();
    // Ignores the other object entirely: nothing is copied, and, like the default constructor, it
    // passes no parent and the reserved name.
    ESTransducerAutoFunctionsSetup(const ESTransducerAutoFunctionsSetup& other);
};
