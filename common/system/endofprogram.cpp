#include "endofprogram.h"

#include "settings/watchdogsingletonwrapper.h"
#include "system/systeminformation.h"

#include <QString>
#include <QThread>

int EndOfProgram::limitMs()
{
    return SystemInformation::instance().isSoftwareJB() ? kJunctionBoxLimitMs : kDisplayLimitMs;
}

void EndOfProgram::watch(int limitMs)
{
    WatchdogSingletonWrapper& watchdog = WatchdogSingletonWrapper::instance();
    if (!watchdog.installedWatchdog())
        return;
    // The new entry replaces the running one. Kick timers tick only in an
    // event loop, which has ended, and the new one's first kick would come
    // long after the limit anyway: the whole end counts.
    const auto limit = static_cast<unsigned int>(limitMs);
    watchdog.registerThread(QThread::currentThread(), 2 * limit, limit, QStringLiteral("Main thread (ending)"));
}
