/*
 * Switches off the Linux default that hands a bound socket the datagrams of every group joined on
 * the machine.
 */
#include "multicastreception.h"

#include <QUdpSocket>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <sys/socket.h>
#endif

bool MulticastReception::onlyJoinedGroups(QUdpSocket* socket)
{
    // A null or unbound socket has no descriptor to set the option on, so the call fails.
    if (!socket || socket->socketDescriptor() < 0)
        return false;
#if defined(Q_OS_LINUX) && defined(IP_MULTICAST_ALL)
    // IP_MULTICAST_ALL set to 0 limits delivery to the memberships of this socket.
    const int off = 0;
    return ::setsockopt(static_cast<int>(socket->socketDescriptor()), IPPROTO_IP, IP_MULTICAST_ALL, &off,
                        sizeof off)
           == 0;
#else
    // No such choice on this system.
    return true;
#endif
}
