#include "handleracn.h"

// Handles ACN sentences with no bound object, marked as only forwarded.
HandlerAcn::HandlerAcn(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("ACN"), false, parent, false, false, false)
{
    setIsJustForwarded(true);
}
