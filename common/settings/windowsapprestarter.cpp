/*
 * Keeps the interface name and the exit hook in function-local statics and restarts the program by
 * starting its own executable detached with restartArguments, then ending this process through the
 * hook. The default hook is QCoreApplication::exit, so the end comes when the event loop returns;
 * an empty hook restores that default.
 */
#include "windowsapprestarter.h"

#include "system/commandrunner.h"

#include <QCoreApplication>
#include <QDebug>

QString& WindowsAppRestarter::storedName()
{
    static QString name;
    return name;
}

WindowsAppRestarter::ExitHook& WindowsAppRestarter::exitHook()
{
    static ExitHook hook = [](int exitCode) { QCoreApplication::exit(exitCode); };
    return hook;
}

void WindowsAppRestarter::setExitHook(ExitHook hook)
{
    exitHook() = hook ? hook : [](int exitCode) { QCoreApplication::exit(exitCode); };
}

void WindowsAppRestarter::setNetInterfaceName(const QString& name)
{
    storedName() = name;
}

QString WindowsAppRestarter::netInterfaceName()
{
    return storedName();
}

QStringList WindowsAppRestarter::restartArguments()
{
    // Separate arguments, never a shell line: the interface name cannot
    // become part of a command.
    return {QStringLiteral("spec-net-interface"), storedName(), QStringLiteral("load-msg"),
            QStringLiteral("Restarting application with new system type...")};
}

bool WindowsAppRestarter::restartApp()
{
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList arguments = restartArguments();
    qDebug().noquote() << "Restart command: " << program << arguments.join(QLatin1Char(' '));
    // On failure the hook is not called and this process keeps running.
    if (!CommandRunner::instance().startDetached(program, arguments)) {
        qWarning() << "Restart failed: the program did not start again";
        return false;
    }
    exitHook()(0);
    return true;
}
