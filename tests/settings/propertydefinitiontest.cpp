/*
 * Checks how property definition strings are read: the factory default a definition yields, the
 * lookup of single keys and list items, and how a record fills its fields from those definitions.
 * A definition is a row of blank-separated key=value items, and the table rows pin down the
 * parsing rules: keys and the isNumeric flag match in any case, extra blanks are skipped, the
 * later of two items wins and a value stops at the next '='. The record tests use the fixture
 * records to show that a default that does not convert raises SettingsError, and that names in the
 * exclusion list are left untouched.
 */
#include "fixturerecords.h"
#include "settings/propertydefinition.h"
#include "settings/settingserror.h"
#include "testregistry.h"

#include <QTest>

class PropertyDefinitionTest : public QObject
{
    Q_OBJECT
private slots:
    void factoryDefault_data()
    {
        // Each row pairs a definition with the text factoryDefaultValue must return, so a new
        // parsing rule becomes one more row.
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("expected");
        QTest::newRow("non-numeric value") << "type=value isNumeric=false" << "-/-";
        // Without a defaultValue item every numeric type falls back to "0", a non-numeric value to
        // "-/-", and a definition with no type to an empty string.
        QTest::newRow("numeric value") << "type=value" << "0";
        QTest::newRow("enum") << "type=enum name=X enumList=a;b" << "0";
        QTest::newRow("valueFromEnum") << "type=valueFromEnum" << "0";
        QTest::newRow("runtimeSetupInfoEnum") << "type=runtimeSetupInfoEnum" << "0";
        QTest::newRow("enumWithDifferentUnits") << "type=enumWithDifferentUnits" << "0";
        QTest::newRow("no type") << "name=X" << "";
        QTest::newRow("underscore kept") << "type=value defaultValue=Not_Tested isNumeric=false" << "Not_Tested";
        QTest::newRow("isNumeric any case") << "type=value isNumeric=FALSE" << "-/-";
        QTest::newRow("key any case") << "type=value DEFAULTVALUE=5" << "5";
        QTest::newRow("two blanks ignored") << "type=value  defaultValue=7" << "7";
        QTest::newRow("later item wins") << "defaultValue=1 type=value defaultValue=2" << "2";
        QTest::newRow("value ends at next =") << "defaultValue=a=b" << "a";
        // An explicit defaultValue beats the type's fallback wherever it stands in the row.
        QTest::newRow("default before type") << "defaultValue=3 type=enum" << "3";
    }
    void factoryDefault()
    {
        QFETCH(QString, definition);
        QFETCH(QString, expected);
        QCOMPARE(PropertyDefinition::factoryDefaultValue(definition), expected);
    }

    void valueLookup()
    {
        const QString text = "type=enum name=InitCalib nameToDisplay=Init_Calib enumList=Ignore;Execute";
        QCOMPARE(PropertyDefinition::value(text, "name"), QString("InitCalib"));
        QCOMPARE(PropertyDefinition::value(text, "nameToDisplay"), QString("Init_Calib"));
        QCOMPARE(PropertyDefinition::listItems(PropertyDefinition::value(text, "enumList")),
                 QStringList({"Ignore", "Execute"}));
        // found starts true so the check below proves that value() clears it when the key is
        // missing.
        bool found = true;
        QVERIFY(PropertyDefinition::value(text, "unit", Qt::CaseSensitive, &found).isEmpty());
        QVERIFY(!found);
    }

    // Entry n of the class information gives the default of property n + 1.
    void defaultsFollowDefinitions()
    {
        MixedLeaf leaf(nullptr, "Leaf");
        // An empty exclusion list lets every field of the leaf take its factory default.
        leaf.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(leaf.getLevel(), 10.0);
        QCOMPARE(leaf.getLabel(), QString("-/-"));
        QCOMPARE(leaf.getCount(), 7u);
        QCOMPARE(leaf.getEnabled(), true);
        QCOMPARE(leaf.getIndexes(), QList<int>({1, 2, 3}));
        QCOMPARE(leaf.getNames(), QList<QString>({"a", "b"}));
    }

    void brokenDefaultEndsConstruction()
    {
        BrokenDefaultRecord record(nullptr, "Broken");
        // QTest fails the test if this debug line is not printed, so the message is part of what
        // is checked.
        QTest::ignoreMessage(QtDebugMsg, "Incorrect defaultValue for property Broken");
        try {
            record.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
            QFAIL("no error raised");
        } catch (const SettingsError& error) {
            QCOMPARE(error.message(), QString("Incorrect defaultValue for serializable class property"));
        }
        // The field Good still holds 3 after the error.
        QCOMPARE(record.getGood(), 3);
    }

    void excludedFieldKeepsValue()
    {
        BrokenDefaultRecord record(nullptr, "Broken");
        record.setGood(9);
        // Excluding the broken field avoids the error, and Good is reset from 9 to its default 3.
        record.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({"Broken"});
        QCOMPARE(record.getGood(), 3);
        record.setGood(9);
        // With Good excluded as well it keeps the 9 set by hand.
        record.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({"Broken", "Good"});
        QCOMPARE(record.getGood(), 9);
    }
};

ES_TEST(PropertyDefinitionTest)
#include "propertydefinitiontest.moc"
