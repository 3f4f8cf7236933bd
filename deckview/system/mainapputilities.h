#pragma once

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// Program-start helpers of the display: ending other running instances and a
// message handler that keeps every message in a debug file as well.
class MainAppUtilities
{
public:
    // Ends the other instances of this program that run as the same user.
    static void runSingleNewInstance();
    // Writes each message to the error output and appends it to
    // /opt/<application name>_debug.txt.
    static void myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

// A message handler that drops every message.
void ignoreDebugOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);
