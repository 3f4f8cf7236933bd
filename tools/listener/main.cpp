// Listens, on the loopback device, to what the unit publishes: every NMEA
// sentence of the ship's group and of the alert group as it arrives, and once
// a second a summary of the echogram images on the binary group.
//   es_listener [--interface lo] [--nmea 239.192.0.4:60004]
//               [--alert 239.192.0.4:60004] [--binary 239.192.0.24:60024]
//               [--sentences DPT,DBT,ALF] [--timestamps] [--ship-interface NAME]
// The defaults are the unit's own: NMEA group NAVD, the alert group on the
// NMEA group, and the binary image group. With --ship-interface the NMEA and
// alert groups are joined on that device instead (the unit's ship side in a
// private test network); the listener never sends. Ctrl-C stops it.

#include "loopbackendpoint.h"
#include "multicastlistener.h"
#include "system/terminationsignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace
{
int fail(const QString& message)
{
    std::fprintf(stderr, "es_listener: %s\n", qPrintable(message));
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Prints what arrives on the unit's multicast groups (loopback device only).");
    parser.addHelpOption();
    const QCommandLineOption interface("interface", "Loopback device to join the groups on.", "name", "lo");
    const QCommandLineOption nmea("nmea", "The ship's NMEA group.", "group:port", "239.192.0.4:60004");
    const QCommandLineOption alert("alert", "The alert group.", "group:port", "239.192.0.4:60004");
    const QCommandLineOption binary("binary", "The binary image group.", "group:port", "239.192.0.24:60024");
    const QCommandLineOption sentences("sentences", "Print only these sentence formatters (e.g. DPT,DBT,ALF).", "list");
    const QCommandLineOption timestamps("timestamps", "Start every line with the time of day (hh:mm:ss.zzz).");
    const QCommandLineOption ship("ship-interface", "Device to join the NMEA and alert groups on.", "name");
    parser.addOptions({ interface, nmea, alert, binary, sentences, timestamps, ship });
    parser.process(app);

    QString error;
    const QNetworkInterface loopback = LoopbackEndpoint::loopbackInterface(parser.value(interface), &error);
    if (!loopback.isValid())
        return fail(error);
    const LoopbackEndpoint nmeaGroup = LoopbackEndpoint::parse(parser.value(nmea), &error);
    const LoopbackEndpoint alertGroup
        = nmeaGroup.isValid() ? LoopbackEndpoint::parse(parser.value(alert), &error) : LoopbackEndpoint();
    const LoopbackEndpoint binaryGroup
        = alertGroup.isValid() ? LoopbackEndpoint::parse(parser.value(binary), &error) : LoopbackEndpoint();
    if (!binaryGroup.isValid())
        return fail(error);

    TerminationSignals quit_on_signals;
    MulticastListener listener(loopback, stdout);
    listener.setSentenceFilter(parser.value(sentences).split(QLatin1Char(','), Qt::SkipEmptyParts));
    listener.setTimestamps(parser.isSet(timestamps));
    if (parser.isSet(ship)) {
        const QNetworkInterface device = QNetworkInterface::interfaceFromName(parser.value(ship));
        if (!device.isValid() || !device.flags().testFlag(QNetworkInterface::IsUp))
            return fail(QStringLiteral("no device %1 that is up").arg(parser.value(ship)));
        listener.setSentenceDevice(device);
    }
    if (!listener.listenToSentences(QStringLiteral("NMEA"), nmeaGroup, &error)
        || !listener.listenToSentences(QStringLiteral("ALERT"), alertGroup, &error)
        || !listener.listenToImages(binaryGroup, &error))
        return fail(error);
    std::fprintf(stderr, "es_listener: NMEA %s, alerts %s, images %s on %s\n", qPrintable(nmeaGroup.toString()),
        qPrintable(alertGroup.toString()), qPrintable(binaryGroup.toString()), qPrintable(loopback.name()));
    return app.exec();
}
