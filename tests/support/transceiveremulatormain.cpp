// The transceiver board on a pseudo-terminal, for demo runs and whole-program
// tests of keelbox. Prints the serial device to open; with --link PATH a
// symbolic link at PATH leads to it (e.g. $ES_ROOT/dev/ttyS2).
//   es_transceiver_emulator [--link PATH] [--seed N] [--depth M] [--drift M] [--delay MS]

#include "transceiveremulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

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
    parser.addOptions({link, seed, depth, drift, delay});
    parser.process(app);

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
    emulator.setRecordDelay(parser.value(delay).toInt());
    const int result = app.exec();
    ::close(slave);
    ::close(master);
    return result;
}
