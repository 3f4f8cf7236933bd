// Received sentences per second on the junction box's whole receive road:
// ship-network datagram read from its socket, checked and filtered by the
// socket interface, taken by the NMEA-over-UDP controller, routed by the NMEA
// controller and parsed, validated and handled by the external controller
// and the sentence handlers. A mix of GGA, VTG, DPT and HDT, one sentence
// per datagram. Only the reading and handling is timed; the sending in
// between is not. Needs root: the program makes a network namespace of its
// own (nothing leaves the machine).
// Run on one core: taskset -c 2 build/rel/bench/bench_routing

#include "net/nmeainputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "nmea/crc8.h"
#include "nmea/nmeahandlercontainer.h"
#include "privatenetwork.h"
#include "settings/esdataclass.h"
#include "settings/listofsfisudpsfiprovider.h"
#include "shipsocketbench.h"
#include "system/externalnmeacontroller.h"
#include "system/nmeacontroller.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kBatch = 100;

QList<QByteArray> shipDatagrams()
{
    const QStringList covered{
        "GPGGA,123519.0,4807.0,N,01131.0,E,1,08,0.9,545.4,M,46.9,M,,",
        "GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A",
        "IIDPT,12.3,0.5,250",
        "HEHDT,274.1,T",
    };
    QList<QByteArray> datagrams;
    for (int i = 0; i < kBatch; ++i)
        datagrams << ShipSocketBench::taggedDatagram(
            i, '$' + CRC8::addChecksumAndEndCharacters(covered.at(i % covered.size())));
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
    ShipSocketBench::ShipSocket ship;

    ListOfSfisUdpSfiProvider sfis;
    NmeaOverUdpController transport(56, 4, 9, &sfis);
    NmeaController routing;
    // Direct calls: the system queues the socket's datagrams to the
    // transport, which adds only the event loop's own cost.
    QObject::connect(&ship.reader(), &socketInterface::recievedMessage, &transport,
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

    const ShipSocketBench::Reading reading = ship.run(shipDatagrams());
    qInstallMessageHandler(nullptr);
    // Every sentence must reach its handler: a shortfall means the kernel
    // dropped datagrams or the road refused some, which would flatter the figure.
    if (handled != reading.sent) {
        std::fprintf(stderr, "bench_routing: %lld of %lld sentences reached a handler\n",
                     static_cast<long long>(handled), static_cast<long long>(reading.sent));
        return 1;
    }
    std::printf("bench_routing: %lld GGA/VTG/DPT/HDT sentences from socket to handler in %.3f s: %.0f sentences/s\n",
                static_cast<long long>(reading.sent), reading.seconds, double(reading.sent) / reading.seconds);
    return 0;
}
