// Listens, on the loopback device, to what the unit publishes: every NMEA
// sentence of the ship's group and of the alert group as it arrives, and once
// a second a summary of the echogram images on the binary group.
//   es_listener [--interface lo] [--nmea 239.192.0.4:60004]
//               [--alert 239.192.0.4:60004] [--binary 239.192.0.24:60024]
//               [--sentences DPT,DBT,ALF] [--timestamps]
// The defaults are the unit's own: NMEA group NAVD, the alert group on the
// NMEA group, and the binary image group. Ctrl-C stops it.

#include "loopbackendpoint.h"
#include "multicastlistener.h"
#include "quitonsignal.h"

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
    parser.addOptions({ interface, nmea, alert, binary, sentences, timestamps });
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

    QuitOnSignal::install();
    MulticastListener listener(loopback, stdout);
    listener.setSentenceFilter(parser.value(sentences).split(QLatin1Char(','), Qt::SkipEmptyParts));
    listener.setTimestamps(parser.isSet(timestamps));
    if (!listener.listenToSentences(QStringLiteral("NMEA"), nmeaGroup, &error)
        || !listener.listenToSentences(QStringLiteral("ALERT"), alertGroup, &error)
        || !listener.listenToImages(binaryGroup, &error))
        return fail(error);
    std::fprintf(stderr, "es_listener: NMEA %s, alerts %s, images %s on %s\n", qPrintable(nmeaGroup.toString()),
        qPrintable(alertGroup.toString()), qPrintable(binaryGroup.toString()), qPrintable(loopback.name()));
    return app.exec();
}
