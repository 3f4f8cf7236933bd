/*
 * Strips secret fields from settings texts. Whole-object texts lose their secret entries,
 * single-property texts of a secret field become empty, and texts naming no secret pass through
 * unchanged.
 */
#include "secretsettings.h"

#include <algorithm>

namespace {
const QString kSingleProperty = QStringLiteral("SingleProperty");

// The field an entry names: "Name=value", "Name(stamp)=value" or "Name=value=T".
QString fieldOf(const QString& entry)
{
    return entry.section(QLatin1Char('='), 0, 0).section(QLatin1Char('('), 0, 0);
}
} // namespace

const QStringList& SecretSettings::fieldNames()
{
    static const QStringList names{QStringLiteral("MaintenancePasswordHash"), QStringLiteral("AlwaysAcceptedSFI")};
    return names;
}

QString SecretSettings::withoutSecrets(const QString& text)
{
    const QStringList& secrets = fieldNames();
    if (std::none_of(secrets.cbegin(), secrets.cend(), [&text](const QString& name) { return text.contains(name); }))
        return text;
    const QStringList entries = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The second entry marks the single-property form, whose last entry names the field. With
    // fewer than two entries, value() yields an empty text and the whole-object path runs.
    if (entries.value(1) == kSingleProperty)
        return secrets.contains(fieldOf(entries.last())) ? QString() : text;
    QStringList kept;
    for (const QString& entry : entries) {
        if (!secrets.contains(fieldOf(entry)))
            kept.append(entry);
    }
    return kept.join(QLatin1Char(','));
}
