/*
 * Builds a setup page with one row per class-info entry of a settings object's meta-object. Each
 * row takes its label text from that entry's value and its button name from a prefix, the entry
 * name and a suffix. init must run first, because initGeometry creates the scroll area that
 * createOption fills and initScrollAreaGeometry sizes. getOptionButtonName reuses the same prefix
 * and suffix, so that setOptionsEnabled in the base class can find the buttons later.
 */
#include "serializablebasedgenericsetup.h"

#include "settings/serializableclass.h"
#include "settings/setupserializableclass.h"

#include <QMetaClassInfo>

SerializableBasedGenericSetup::SerializableBasedGenericSetup(QWidget* parent)
    : SimpleGenericSetup(parent)
{
}

void SerializableBasedGenericSetup::init(SerializableClass* settings, const QSize& size, const QStringList& order,
                                         const QStringList& excluded)
{
    initGeometry(size);
    initOptions(settings, order, excluded);
}

void SerializableBasedGenericSetup::initOptions(SerializableClass* settings, const QStringList& order,
                                                const QStringList& excluded)
{
    // A null settings object leaves the page without rows, and the scroll contents are not sized
    // either.
    if (!settings)
        return;
    // Shared with the junction box: "es"; the display's own settings: "ls".
    const bool shared = qobject_cast<SetupSerializableClass*>(settings) != nullptr;
    m_buttonNamePrefix = QLatin1String(shared ? "es" : "ls") + QStringLiteral("_st_");
    // For example, with the display's own settings, an object named engine and an entry speed, the
    // button is named ls_st_speed_engine_btn.
    m_buttonNameSuffix = QStringLiteral("_") + settings->objectName() + QStringLiteral("_btn");

    const QMetaObject* meta = settings->metaObject();
    int excludedSoFar = 0;
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        const QString name = QLatin1String(info.name());
        int row = i;
        // A non-empty order sets each row from the name's position in that order. Names absent
        // from it are dropped before the exclusion check, so they do not shift any rows.
        if (!order.isEmpty()) {
            row = order.indexOf(name);
            if (row < 0)
                continue;
        }
        // Each excluded entry pulls the later rows up by one. Without an order, with entries a, b
        // and c where b is excluded, c lands on row 1.
        if (excluded.contains(name)) {
            ++excludedSoFar;
            continue;
        }
        createOption(getLabelText(info), getOptionButtonName(name), row - excludedSoFar);
    }
    initScrollAreaGeometry();
}

// "labelText=" wins over "nameToDisplay=", which wins over the property name.
QString SerializableBasedGenericSetup::getLabelText(const QMetaClassInfo& info)
{
    QString text = QLatin1String(info.name());
    // For example, the value "nameToDisplay=Max_Speed labelText=Top_Speed" gives "Top Speed".
    // Because the value is split on spaces, a label with spaces must spell them as underscores.
    const QStringList words = QString::fromLatin1(info.value()).split(QLatin1Char(' '));
    for (const QString& word : words) {
        if (word.contains(QLatin1String("labelText="))) {
            text = word.mid(word.lastIndexOf(QLatin1Char('=')) + 1);
            break;
        }
        if (word.contains(QLatin1String("nameToDisplay=")))
            text = word.mid(word.lastIndexOf(QLatin1Char('=')) + 1);
    }
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString SerializableBasedGenericSetup::getOptionButtonName(const QString& option) const
{
    // The prefix and suffix stay empty until initOptions has run with a non-null settings object.
    return m_buttonNamePrefix + option + m_buttonNameSuffix;
}
