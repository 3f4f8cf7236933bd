#pragma once

#include <QNetworkInterface>
#include <QString>

// A device of the ship's network as a test builds it: one end of a pair of
// virtual devices in a private network namespace. The tools send there only
// when every device of their network namespace but loopback is one end of
// such a pair with its other end here too: nothing there leads off the
// machine.
class ShipDevice
{
public:
    // The device of that name when it may be used, up and not loopback;
    // otherwise an invalid interface, and *error says why.
    static QNetworkInterface find(const QString& name, QString* error);
    // For the listing of "ip -d -o link show": the reason it leads off the
    // machine, empty when it does not.
    static QString leadsOff(const QString& links);
};
