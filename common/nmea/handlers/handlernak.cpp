#include "handlernak.h"

// NAK handler without a bound object, constructed with the proprietary flag set.
HandlerNak::HandlerNak(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("NAK"), false, parent, true, false, false)
{
}
