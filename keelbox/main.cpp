#include "system/tkasystem.h"

#include "settings/backgroundsetupwrites.h"
#include "system/freedmemory.h"
#include "system/programmain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Runs for months and writes its PDF pairs on short-lived threads.
    FreedMemory::keepThresholdsFixed();
    return ProgramMain::run(argc, argv, SystemInformation::Role::JunctionBox, QStringLiteral("Junction box"), [] {
        // Made first and ended last: setup saves of the whole run, also
        // those of the system's own end, reach the disk.
        BackgroundSetupWrites setup_writes;
        TkaSystem system;
        system.start(QString(), false, false);
        QApplication::setQuitOnLastWindowClosed(false);
        return QApplication::exec();
    });
}
