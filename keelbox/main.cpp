#include "system/tkasystem.h"

#include "system/programmain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    return ProgramMain::run(argc, argv, SystemInformation::Role::JunctionBox, QStringLiteral("Junction box"), [] {
        TkaSystem system;
        system.start(QString(), false, false);
        QApplication::setQuitOnLastWindowClosed(false);
        return QApplication::exec();
    });
}
