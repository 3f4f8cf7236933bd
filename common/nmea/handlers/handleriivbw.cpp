#include "handleriivbw.h"

// Reuses HandlerVbw under the fixed address IIVBW.
HandlerIivbw::HandlerIivbw(QObject* parent)
    : HandlerVbw(QStringLiteral("IIVBW"), true, parent)
{
}
