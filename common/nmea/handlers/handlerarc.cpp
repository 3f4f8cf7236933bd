#include "handlerarc.h"

// Handles ARC sentences with no bound object, marked as only forwarded.
HandlerArc::HandlerArc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ARC"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
