#include "estestscreensetup.h"

ESTestScreenSetup::ESTestScreenSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , m_date_time_format(QStringLiteral("dd-MM-yyyy-hh-mm"))
{
    setNmea1MirrorToOutput(0);
    setNmea2MirrorToOutput(0);
    setNmea3MirrorToOutput(0);
}
