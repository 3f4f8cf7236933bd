// The transceiver board on a pseudo-terminal, for demo runs and whole-program
// tests of keelbox. Prints the serial device to open; with --link PATH a
// symbolic link at PATH leads to it (e.g. $ES_ROOT/dev/ttyS2). A line
// "depth M" on standard input moves the bottom to M metres. Every parameter
// sentence taken is printed as "PARAMETERS <sentence>".
//   es_transceiver_emulator [--link PATH] [--seed N] [--depth M] [--drift M] [--delay MS]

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
    QObject::connect(&emulator, &TransceiverEmulator::commandReceived, &app, [](const QByteArray& command) {
        if (command.startsWith("$NLSP")) {
            std::printf("PARAMETERS %s\n", command.trimmed().constData());
            std::fflush(stdout);
        }
    });
    const double drift_per_ping = parser.value(drift).toDouble();
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        char line[128] = {};
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof(line) - 1);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        const QStringList words = QString::fromLatin1(line, static_cast<int>(got)).simplified().split(QLatin1Char(' '));
        bool ok = false;
        const double metres = words.value(1).toDouble(&ok);
        if (words.value(0) == QLatin1String("depth") && ok)
            emulator.setDepth(metres, drift_per_ping);
    });
    const int result = app.exec();
    ::close(slave);
    ::close(master);
    return result;
}
