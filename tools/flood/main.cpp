// Sends foreign NMEA datagrams at an even pace to one group on the loopback
// device, as a busy ship's network would: a load for soak benchmarks.
//   es_flood [--interface lo] [--group 239.192.0.4:60004] [--rate 20000]
//            [--duration 600] [--sfi GP0001] [--sentence TEXT]
// Prints one closing line with the count sent; exits 1 if any send failed.

#include "datagramflood.h"
#include "loopbackendpoint.h"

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
    parser.setApplicationDescription("Sends foreign NMEA datagrams at an even pace (loopback device only).");
    parser.addHelpOption();
    const QCommandLineOption interface("interface", "Loopback device to send on.", "name", "lo");
    const QCommandLineOption group(
        "group", "Group (or loopback address) and port to send to.", "group:port", "239.192.0.4:60004");
    const QCommandLineOption rate("rate", "Datagrams a second.", "n", "20000");
    const QCommandLineOption duration("duration", "Seconds to send for.", "s", "600");
    const QCommandLineOption sfi("sfi", "Source SFI in the TAG block.", "sfi", "GP0001");
    const QCommandLineOption sentence("sentence", "The sentence to send (CR LF is added when missing).", "text");
    parser.addOptions({ interface, group, rate, duration, sfi, sentence });
    parser.process(app);

    QString error;
    const QNetworkInterface loopback = LoopbackEndpoint::loopbackInterface(parser.value(interface), &error);
    if (!loopback.isValid())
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

    DatagramFlood flood(loopback, target);
    if (!flood.isReady())
        return fail(flood.errorString());
    flood.setSourceSfi(parser.value(sfi));
    if (parser.isSet(sentence)) {
        QString text = parser.value(sentence);
        if (!text.endsWith(QLatin1String("\r\n")))
            text += QLatin1String("\r\n");
        flood.setSentence(text);
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const DatagramFlood::Result result = flood.run(perSecond, seconds, [] { return g_stop.load(); });
    std::printf("es_flood: sent %lld datagrams to %s in %.3f s (%lld failed)\n", static_cast<long long>(result.sent),
        qPrintable(target.toString()), result.seconds, static_cast<long long>(result.failed));
    std::fflush(stdout);
    return result.failed == 0 ? 0 : 1;
}
