#include "handleralc.h"

// Handles ALC sentences with no bound object, marked as only forwarded.
HandlerAlc::HandlerAlc(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ALC"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
