/*
 * Binds every class-info definition of the system's settings to the info type it names, and fails
 * on the first one whose constructor raises. The two setup roots and all their serializable
 * descendants are gathered first. For each record, its own class infos are read: the type key
 * chooses the info class, definitionOf builds the text for that record and key, and failureOf
 * catches what the constructor raises.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "binding/enumpropertyinfo.h"
#include "binding/enumwithdifferentunitspropertyinfo.h"
#include "binding/runtimeenumpropertyinfo.h"
#include "binding/valuefromenumpropertyinfo.h"
#include "binding/valuepropertyinfo.h"
#include "settings/eslocalsetup.h"
#include "settings/propertydefinition.h"

#include <QMetaClassInfo>
#include <QTest>

#include <memory>

using namespace BindingTest;

// Every setting definition of the system binds: no definition is refused by
// the checks the infos make (validators, flags, unit lists, selector lists).
class SystemDefinitionsTest : public QObject
{
    Q_OBJECT
private slots:
    void everySettingBinds()
    {
        QList<SerializableClass*> records{ESDataClass::instance()->getESSetup(),
                                          ESDataClass::instance()->getESLocalSetup()};
        // The loop walks a copy, so appending descendants does not disturb it, and the descendants
        // are not expanded again.
        for (SerializableClass* root : QList<SerializableClass*>(records))
            records.append(root->serializableDescendants());
        int bound = 0;
        for (SerializableClass* record : records) {
            const QMetaObject* meta = record->metaObject();
            // Starting at classInfoOffset visits only the class's own entries, not those inherited
            // from base classes.
            for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
                const QString definition = QString::fromUtf8(meta->classInfo(i).value());
                const QString type = PropertyDefinition::value(definition, QStringLiteral("type"));
                const QString failure = failureOf([&] { bind(type, definitionOf(*record, meta->classInfo(i).name()),
                                                             record); });
                // The failure names the object and the key, so a refused definition can be found
                // directly.
                QVERIFY2(failure.isEmpty(), qPrintable(record->objectName() + QLatin1Char('.')
                                                       + QLatin1String(meta->classInfo(i).name()) + ": " + failure));
                ++bound;
            }
        }
        // At least one definition must have been bound, so an empty set of records cannot pass
        // silently.
        QVERIFY(bound > 0);
    }

private:
    static void bind(const QString& type, const QString& definition, SerializableClass* record)
    {
        // Types not listed build no info and so always pass; the info is destroyed on return,
        // since only its construction matters.
        std::unique_ptr<PropertyInfo> info;
        if (type == QLatin1String("enumWithDifferentUnits"))
            info = std::make_unique<EnumWithDifferentUnitsPropertyInfo>(definition, record);
        else if (type == QLatin1String("runtimeSetupInfoEnum"))
            info = std::make_unique<RuntimeEnumPropertyInfo>(definition, record);
        else if (type == QLatin1String("enum"))
            info = std::make_unique<EnumPropertyInfo>(definition, record);
        else if (type == QLatin1String("valueFromEnum"))
            info = std::make_unique<ValueFromEnumPropertyInfo>(definition, record);
        else if (type == QLatin1String("value"))
            info = std::make_unique<ValuePropertyInfo>(definition, record);
    }
};

ES_TEST_DISPLAY(SystemDefinitionsTest)
#include "systemdefinitionstest.moc"
