#include "handleralr.h"

// Handles ALR sentences with no bound object, marked as only forwarded.
HandlerAlr::HandlerAlr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALR"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
