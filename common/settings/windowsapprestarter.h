#pragma once

#include <QString>
#include <QStringList>

// Restarts the program itself with a network interface named on its command
// line (a sibling product's change of system type).
class WindowsAppRestarter
{
public:
    static void setNetInterfaceName(const QString& name);
    static QString netInterfaceName();
    // The arguments the program is restarted with.
    static QStringList restartArguments();
    // Starts the program again on its own and ends this one with exit code 0.
    // Nothing is ended when the new program did not start.
    static bool restartApp();

    // How the program ends after the restart; tests record the exit instead.
    using ExitHook = void (*)(int exitCode);
    static void setExitHook(ExitHook hook);

private:
    static ExitHook& exitHook();
    static QString& storedName();
};
