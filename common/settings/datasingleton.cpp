/*
 * One holder, made on the first call and never freed, points at the ESDataClass root.
 */
#include "datasingleton.h"

#include "esdataclass.h"

DataSingleton* DataSingleton::instance()
{
    static DataSingleton* holder = new DataSingleton;
    return holder;
}

DataSingleton::DataSingleton()
    : m_data(ESDataClass::instance())
{
}

void DataSingleton::changeSystemType(const QString& name)
{
    // Any name containing "es", in any case, selects that root again; other names keep the current
    // one.
    if (name.contains(QLatin1String("es"), Qt::CaseInsensitive))
        m_data = ESDataClass::instance();
}
