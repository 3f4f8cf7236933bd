#pragma once

#include "hardware/networkinterfacelookup.h"

#include <QSet>

// Every interface exists; the ones named in running are up. Installed for
// the life of the object.
class FakeInterfaceLookup : public NetworkInterfaceLookup
{
public:
    FakeInterfaceLookup()
        : m_previous(NetworkInterfaceLookup::setInstance(this))
    {
    }
    ~FakeInterfaceLookup() override { NetworkInterfaceLookup::setInstance(m_previous); }
    FakeInterfaceLookup(const FakeInterfaceLookup&) = delete;
    FakeInterfaceLookup& operator=(const FakeInterfaceLookup&) = delete;

    bool exists(const QString&) override { return true; }
    bool isRunning(const QString& name) override { return running.contains(name); }

    QSet<QString> running { "eth0", "eth1" };

private:
    NetworkInterfaceLookup* m_previous;
};
