/*
 * Keeps the list of temperatures and its '<'-separated text in step. Appending changes both and
 * saves the text. Setting the text rebuilds the list from it.
 */
#include "temperaturehistory.h"

namespace {
const QChar kSeparator = QLatin1Char('<');
const QString kMissingEntry = QStringLiteral("-1");
} // namespace

TemperatureHistory::TemperatureHistory(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

void TemperatureHistory::appendTemperatureValue(float value)
{
    m_history.append(value);
    // The text gets '<' and the value with one decimal, so 15.25 is written as "15.2" or "15.3" as
    // QString::number rounds it.
    m_Values += kSeparator + QString::number(double(value), 'f', 1);
    while (m_history.size() >= kPointsCount) {
        m_history.removeFirst();
        // Removes the text up to and including the first '<', together with the list's first
        // element.
        m_Values.remove(0, m_Values.indexOf(kSeparator) + 1);
    }
    emit ValuesChanged(m_Values);
    serializeSingleProperty(QStringLiteral("Values"));
    writeToFile();
}

void TemperatureHistory::setValues(const QString& value)
{
    // An unchanged text returns early, so no signal is sent and the list is not rebuilt.
    if (value == m_Values)
        return;
    m_Values = value;
    QStringList items = value.split(kSeparator, Qt::SkipEmptyParts);
    // A short text is padded at the front with "-1" entries, so the oldest entries are missing and
    // the newest stay last.
    while (items.size() < kPointsCount) {
        items.prepend(kMissingEntry);
        m_Values.prepend(kMissingEntry + kSeparator);
    }
    m_history.clear();
    for (const QString& item : qAsConst(items)) {
        bool ok = false;
        const float number = item.toFloat(&ok);
        // An entry that does not parse as a number becomes -1 in the list, like a padding entry.
        m_history.append(ok ? number : -1.0f);
    }
    emit ValuesChanged(m_Values);
}
