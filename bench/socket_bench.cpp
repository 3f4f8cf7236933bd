// Foreign single-sentence datagrams per second that the junction box's socket
// interface reads from its ship-network socket, checks and filters. Only the
// reading is timed; the sending in between is not. Needs root: the program
// makes a network namespace of its own (nothing leaves the machine).
// Run on one core: taskset -c 2 build/rel/bench/bench_socket

#include "privatenetwork.h"
#include "shipsocketbench.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kBatch = 100;

// What other units on the ship send: taken types and refused ones.
QList<QByteArray> foreignDatagrams()
{
    const QStringList sentences{
        "$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n",
        "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n",
        "$HEHDT,123.4,T*2B\r\n",
        "$SDDPT,12.3,0.5*5C\r\n",
    };
    QList<QByteArray> datagrams;
    for (int i = 0; i < kBatch; ++i)
        datagrams << ShipSocketBench::taggedDatagram(i, sentences.at(i % sentences.size()));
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
        std::fprintf(stderr, "bench_socket: %s\n", qPrintable(problem));
        return 1;
    }
    qInstallMessageHandler(quiet);

    ShipSocketBench::ShipSocket ship;
    qint64 handed = 0;
    QObject::connect(&ship.reader(), &socketInterface::recievedMessage, [&handed] { ++handed; });
    const ShipSocketBench::Reading reading = ship.run(foreignDatagrams());
    qInstallMessageHandler(nullptr);
    // Half of the datagrams are of taken types: a shortfall means the
    // kernel dropped some, which would flatter the figure.
    if (handed * 2 != reading.sent) {
        std::fprintf(stderr, "bench_socket: %lld of %lld datagrams handed on, expected half\n",
                     static_cast<long long>(handed), static_cast<long long>(reading.sent));
        return 1;
    }
    std::printf("bench_socket: %lld datagrams read, checked and filtered in %.3f s: %.0f datagrams/s "
                "(%lld handed on)\n",
                static_cast<long long>(reading.sent), reading.seconds, double(reading.sent) / reading.seconds,
                static_cast<long long>(handed));
    return 0;
}
