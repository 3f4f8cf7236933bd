// A program built on the frame both programs' main runs in, with a body the
// test chooses: "throw" fails its start-up the way the settings model does,
// "exit N" ends the event loop with N, "wait" runs until it is stopped.

#include "system/programmain.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    const char* what = argc > 1 ? argv[1] : "";
    const int code = argc > 2 ? std::atoi(argv[2]) : 0;
    return ProgramMain::run(argc, argv, SystemInformation::Role::Display, QStringLiteral("Probe"), [&] {
        if (std::strcmp(what, "throw") == 0)
            throw "Tried to serialize property that does not exist";
        const bool exit = std::strcmp(what, "exit") == 0;
        QTimer::singleShot(0, [exit, code] {
            std::puts("running");
            std::fflush(stdout);
            if (exit)
                QApplication::exit(code);
        });
        return QApplication::exec();
    });
}
