// The other program of the unit for the whole-road test: its NMEA road over
// its real sockets (ProgramRoad), in the network namespace of the test that
// starts it. Commands, one a line on standard input:
//   !CHANGE Record[.Child...].Field=value   a setup value, sent as the program sends it
//   !DEPTH metres                the transducer depth, sent as one runtime value
//   !REPORT Record.Field         answers "STATE Record.Field=value"
//   !QUIT
// It writes "READY" once its sockets are open.
//
// Usage: es_road_peer display|junctionbox
// Board paths lie under ES_ROOT; no command is ever run.

#include "programroad.h"
#include "recordingcommandrunner.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/serializableclass.h"
#include "system/commandrunner.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// The record of "Record.Child....Field": every part but the last names a child.
SerializableClass* setupRecord(const QString& path)
{
    const QStringList parts = path.split('.');
    SerializableClass* record = ESDataClass::instance()->getESSetup();
    for (int i = 0; record && i + 1 < parts.size(); ++i)
        record = record->childOfField(parts.at(i));
    return record == ESDataClass::instance()->getESSetup() ? nullptr : record;
}

QString fieldOf(const QString& path)
{
    return path.section('.', -1);
}

void handleLine(const QString& line)
{
    const QString verb = line.section(' ', 0, 0);
    const QString argument = line.section(' ', 1);
    if (verb == QLatin1String("!CHANGE")) {
        const QString path = argument.section('=', 0, 0);
        SerializableClass* record = setupRecord(path);
        const QString field = fieldOf(path);
        if (record && record->writeFieldFromText(field, argument.section('=', 1)))
            record->serializeSingleProperty(field);
    } else if (verb == QLatin1String("!DEPTH")) {
        ESRuntime* runtime = ESDataClass::instance()->getRuntime();
        runtime->writeFieldFromText(QStringLiteral("DepthTransducer"), argument);
        // One runtime value goes out the way a changed setting does.
        runtime->serializeSingleProperty(QStringLiteral("DepthTransducer"), runtime->property("DepthTransducer"));
    } else if (verb == QLatin1String("!REPORT")) {
        SerializableClass* record = setupRecord(argument);
        const QString value = record ? SerializableClass::valueText(record->property(fieldOf(argument).toLatin1()), false)
                                     : QStringLiteral("?");
        writeLine("STATE " + argument + "=" + value);
    } else if (verb == QLatin1String("!QUIT")) {
        QCoreApplication::quit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool junction_box = argc > 1 && QByteArray(argv[1]) == "junctionbox";
    SystemInformation::selectRole(junction_box ? SystemInformation::Role::JunctionBox
                                               : SystemInformation::Role::Display);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GuardedCommandRunner guard;
    CommandRunner::setInstance(&guard);
    ESDataClass::instance();
    ProgramRoad road;

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<int>(count));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            handleLine(line);
        }
    });
    writeLine(QStringLiteral("READY"));
    return app.exec();
}
