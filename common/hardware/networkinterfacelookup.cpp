/*
 * Answers questions about interfaces through QNetworkInterface, and makes instance() return an
 * installed replacement while one is set.
 */
#include "networkinterfacelookup.h"

#include <QNetworkInterface>

namespace
{
NetworkInterfaceLookup* g_override = nullptr;
}

bool NetworkInterfaceLookup::exists(const QString& name)
{
    return QNetworkInterface::interfaceFromName(name).isValid();
}

bool NetworkInterfaceLookup::isRunning(const QString& name)
{
    const QNetworkInterface found = QNetworkInterface::interfaceFromName(name);
    // A name with no interface counts as not running.
    return found.isValid() && found.flags().testFlag(QNetworkInterface::IsRunning);
}

NetworkInterfaceLookup& NetworkInterfaceLookup::instance()
{
    static NetworkInterfaceLookup real;
    // The real lookup is created on the first call and is used whenever no replacement is set.
    return g_override ? *g_override : real;
}

NetworkInterfaceLookup* NetworkInterfaceLookup::setInstance(NetworkInterfaceLookup* lookup)
{
    // Passing the returned lookup back to setInstance undoes the replacement.
    NetworkInterfaceLookup* previous = g_override;
    g_override = lookup;
    return previous;
}
