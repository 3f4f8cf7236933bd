#include "estestscreensetup.h"

ESTestScreenSetup::ESTestScreenSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , m_date_time_format(QStringLiteral("dd-MM-yyyy-hh-mm"))
{
    setNmea1MirrorToOutput(0);
    setNmea2MirrorToOutput(0);
    setNmea3MirrorToOutput(0);
}

bool ESTestScreenSetup::isCommandField(const QString& name) const
{
    // The display steps its page or picture speed on each of these texts.
    return name == QLatin1String("ChangePageOnScreen") || name == QLatin1String("ChangePicSpeedOnScreen");
}
