/*
 * Starts the display program. ProgramMain runs the lambda for the Display role, which brings up a
 * TkaSystem, logs the startup milliseconds and blocks in the Qt event loop.
 */
#include "system/tkasystem.h"

#include "system/programmain.h"
#include "system/screenshotwriter.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <memory>

int main(int argc, char* argv[])
{
    QElapsedTimer started;
    started.start();
    return ProgramMain::run(argc, argv, SystemInformation::Role::Display, QStringLiteral("Display"), [&started] {
        // The system lives on the lambda's stack, so it stays up until the event loop returns.
        TkaSystem system;
        system.start(QString(), false, false);
        qDebug().noquote() << QStringLiteral("Main total: ") + QString::number(started.elapsed());
        // Runs without a screen show the display through pictures.
        std::unique_ptr<ScreenshotWriter> screenshots(ScreenshotWriter::fromEnvironment(nullptr));
        return QApplication::exec();
    });
}
