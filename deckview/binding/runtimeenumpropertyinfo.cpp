/*
 * Builds a selector whose choices are the values that one runtime page or bottom bar can show. The
 * constructor takes the first enumList item and requires a source object named RuntimeScreenSetup
 * followed by one capital letter, which names the page. It gathers the choices from the class
 * infos of ESRuntime or ESBottomBars, along with each choice's source object names for connector 1
 * and for the other connectors. It raises SettingsError when no choices result or when the choice
 * count differs from the object count.
 */
#include "runtimeenumpropertyinfo.h"

#include "settings/esbottombars.h"
#include "settings/esruntime.h"
#include "settings/propertydefinition.h"
#include "settings/serializableclass.h"
#include "settings/settingserror.h"

#include <QDebug>
#include <QMetaClassInfo>
#include <QRegularExpression>

namespace {
const char* const kConstructorException = "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor exception";

[[noreturn]] void refuse(const char* logText)
{
    qDebug() << logText;
    throw SettingsError(QString::fromLatin1(kConstructorException));
}

void chopLast(QString& text)
{
    text.chop(1);
}
} // namespace

RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo(const QString& definition, SerializableClass* source)
    : EnumPropertyInfo(definition, source)
{
    QString choices;
    bool found = false;
    for (const QString& item : PropertyDefinition::items(definition)) {
        // The first item containing "enumList" anywhere, in this letter case, is taken.
        if (item.contains(QLatin1String("enumList"))) {
            choices = PropertyDefinition::itemValue(item);
            found = true;
            break;
        }
    }
    if (!found)
        refuse("RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor mistake");
    // The match may lie anywhere in the name; "RuntimeScreenSetupA" gives page "A". A null source
    // is matched against an empty text, so construction is refused.
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("RuntimeScreenSetup([A-Z]){1,1}"))
                                             .match(source ? source->objectName() : QString());
    if (!page.hasMatch())
        refuse("RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo - Wrong source class");
    // "RangeBottomBarsInformation" contains "BottomBarsInformation", so it takes the second
    // branch. A list that matches no branch leaves no choices and fails the count check below.
    if (choices.contains(QLatin1String("RuntimeInformation")))
        constructRuntimeInformationList(page.captured(1));
    else if (choices.contains(QLatin1String("BottomBarsInformation")))
        constructBottomBarsInformationList(choices, page.captured(1));
    else if (choices.contains(QLatin1String("RuntimeDataInformation")))
        constructRuntimeWidgetsDataInformationLists(choices);
    if (choiceCount() == 0 || choiceCount() != m_connector1_objects.size()) {
        qDebug() << "wrong enum property info parameters!";
        throw SettingsError(QStringLiteral("wrong enum property info parameters"));
    }
    startAtSourceIndex();
}

QString RuntimeEnumPropertyInfo::getNameOfSourceObjectOfCurrentProperty(const QString& connector) const
{
    // "1" selects the connector-1 list and any other text selects the other list. An index outside
    // the list gives an empty name.
    const QList<QString>& objects = connector == QLatin1String("1") ? m_connector1_objects : m_other_connector_objects;
    return objects.value(getCurrentIndex());
}

void RuntimeEnumPropertyInfo::constructRuntimeInformationList(const QString& page)
{
    collectChoices(ESRuntime::staticMetaObject, QStringLiteral("SetupInformation") + page,
                   QStringLiteral("SetupInformationToDisplay") + page, true, QStringLiteral("ESRuntime"));
}

void RuntimeEnumPropertyInfo::constructBottomBarsInformationList(const QString& choices, const QString& page)
{
    QString itemsKey;
    QString displayKey;
    // Only these two exact texts set keys; any other bottom-bars text leaves both keys empty, so
    // only plain property definitions are collected.
    if (choices == QLatin1String("BottomBarsInformation")) {
        itemsKey = QStringLiteral("SetupInformation") + page;
        displayKey = QStringLiteral("SetupInformationToDisplay") + page;
    } else if (choices == QLatin1String("RangeBottomBarsInformation")) {
        itemsKey = QStringLiteral("RangeSetupInformation") + page;
        displayKey = QStringLiteral("RangeSetupInformationToDisplay") + page;
    }
    collectChoices(ESBottomBars::staticMetaObject, itemsKey, displayKey, false, QStringLiteral("ESBottomBars"));
}

void RuntimeEnumPropertyInfo::collectChoices(const QMetaObject& meta, const QString& itemsKey,
                                             const QString& displayKey, bool skipHidden, const QString& objectName)
{
    QString stored;
    QString shown;
    QString objects;
    // Starting at classInfoOffset limits the scan to the class's own class infos, not those of its
    // bases.
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QString name = QString::fromLatin1(meta.classInfo(i).name());
        const QString value = QString::fromUtf8(meta.classInfo(i).value());
        if (!itemsKey.isEmpty() && name == itemsKey) {
            // Each entry is "choice,object": the first part becomes a stored choice and the second
            // part its source object.
            for (const QString& entry : value.split(QLatin1Char(';'))) {
                stored += entry.section(QLatin1Char(','), 0, 0) + QLatin1Char(';');
                objects += entry.section(QLatin1Char(','), 1, 1) + QLatin1Char(';');
            }
        } else if (!displayKey.isEmpty() && name == displayKey) {
            shown += value + QLatin1Char(';');
        } else if (!name.contains(QLatin1String("SetupInformation"))) {
            const QStringList items = PropertyDefinition::items(value);
            // Only runtime lists drop hidden values, and only on the exact item
            // "shownOnSideInfo=false"; bottom-bars lists keep them.
            if (skipHidden && items.contains(QStringLiteral("shownOnSideInfo=false")))
                continue;
            QString label;
            for (const QString& item : items) {
                if (item.contains(QLatin1String("nameToDisplay"), Qt::CaseInsensitive)) {
                    label = PropertyDefinition::itemValue(item);
                    break;
                }
            }
            stored += name + QLatin1Char(';');
            // Unlike PropertyInfo's display name, this label keeps its underscores.
            shown += (label.isEmpty() ? name : label) + QLatin1Char(';');
            objects += objectName + QLatin1Char(';');
        }
    }
    // The trailing separators are removed; on empty text chop does nothing.
    chopLast(stored);
    chopLast(shown);
    chopLast(objects);
    constructEnumList(stored, shown);
    constructSetupNamesList(objects);
}

void RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists(const QString&)
{
    const char* const error = "RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists() ERROR!";
    qDebug() << error;
    // This list kind is refused on every call.
    throw SettingsError(QString::fromLatin1(error));
}

void RuntimeEnumPropertyInfo::constructSetupNamesList(const QString& names)
{
    for (const QString& entry : names.split(QLatin1Char(';'))) {
        // "A_|_B" gives A for connector 1 and B for the others; an entry without the separator
        // serves both.
        const QStringList perConnector = entry.split(QStringLiteral("_|_"));
        if (perConnector.size() == 2) {
            m_connector1_objects.append(perConnector.at(0));
            m_other_connector_objects.append(perConnector.at(1));
        } else {
            m_connector1_objects.append(entry);
            m_other_connector_objects.append(entry);
        }
    }
}
