// Sends foreign NMEA datagrams at an even pace to one group, as a busy
// ship's network would: a load for soak benchmarks. On the loopback device,
// or, inside a private network namespace, from the ship's side of its test
// network (--ship-interface).
//   es_flood [--interface lo | --ship-interface eth1peer] [--group 239.192.0.4:60004]
//            [--rate 20000] [--duration 600] [--sfi GP0001] [--sfis 1]
//            [--sentence TEXT]...
// Sentences given more than once go in turn; "%SFI%" in one stands for the
// datagram's source, and one without "*" gets its checksum. With --sfis N
// the datagrams come from N sources in turn, counted up from --sfi.
// Prints one closing line with the count sent; exits 1 if any send failed.

#include "datagramflood.h"
#include "loopbackendpoint.h"
#include "shipdevice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace
{
std::atomic<bool> g_stop { false };

void onSignal(int)
{
    g_stop = true;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "es_flood: %s\n", qPrintable(message));
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends foreign NMEA datagrams at an even pace (loopback device, or a private network's ship device).");
    parser.addHelpOption();
    const QCommandLineOption interface("interface", "Loopback device to send on.", "name", "lo");
    const QCommandLineOption ship(
        "ship-interface", "Device of a private network namespace's ship side to send on instead.", "name");
    const QCommandLineOption group(
        "group", "Group (or loopback address) and port to send to.", "group:port", "239.192.0.4:60004");
    const QCommandLineOption rate("rate", "Datagrams a second.", "n", "20000");
    const QCommandLineOption duration("duration", "Seconds to send for.", "s", "600");
    const QCommandLineOption sfi("sfi", "Source SFI in the TAG block.", "sfi", "GP0001");
    const QCommandLineOption sfis("sfis", "Number of source SFIs, counted up from --sfi.", "n", "1");
    const QCommandLineOption sentence(
        "sentence", "A sentence to send (CR LF is added when missing); several go in turn.", "text");
    parser.addOptions({ interface, ship, group, rate, duration, sfi, sfis, sentence });
    parser.process(app);

    QString error;
    const bool onShipDevice = parser.isSet(ship);
    const QNetworkInterface device = onShipDevice
        ? ShipDevice::find(parser.value(ship), &error)
        : LoopbackEndpoint::loopbackInterface(parser.value(interface), &error);
    if (!device.isValid())
        return fail(error);
    const LoopbackEndpoint target = LoopbackEndpoint::parse(parser.value(group), &error);
    if (!target.isValid())
        return fail(error);
    bool rateOk = false;
    bool durationOk = false;
    const int perSecond = parser.value(rate).toInt(&rateOk);
    const double seconds = parser.value(duration).toDouble(&durationOk);
    if (!rateOk || perSecond <= 0 || !durationOk || seconds <= 0.0)
        return fail(QStringLiteral("rate and duration must be positive numbers"));

    const QRegularExpression sfiForm(QStringLiteral("^[A-Z]{2}[0-9]{4}$"));
    if (!sfiForm.match(parser.value(sfi)).hasMatch())
        return fail(QStringLiteral("an SFI is two capital letters and four digits: ") + parser.value(sfi));
    bool sourcesOk = false;
    const int sources = parser.value(sfis).toInt(&sourcesOk);
    if (!sourcesOk || sources < 1 || DatagramFlood::sfiAfter(parser.value(sfi), sources - 1).isEmpty())
        return fail(QStringLiteral("--sfis counts the SFIs from --sfi up to its last four digits' 9999"));

    DatagramFlood flood(device, target, onShipDevice);
    if (!flood.isReady())
        return fail(flood.errorString());
    flood.setSourceSfis(parser.value(sfi), sources);
    if (parser.isSet(sentence))
        flood.setSentences(parser.values(sentence));

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const DatagramFlood::Result result = flood.run(perSecond, seconds, [] { return g_stop.load(); });
    std::printf("es_flood: sent %lld datagrams to %s in %.3f s (%lld failed)\n", static_cast<long long>(result.sent),
        qPrintable(target.toString()), result.seconds, static_cast<long long>(result.failed));
    std::fflush(stdout);
    return result.failed == 0 ? 0 : 1;
}
