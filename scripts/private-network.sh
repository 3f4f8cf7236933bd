# Sourced inside a fresh network namespace (unshare -n): the unit's internal
# link on the loopback device, and the ship's network on a pair of virtual
# devices (the unit on eth1, listeners and load on eth1peer). Nothing leaves
# the namespace.
ip link set lo up
ip link set lo multicast on
ip route add 224.0.0.0/4 dev lo
ip addr add 127.0.0.2/8 dev lo label lo:1
ip addr add 127.0.0.3/8 dev lo label lo:2
ip link add eth1 type veth peer name eth1peer
ip addr add 172.16.1.105/24 dev eth1
ip addr add 172.16.1.1/24 dev eth1peer
ip link set eth1 multicast on
ip link set eth1peer multicast on
ip link set eth1 up
ip link set eth1peer up
# Both ends carry addresses of this namespace: each must take what the other
# sends, though its source is a local address.
for device in all eth1 eth1peer; do
    sysctl -qw "net.ipv4.conf.$device.accept_local=1" "net.ipv4.conf.$device.rp_filter=0"
done
