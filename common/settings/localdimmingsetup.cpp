/*
 * Builds one dimming preset and sends an echogram colour to the page named by a letter. The
 * default and copy constructors pass the reserved name and copy no values.
 */
#include "localdimmingsetup.h"

LocalDimmingSetup::LocalDimmingSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

LocalDimmingSetup::LocalDimmingSetup()
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

LocalDimmingSetup::LocalDimmingSetup(const LocalDimmingSetup&)
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void LocalDimmingSetup::setEchogramColorForPage(int value, const QString& page)
{
    // The match is exact, so lowercase or longer page texts set nothing.
    if (page == QLatin1String("A"))
        setEchogramColorPageA(value);
    else if (page == QLatin1String("B"))
        setEchogramColorPageB(value);
    else if (page == QLatin1String("C"))
        setEchogramColorPageC(value);
}
