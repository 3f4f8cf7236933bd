#include "programmain.h"

#include "system/commandrunner.h"
#include "system/dryruncommandrunner.h"
#include "system/terminationsignals.h"

#include <QApplication>
#include <QDebug>
#include <QProcessEnvironment>
#include <QStringList>

#include <exception>
#include <memory>

namespace {

QtMessageHandler g_writeLine = nullptr;

// A message of several lines (or a logged text carrying line breaks) goes out
// as so many lines, each with its own time: no line of the log is without
// one, and no logged text can pass for a line of its own.
void writeEachLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        g_writeLine(type, context, line);
}

} // namespace

namespace ProgramMain {

int run(int argc, char* argv[], SystemInformation::Role role, const QString& name, const std::function<int()>& body)
{
    SystemInformation::selectRole(role);
    // Every line of the log says when it was written (QT_MESSAGE_PATTERN still wins).
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddThh:mm:ss.zzz} %{message}"));
    if (!g_writeLine)
        g_writeLine = qInstallMessageHandler(writeEachLine);
    // A demonstration or test run logs the commands that would change the
    // machine (reboot, clock, interfaces) instead of running them.
    std::unique_ptr<DryRunCommandRunner> dry_run;
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("ES_DRY_RUN_COMMANDS"))) {
        dry_run = std::make_unique<DryRunCommandRunner>();
        CommandRunner::setInstance(dry_run.get());
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    int exit_code = 1;
    try {
        TerminationSignals stop_on_signals;
        exit_code = body();
    } catch (const char* text) {
        // A start-up that failed is no success.
        qCritical().noquote() << name + QStringLiteral(" stopped:") << text;
        exit_code = 1;
    } catch (const std::exception& error) {
        qCritical().noquote() << name + QStringLiteral(" stopped:") << error.what();
        exit_code = 1;
    }
    application.reset();
    CommandRunner::setInstance(nullptr);
    return exit_code;
}

} // namespace ProgramMain
