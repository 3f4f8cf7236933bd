#pragma once

#include <QString>

// Asks the system about its network interfaces by name. Tests install a
// fake with setInstance(), so that no result depends on the machine.
class NetworkInterfaceLookup
{
public:
    virtual ~NetworkInterfaceLookup() = default;

    virtual bool exists(const QString& name);
    virtual bool isRunning(const QString& name);

    static NetworkInterfaceLookup& instance();
    // Not owned; nullptr restores the real lookup. Returns the one before.
    static NetworkInterfaceLookup* setInstance(NetworkInterfaceLookup* lookup);
};
