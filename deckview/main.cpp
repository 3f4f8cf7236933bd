#include "system/tkasystem.h"

#include "system/commandrunner.h"
#include "system/dryruncommandrunner.h"
#include "system/screenshotwriter.h"
#include "system/systeminformation.h"
#include "system/terminationsignals.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QElapsedTimer started;
    started.start();
    SystemInformation::selectRole(SystemInformation::Role::Display);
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
        TkaSystem system;
        system.start(QString(), false, false);
        qDebug().noquote() << QStringLiteral("Main total: ") + QString::number(started.elapsed());
        // Runs without a screen show the display through pictures.
        std::unique_ptr<ScreenshotWriter> screenshots(ScreenshotWriter::fromEnvironment(nullptr));
        exit_code = QApplication::exec();
    } catch (const char* text) {
        // A start-up that failed is no success.
        qCritical() << "Display stopped:" << text;
        exit_code = 1;
    } catch (const std::exception& error) {
        qCritical() << "Display stopped:" << error.what();
        exit_code = 1;
    }
    application.reset();
    CommandRunner::setInstance(nullptr);
    return exit_code;
}
