#pragma once

// What the socket benchmarks share: the junction box's ship-network socket
// and its socket interface, datagrams as another unit on the ship sends them,
// and the loop that sends them and times only their reading. The caller has
// made the application and entered its private network (ship interface eth1).

#include "hardware/ethernetinterfaces.h"
#include "net/socketinterface.h"
#include "nmea/crc8.h"
#include "system/udp61162450controller.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace ShipSocketBench {

// One sentence in a datagram with a TAG block from one of seven senders.
inline QByteArray taggedDatagram(int index, const QString& sentence)
{
    const QString tag = QString("s:AB%1,n:%2").arg(1000 + index % 7).arg(index + 1);
    return QByteArray("UdPbC", 5) + '\0'
           + ("\\" + tag + "*" + CRC8::calculateChecksum(tag) + "\\" + sentence).toLatin1();
}

struct Reading
{
    qint64 sent = 0;
    double seconds = 0.0;
};

class ShipSocket
{
public:
    ShipSocket()
        : m_controller(&m_interfaces)
    {
        m_controller.setSocketInterfaces("239.192.0.4", 60004);
        m_controller.setAlertSocketInterfaces("239.192.0.4", 60004);
        m_reader = std::make_unique<socketInterface>(&m_controller);
        m_reader->findChild<QTimer*>()->stop();
        m_reader->init();
        m_reader->setEnableCommunication(true);
        m_reader->processPendingDatagrams(socket());
    }

    socketInterface& reader() { return *m_reader; }
    QUdpSocket* socket() { return m_controller.getNmeaOverUdpSocket(); }

    // Sends the datagrams from another unit again and again for about three
    // seconds of reading; only the reading is timed.
    Reading run(const QList<QByteArray>& datagrams)
    {
        QUdpSocket ship;
        ship.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        ship.setMulticastInterface(QNetworkInterface::interfaceFromName("eth1"));
        ship.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        const QHostAddress group("239.192.0.4");
        Reading reading;
        qint64 measured = 0;
        QElapsedTimer clock;
        while (measured < kMeasuredNs) {
            for (const QByteArray& data : datagrams)
                ship.writeDatagram(data, group, 60004);
            reading.sent += datagrams.size();
            clock.start();
            while (socket()->hasPendingDatagrams())
                m_reader->processPendingDatagrams(socket());
            measured += clock.nsecsElapsed();
        }
        reading.seconds = double(measured) / 1e9;
        return reading;
    }

private:
    static constexpr qint64 kMeasuredNs = 3000000000LL;

    EthernetInterfaces m_interfaces{nullptr, QString()};
    Udp61162450Controller m_controller;
    std::unique_ptr<socketInterface> m_reader;
};

} // namespace ShipSocketBench
