#include "signalemitter.h"

namespace {
// The hub signals may be delivered through queued connections.
const int kRegistered = [] {
    qRegisterMetaType<Port>("Port");
    qRegisterMetaType<EnumButtonDir>("EnumButtonDir");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<QStringList>("QStringList");
    return 0;
}();
}

SignalEmitter::SignalEmitter(QObject* parent)
    : QObject(parent)
{
    Q_UNUSED(kRegistered)
}
