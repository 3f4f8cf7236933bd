#pragma once

class QUdpSocket;

// Which multicast datagrams a bound socket receives. By default Linux hands
// a socket bound to the any-address every datagram of its port sent to any
// group that anything on the machine joined, on any interface: a datagram
// that reaches the machine on two interfaces (a copy sent out by another
// program here, or two networks) is read twice.
class MulticastReception
{
public:
    // From now on the socket receives only the groups it joined itself, on
    // the interfaces it joined them on. False when the system refused.
    static bool onlyJoinedGroups(QUdpSocket* socket);
};
