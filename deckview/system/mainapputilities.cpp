/*
 * Start-up helpers for the program. One finds other running copies under the same user and kills
 * them through the shared command runner. The other is a Qt message handler: it formats each
 * message with its source file, line and function, prints it to standard error and appends it to a
 * per-application debug file. A mutex serialises the handler, so messages from several threads do
 * not interleave in either output.
 */
#include "mainapputilities.h"

#include "system/commandrunner.h"
#include "system/rootpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {
// Maps a Qt message type to the label put before the text; an unlisted value gives an empty
// prefix.
QString typePrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug: ");
    case QtWarningMsg:
        return QStringLiteral("Warning: ");
    case QtCriticalMsg:
        return QStringLiteral("Critical: ");
    case QtFatalMsg:
        return QStringLiteral("Fatal: ");
    case QtInfoMsg:
        return QStringLiteral("Info: ");
    }
    return QString();
}

// Only a plain process id may reach kill: "-1" would end every process.
bool isProcessId(const QString& text)
{
    // The pattern rejects signs, spaces and empty text, and the > 1 test also rejects 0 and 1. For
    // example, "1234" passes, while "-1", "0" and "1" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch() && text.toLongLong() > 1;
}
} // namespace

// Only processes of our own user are candidates: another user's program of
// the same name is none of ours to end.
void MainAppUtilities::runSingleNewInstance()
{
    const QString ownId = QString::number(QCoreApplication::applicationPid());
    // -u limits the match to the effective user id and -x to the exact application name; the call
    // may wait up to 30000 ms.
    const CommandRunner::Result listed = CommandRunner::instance().run(
        QStringLiteral("pgrep"),
        {QStringLiteral("-u"), QString::number(geteuid()), QStringLiteral("-x"), QCoreApplication::applicationName()},
        30000);
    const QStringList ids =
        QString::fromLatin1(listed.output).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // One id or none means only this process, or nothing, matched, so nothing is ended.
    if (ids.size() <= 1)
        return;
    for (const QString& id : ids) {
        // Our own id is skipped so the new instance survives. kill -9 cannot be caught, so the
        // others end without cleanup.
        if (id != ownId && isProcessId(id))
            CommandRunner::instance().run(QStringLiteral("kill"), {QStringLiteral("-9"), id}, 30000);
    }
}

void MainAppUtilities::myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Static, so every call, from any thread, locks the same mutex.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString text = typePrefix(type) + message + QStringLiteral(" File: ") + QString::fromUtf8(context.file)
        + QStringLiteral(" Line: ") + QString::number(context.line) + QStringLiteral(" Function: ")
        + QString::fromUtf8(context.function);
    const QByteArray encoded = text.toLocal8Bit();
    // The flush makes the line visible at once, even when the abort below follows.
    std::fprintf(stderr, "%s \n", encoded.constData());
    std::fflush(stderr);

    QFile file(RootPath::resolve(QStringLiteral("/opt/") + QCoreApplication::applicationName()
                                 + QStringLiteral("_debug.txt")));
    // The file is opened in append mode and closed for each message, so earlier lines are kept. A
    // failed open skips only the file copy; stderr has already received the text.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QTextStream out(&file);
        out << text << Qt::endl;
        file.close();
    }
    // Fatal messages end the process only after both outputs have been written.
    if (type == QtFatalMsg)
        std::abort();
}

void ignoreDebugOutput(QtMsgType, const QMessageLogContext&, const QString&)
{
}
