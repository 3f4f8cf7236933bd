/*
 * Keeps a list of history points, at most kCapacity long, that is rebuilt from file or
 * communication text or extended one point at a time.
 */
#include "eshistoryserializableclass.h"

EsHistorySerializableClass::EsHistorySerializableClass(QObject* parent)
    : HistorySerializableClass(parent)
{
    registerMetatypes();
}

void EsHistorySerializableClass::registerMetatypes()
{
    // Registration is skipped once the last of the three names is already known.
    if (QMetaType::type("QList<ESHistoryPoint*>*") != QMetaType::UnknownType)
        return;
    qRegisterMetaType<ESHistoryPoint*>("ESHistoryPoint*");
    qRegisterMetaType<QList<ESHistoryPoint*>>("QList<ESHistoryPoint*>");
    qRegisterMetaType<QList<ESHistoryPoint*>*>("QList<ESHistoryPoint*>*");
}

void EsHistorySerializableClass::deleteDataList()
{
    qDeleteAll(m_points);
    m_points.clear();
}

bool EsHistorySerializableClass::readPoints(QString& text)
{
    // Points end in ";" and the file form puts them on lines of their own.
    text.remove(QLatin1Char('\n'));
    // Counts the non-empty parts: "a;b;" gives 2 points. The number of points created is capped at
    // kCapacity.
    int count = 0;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        if (!part.isEmpty())
            ++count;
    }
    deleteDataList();
    while (m_points.size() < qMin(count, kCapacity))
        m_points.append(new ESHistoryPoint(this));
    // Replacing ";" with "," lets deserializeProperties read every point as one comma-separated
    // list.
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    return deserializeProperties(text);
}

bool EsHistorySerializableClass::deserializePropertiesFromFile(QString& text)
{
    // Empty file text clears the list and counts as success.
    if (text.isEmpty()) {
        deleteDataList();
        return true;
    }
    return readPoints(text);
}

bool EsHistorySerializableClass::deserializePropertiesFromCommunication(QString& text)
{
    return readPoints(text);
}

bool EsHistorySerializableClass::deserializePointFromCommunication(QString& text)
{
    // When the list is full, a looped list drops its oldest point and a list that does not loop
    // refuses the new point by returning false.
    if (m_points.size() >= kCapacity) {
        if (!m_looped)
            return false;
        delete m_points.takeFirst();
    }
    auto* point = new ESHistoryPoint(this);
    m_points.append(point);
    return point->deserializePropertiesFromCommunication(text);
}

QString EsHistorySerializableClass::serializePropertiesForFile()
{
    QString text = HistorySerializableClass::serializePropertiesForFile();
    text.chop(1);
    return text;
}

QString EsHistorySerializableClass::serializePropertiesForCommunication()
{
    QString text = HistorySerializableClass::serializePropertiesForCommunication();
    text.chop(1);
    return text;
}
