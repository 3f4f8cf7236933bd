/*
 * Prepares the process once for fuzzing: setUp picks the role, points ES_ROOT at a temporary
 * directory kept until exit, creates the application object from static arguments, silences
 * messages and installs a recording command runner. settle then runs after each input, flushing
 * events and deferred deletions and forgetting the recorded commands.
 */
#include "fuzzenvironment.h"

#include "recordingcommandrunner.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

namespace {
bool g_junction_box = false;
RecordingCommandRunner* g_runner = nullptr;

void silence(QtMsgType, const QMessageLogContext&, const QString&)
{
}
} // namespace

void FuzzEnvironment::setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Any other value, or none, selects the display role.
    g_junction_box = qgetenv("ES_FUZZ_ROLE") == "junctionbox";
    SystemInformation::selectRole(g_junction_box ? SystemInformation::Role::JunctionBox
                                                 : SystemInformation::Role::Display);
    QLocale::setDefault(QLocale::c());
    static QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler(silence);
    g_runner = new RecordingCommandRunner;
}

void FuzzEnvironment::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (g_runner)
        g_runner->calls.clear();
}

bool FuzzEnvironment::junctionBox()
{
    return g_junction_box;
}
