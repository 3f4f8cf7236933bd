/*
 * A lazily created single instance that starts on the echo sounder's data-info root and selects it
 * again when the system type names it.
 */
#include "datainfosingleton.h"

#include "esdatainfoclass.h"

DataInfoSingleton::DataInfoSingleton()
    : m_current(ESDataInfoClass::instance())
{
}

DataInfoSingleton* DataInfoSingleton::instance()
{
    static DataInfoSingleton* selector = new DataInfoSingleton;
    return selector;
}

void DataInfoSingleton::changeSystemType(const QString& type)
{
    if (type.contains(QLatin1String("es"), Qt::CaseInsensitive))
        m_current = ESDataInfoClass::instance();
}
