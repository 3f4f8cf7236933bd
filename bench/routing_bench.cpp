// Received sentences per second on the junction box's whole receive road:
// ship-network datagram read from its socket, checked and filtered by the
// socket interface, taken by the NMEA-over-UDP controller, routed by the NMEA
// controller and parsed, validated and handled by the external controller
// and the sentence handlers. A mix of GGA, VTG, DPT and HDT, one sentence
// per datagram. Only the reading and handling is timed; the sending in
// between is not. Needs root: the program makes a network namespace of its
// own (nothing leaves the machine).
// Run on one core: taskset -c 2 build/rel/bench/bench_routing

#include "hardware/ethernetinterfaces.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/socketinterface.h"
#include "nmea/crc8.h"
#include "nmea/nmeahandlercontainer.h"
#include "privatenetwork.h"
#include "settings/esdataclass.h"
#include "settings/listofsfisudpsfiprovider.h"
#include "system/externalnmeacontroller.h"
#include "system/nmeacontroller.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

namespace {

constexpr int kBatch = 100;
constexpr qint64 kMeasuredNs = 3000000000LL;

QList<QByteArray> shipDatagrams()
{
    const QStringList covered{
        "GPGGA,123519.0,4807.0,N,01131.0,E,1,08,0.9,545.4,M,46.9,M,,",
        "GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A",
        "IIDPT,12.3,0.5,250",
        "HEHDT,274.1,T",
    };
    QList<QByteArray> datagrams;
    for (int i = 0; i < kBatch; ++i) {
        const QString tag = QString("s:AB%1,n:%2").arg(1000 + i % 7).arg(i + 1);
        const QString sentence = '$' + CRC8::addChecksumAndEndCharacters(covered.at(i % covered.size()));
        datagrams << QByteArray("UdPbC", 5) + '\0'
                + ("\\" + tag + "*" + CRC8::calculateChecksum(tag) + "\\" + sentence).toLatin1();
    }
    return datagrams;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    QCoreApplication app(argc, argv);
    const QString problem = EsTest::addShipInterface();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bench_routing: %s\n", qPrintable(problem));
        return 1;
    }
    qInstallMessageHandler(quiet);

    ESDataClass::instance();
    NmeaHandlerContainer* handlers = NmeaHandlerContainer::instance();
    EthernetInterfaces interfaces(nullptr, QString());
    Udp61162450Controller sockets(&interfaces);
    sockets.setSocketInterfaces("239.192.0.4", 60004);
    sockets.setAlertSocketInterfaces("239.192.0.4", 60004);
    socketInterface reader(&sockets);
    reader.findChild<QTimer*>()->stop();
    reader.init();
    reader.setEnableCommunication(true);
    QUdpSocket* socket = sockets.getNmeaOverUdpSocket();
    reader.processPendingDatagrams(socket);

    ListOfSfisUdpSfiProvider sfis;
    NmeaOverUdpController transport(56, 4, 9, &sfis);
    NmeaController routing;
    // Direct calls: the system queues the socket's datagrams to the
    // transport, which adds only the event loop's own cost.
    QObject::connect(&reader, &socketInterface::recievedMessage, &transport,
                     &NmeaOverUdpController::processReceivedDatagram);
    QObject::connect(transport.nmeaInputBuffer(), &NmeaInputBuffer::parse, &routing,
                     &NmeaController::handleReceivedNmeaList);
    qint64 handled = 0;
    routing.getExternalNmeaController()->setHandlerLookup(
        [handlers, &handled](const QString& talker, const QString& type) {
            NmeaHandler* handler = handlers->getHandler(talker, type);
            handled += handler ? 1 : 0;
            return handler;
        });

    QUdpSocket ship;
    ship.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    ship.setMulticastInterface(QNetworkInterface::interfaceFromName("eth1"));
    ship.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    const QList<QByteArray> datagrams = shipDatagrams();
    const QHostAddress group("239.192.0.4");

    qint64 sent = 0;
    qint64 measured = 0;
    QElapsedTimer clock;
    while (measured < kMeasuredNs) {
        for (const QByteArray& data : datagrams)
            ship.writeDatagram(data, group, 60004);
        sent += datagrams.size();
        clock.start();
        while (socket->hasPendingDatagrams())
            reader.processPendingDatagrams(socket);
        measured += clock.nsecsElapsed();
    }
    qInstallMessageHandler(nullptr);
    // Every sentence must reach its handler: a shortfall means the kernel
    // dropped datagrams or the road refused some, which would flatter the figure.
    if (handled != sent) {
        std::fprintf(stderr, "bench_routing: %lld of %lld sentences reached a handler\n",
                     static_cast<long long>(handled), static_cast<long long>(sent));
        return 1;
    }
    const double seconds = double(measured) / 1e9;
    std::printf("bench_routing: %lld GGA/VTG/DPT/HDT sentences from socket to handler in %.3f s: %.0f sentences/s\n",
                static_cast<long long>(sent), seconds, double(sent) / seconds);
    return 0;
}
