#include "handleralf.h"

// Handles ALF sentences with no bound object, marked as only forwarded.
HandlerAlf::HandlerAlf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALF"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
