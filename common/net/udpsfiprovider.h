#pragma once

#include <QString>
#include <QStringList>

// The SFIs the NMEA-over-UDP and binary image controllers need to know: their
// own on both interfaces, the paired program's internal one and the units
// connected. The list of SFIs on the network answers these in the programs;
// tests give fixed values.
class UdpSfiProvider
{
public:
    virtual ~UdpSfiProvider() = default;

    // Own SFI toward the paired program (source over the internal interface).
    virtual QString internalLocalSfi() const = 0;
    // The paired program's internal SFI.
    virtual QString internalPairedSfi() const = 0;
    // Own SFI on the ship's network.
    virtual QString externalLocalSfi() const = 0;
    // The connected units on the ship's network, possibly none.
    virtual QStringList externallyConnectedSfis() const = 0;
    // Every connected unit; binary images are taken only from these.
    virtual QStringList connectedSfis() const { return QStringList{internalPairedSfi()} + externallyConnectedSfis(); }
    // Whether traffic to the paired program also goes out over the ship's network.
    virtual bool sendInternalOverExternal() const { return false; }
};
