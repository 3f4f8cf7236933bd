/*
 * Splits definition texts into blank-separated items and key=value pairs by plain splitting, with
 * no quoting, and derives a field's factory value from its text.
 */
#include "propertydefinition.h"

QStringList PropertyDefinition::items(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

QString PropertyDefinition::itemValue(const QString& item)
{
    const QStringList parts = item.split(QLatin1Char('='), Qt::KeepEmptyParts);
    return parts.size() > 1 ? parts.at(1) : QString();
}

QString PropertyDefinition::value(const QString& text, const QString& key, Qt::CaseSensitivity cs, bool* found)
{
    const QString needle = key + QLatin1Char('=');
    QString result;
    bool any = false;
    for (const QString& item : items(text)) {
        // The key only has to appear inside the item, so the key Range, with its =, also matches
        // an item MaxRange=5.
        if (item.contains(needle, cs)) {
            result = itemValue(item);
            any = true;
        }
    }
    if (found)
        *found = any;
    return result;
}

QStringList PropertyDefinition::listItems(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

QString PropertyDefinition::factoryDefaultValue(const QString& text)
{
    QString defaultValue;
    bool defaultFound = false;
    QString type;
    bool numeric = true;
    for (const QString& item : items(text)) {
        // Each item is tested for defaultValue=, then type=, then isNumeric=, all
        // case-insensitively, and counts only for the first of these it contains.
        if (item.contains(QLatin1String("defaultValue="), Qt::CaseInsensitive)) {
            defaultValue = itemValue(item);
            defaultFound = true;
        } else if (item.contains(QLatin1String("type="), Qt::CaseInsensitive)) {
            type = itemValue(item);
        } else if (item.contains(QLatin1String("isNumeric="), Qt::CaseInsensitive)) {
            numeric = !itemValue(item).contains(QLatin1String("false"), Qt::CaseInsensitive);
        }
    }
    // An explicit default wins even when it is empty. Otherwise type=enum gives 0, and type=value
    // gives 0 unless isNumeric holds false, in which case it gives -/-.
    if (defaultFound)
        return defaultValue;
    if (type.contains(QLatin1String("enum"), Qt::CaseInsensitive))
        return QStringLiteral("0");
    if (type.contains(QLatin1String("value"), Qt::CaseInsensitive))
        return numeric ? QStringLiteral("0") : QStringLiteral("-/-");
    return QString();
}
