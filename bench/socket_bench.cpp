// Foreign single-sentence datagrams per second that the junction box's socket
// interface reads from its ship-network socket, checks and filters. Only the
// reading is timed; the sending in between is not. Needs root: the program
// makes a network namespace of its own (nothing leaves the machine).
// Run on one core: taskset -c 2 build/rel/bench/bench_socket

#include "hardware/ethernetinterfaces.h"
#include "net/socketinterface.h"
#include "privatenetwork.h"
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

QString checksum(const QString& text)
{
    int value = 0;
    for (const char c : text.toLatin1())
        value ^= static_cast<unsigned char>(c);
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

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
    for (int i = 0; i < kBatch; ++i) {
        const QString tag = QString("s:AB%1,n:%2").arg(1000 + i % 7).arg(i + 1);
        datagrams << QByteArray("UdPbC", 5) + '\0'
                + ("\\" + tag + "*" + checksum(tag) + "\\" + sentences.at(i % sentences.size())).toLatin1();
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
        std::fprintf(stderr, "bench_socket: %s\n", qPrintable(problem));
        return 1;
    }
    qInstallMessageHandler(quiet);

    EthernetInterfaces interfaces(nullptr, QString());
    Udp61162450Controller controller(&interfaces);
    controller.setSocketInterfaces("239.192.0.4", 60004);
    controller.setAlertSocketInterfaces("239.192.0.4", 60004);
    socketInterface reader(&controller);
    reader.findChild<QTimer*>()->stop();
    reader.init();
    reader.setEnableCommunication(true);
    QUdpSocket* socket = controller.getNmeaOverUdpSocket();
    reader.processPendingDatagrams(socket);
    qint64 handed = 0;
    QObject::connect(&reader, &socketInterface::recievedMessage, [&handed] { ++handed; });

    QUdpSocket ship;
    ship.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    ship.setMulticastInterface(QNetworkInterface::interfaceFromName("eth1"));
    ship.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    const QList<QByteArray> datagrams = foreignDatagrams();
    const QHostAddress group("239.192.0.4");

    qint64 sent = 0;
    qint64 measured = 0;
    QElapsedTimer clock;
    while (measured < kMeasuredNs) {
        for (const QByteArray& data : datagrams)
            ship.writeDatagram(data, group, 60004);
        sent += datagrams.size();
        clock.start();
        while (socket->hasPendingDatagrams()) {
            reader.processPendingDatagrams(socket);
        }
        measured += clock.nsecsElapsed();
    }
    qInstallMessageHandler(nullptr);
    // Half of the datagrams are of taken types: a shortfall means the
    // kernel dropped some, which would flatter the figure.
    if (handed * 2 != sent) {
        std::fprintf(stderr, "bench_socket: %lld of %lld datagrams handed on, expected half\n",
                     static_cast<long long>(handed), static_cast<long long>(sent));
        return 1;
    }
    const qint64 read = sent;
    const double seconds = double(measured) / 1e9;
    std::printf("bench_socket: %lld datagrams read, checked and filtered in %.3f s: %.0f datagrams/s "
                "(%lld handed on)\n",
                static_cast<long long>(read), seconds, double(read) / seconds, static_cast<long long>(handed));
    return 0;
}
