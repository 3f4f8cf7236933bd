// The transceiver board on a pseudo-terminal, for demo runs and whole-program
// tests of keelbox. Prints the serial device to open; with --link PATH a
// symbolic link at PATH leads to it (e.g. $ES_ROOT/dev/ttyS2). Lines on
// standard input script the sea floor: "depth M" moves the bottom to M metres
// at once, "speed V" makes it move on at V m/s (negative: rising), "echo off"
// and "echo on" lose the bottom echo and bring it back, "fault NAME" makes
// the board or its line go wrong from then on ("fault none" ends it; the
// names are those of --fault), "full-scale N" makes N the largest sample from
// then on. Every parameter sentence taken is printed as
// "PARAMETERS <sentence>".
//   es_transceiver_emulator [--link PATH] [--seed N] [--depth M] [--drift M] [--speed V] [--delay MS]
//                           [--sea] [--snr DB] [--snr-depth M] [--fading DB] [--multiple DB] [--layer M]
//                           [--layer-db DB] [--fault NAME] [--full-scale N]
// The samples saturate at 65278, where the board's receiver does; with
// --full-scale 65535 they saturate at a 16-bit converter's full scale, and
// random samples (fault random) are drawn up to it.
// Both echoes follow the gain, power and pulse the board was sent and grow as
// the floor comes up. Without --sea the echo is clean (a sharp echo over a few
// counts of noise); --sea gives the echo of a real sea (Rayleigh noise, an
// echo --snr over it at --snr-depth at full power, fading, multiples when
// --multiple is given, a scattering layer from --layer on).

#include "transceiveremulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption link("link", "Symbolic link to create to the serial device.", "path");
    const QCommandLineOption seed("seed", "Seed of the noise.", "n", "1");
    const QCommandLineOption depth("depth", "Depth of the bottom in metres.", "m", "20");
    const QCommandLineOption drift("drift", "Change of depth per ping in metres.", "m", "0");
    const QCommandLineOption delay("delay", "Milliseconds from a ping to its record.", "ms", "20");
    const QCommandLineOption speed("speed", "Speed of the floor in m/s (negative: rising).", "v", "0");
    const QCommandLineOption sea("sea", "The echo of a real sea instead of a clean one.");
    const QCommandLineOption snr("snr", "Bottom echo over the noise RMS in dB, at --snr-depth and full power.", "db",
                                 "20");
    const QCommandLineOption snrDepth("snr-depth",
                                      "Depth in metres where the echo has --snr; it falls as one over the depth.", "m",
                                      "35");
    const QCommandLineOption fading("fading", "Spread of the echo strength from ping to ping in dB.", "db", "3");
    const QCommandLineOption multiple("multiple", "The echo at twice the depth is this much weaker in dB.", "db", "0");
    const QCommandLineOption layer("layer", "Top of a scattering layer in metres.", "m", "0");
    const QCommandLineOption layerDb("layer-db", "The layer's return under the bottom echo in dB.", "db", "6");
    const QCommandLineOption fault("fault",
                                   "The board goes wrong: none, corrupt (random 16-bit samples), random (random "
                                   "samples up to the board's full scale), garbage (around the "
                                   "answers), truncated, resolution (a wrong resolution field), long (records), "
                                   "fail (FAIL answers), silence, mixed (one of these for every command).",
                                   "name", "none");
    const QCommandLineOption fullScale("full-scale",
                                       "The largest sample: 65278 where the receiver saturates, 65535 for a "
                                       "converter that saturates at its full scale.",
                                       "n", QString::number(EmulatedEcho::kReceiverFullScale));
    parser.addOptions({link, seed, depth, drift, delay, speed, sea, snr, snrDepth, fading, multiple, layer, layerDb,
                       fault, fullScale});
    parser.process(app);
    bool topOk = false;
    const int top = parser.value(fullScale).toInt(&topOk);
    if (!topOk || top < 1 || top > EmulatedEcho::kConverterFullScale) {
        std::fprintf(stderr, "full scale %s is not 1 to 65535\n", qPrintable(parser.value(fullScale)));
        return 1;
    }
    TransceiverEmulator::Fault startFault = TransceiverEmulator::Fault::None;
    if (!TransceiverEmulator::faultFromName(parser.value(fault), &startFault)) {
        std::fprintf(stderr, "unknown fault %s\n", qPrintable(parser.value(fault)));
        return 1;
    }

    int master = -1;
    int slave = -1;
    char name[128] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    if (parser.isSet(link)) {
        QFile::remove(parser.value(link));
        if (!QFile::link(QString::fromLocal8Bit(name), parser.value(link))) {
            std::fprintf(stderr, "cannot create the link %s\n", qPrintable(parser.value(link)));
            return 1;
        }
    }
    std::printf("%s\n", name);
    std::fflush(stdout);

    TransceiverEmulator emulator(master, parser.value(seed).toUInt());
    emulator.setDepth(parser.value(depth).toDouble(), parser.value(drift).toDouble());
    emulator.setSpeed(parser.value(speed).toDouble());
    emulator.setRecordDelay(parser.value(delay).toInt());
    TransceiverEmulator::Sea water;
    water.realistic = parser.isSet(sea);
    water.snrDb = parser.value(snr).toDouble();
    water.snrDepth = parser.value(snrDepth).toDouble();
    water.fadingDb = parser.value(fading).toDouble();
    water.multipleDb = parser.value(multiple).toDouble();
    water.layerDepth = parser.value(layer).toDouble();
    water.layerDb = parser.value(layerDb).toDouble();
    emulator.setSea(water);
    emulator.setFullScale(top);
    emulator.setFault(startFault);
    QObject::connect(&emulator, &TransceiverEmulator::commandReceived, &app, [](const QByteArray& command) {
        if (command.startsWith("$NLSP")) {
            std::printf("PARAMETERS %s\n", command.trimmed().constData());
            std::fflush(stdout);
        }
    });
    const double drift_per_ping = parser.value(drift).toDouble();
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        pending.append(chunk, static_cast<int>(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QStringList words = QString::fromLatin1(pending.left(end)).simplified().split(QLatin1Char(' '));
            pending.remove(0, end + 1);
            bool ok = false;
            const double value = words.value(1).toDouble(&ok);
            const QString command = words.value(0);
            if (command == QLatin1String("depth") && ok)
                emulator.setDepth(value, drift_per_ping);
            else if (command == QLatin1String("speed") && ok)
                emulator.setSpeed(value);
            else if (command == QLatin1String("echo"))
                emulator.setEchoLost(words.value(1) == QLatin1String("off"));
            else if (command == QLatin1String("full-scale") && ok && value >= 1.0
                     && value <= EmulatedEcho::kConverterFullScale)
                emulator.setFullScale(int(value));
            else if (TransceiverEmulator::Fault named; command == QLatin1String("fault")
                     && TransceiverEmulator::faultFromName(words.value(1), &named))
                emulator.setFault(named);
        }
        if (pending.size() > 1024)
            pending.clear();
    });
    const int result = app.exec();
    ::close(slave);
    ::close(master);
    return result;
}
