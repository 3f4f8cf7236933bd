#pragma once

#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>

// A multicast group (or loopback address) and port that the tools use, and
// the loopback device they use it on. Both are checked when read from the
// command line: the tools never send to, or join on, anything that could
// carry their traffic off the machine.
class LoopbackEndpoint
{
public:
    LoopbackEndpoint() = default;
    LoopbackEndpoint(const QHostAddress& address, quint16 port);

    // "239.192.0.4:60004"; the address must be multicast (224.0.0.0/4) or
    // loopback (127.0.0.0/8). An empty result means no endpoint: *error says why.
    static LoopbackEndpoint parse(const QString& text, QString* error);
    // The device of that name ("lo"; an address label such as "lo:1" names
    // its device) if it is a loopback device that is up; otherwise an invalid
    // interface, and *error says why.
    static QNetworkInterface loopbackInterface(const QString& name, QString* error);

    bool isValid() const { return m_port != 0 && !m_address.isNull(); }
    bool isMulticast() const { return m_address.isMulticast(); }
    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }
    QString toString() const { return m_address.toString() + QLatin1Char(':') + QString::number(m_port); }

    bool operator==(const LoopbackEndpoint& other) const
    {
        return m_address == other.m_address && m_port == other.m_port;
    }

private:
    QHostAddress m_address;
    quint16 m_port = 0;
};
