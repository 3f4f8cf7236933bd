/*
 * Checks the property infos against definition texts. Each row builds an info from a
 * space-separated key=value text and compares what it reads back: label, unit, decimals and
 * validator, plus the values it converts and the text each refused definition raises. Every slot
 * starts and ends with resetDisplayChoices, so unit and auto-function choices changed through
 * options() never carry over into the next test. Infos bind to a BindingRuntime or BindingSetup
 * record from the fixture. The last two slots use QSignalSpy to watch which choice changes make an
 * info emit.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "binding/enumwithdifferentunitspropertyinfo.h"
#include "binding/runtimeenumpropertyinfo.h"
#include "binding/runtimepropertyinfo.h"
#include "binding/runtimepropertywithangleinfo.h"
#include "binding/valuepropertyinfo.h"
#include "settings/esruntimescreensetup.h"
#include "settings/validator.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace BindingTest;

// What every kind of info reads from a definition text: name, label, unit,
// decimals, validator; how it converts and marks automatic mode; and the
// definitions it refuses.
class PropertyInfoTest : public QObject
{
    Q_OBJECT
private slots:
    // Resetting at both ends means a test that fails halfway still leaves the shared display
    // choices as the next test expects them.
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    // accepted and refused hold one text each for the validator; an empty accepted column means no
    // validator is expected, which the test method checks before validating anything.
    void bindsByDefinitionText_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimalsBelow100");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");

        // Labels end in a blank, the place a name addition later fills; one decimal is the default
        // below 100.
        QTest::newRow("name only") << "name=Depth"
                                   << "Depth " << "" << 1 << "" << "" << "";
        // Underscores in nameToDisplay become blanks. The fifth validator part, 0.0, is accepted
        // although it lies below the minimum 1.0, while 0.5 is refused with the range message.
        QTest::newRow("label with blanks, float with extra value")
            << "name=AlarmShallow nameToDisplay=Alarm_Shallow_(Keel) unit=m validator=float;1.0;100.0;;0.0"
            << "Alarm Shallow (Keel) " << "m" << 1 << "0.0" << "0.5"
            << "value must be a real number between 1 and 100!";
        // The maximum is the largest 32-bit unsigned value, which must parse and validate; -1 is
        // refused.
        QTest::newRow("unsigned over the whole range")
            << "name=Counter validator=uint;0;4294967295"
            << "Counter " << "" << 1 << "4294967295" << "-1"
            << "value must be an integer between 0 and 4294967295!";
        QTest::newRow("IP in capitals") << "name=Address validator=IP"
                                        << "Address " << "" << 1 << "10.0.0.1" << "10.0.0" << "- Invalid value!";
        // The third regex part is taken as the message and kept as written, underscore included.
        QTest::newRow("regex with own message") << "name=Label validator=regex;[a-z]{2};too_short"
                                                << "Label " << "" << 1 << "ab" << "a" << "too_short";
        QTest::newRow("three decimals") << "name=Distance unit=NM numberOfDecimals=3"
                                        << "Distance " << "NM" << 3 << "" << "" << "";
        // A decimals value that is not a number yields 0 decimals, not the default 1.
        QTest::newRow("decimals not a number") << "name=Distance numberOfDecimals=many"
                                               << "Distance " << "" << 0 << "" << "" << "";
    }
    void bindsByDefinitionText()
    {
        QFETCH(QString, definition);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        BindingRuntime record;
        RuntimePropertyInfo info(definition, &record);

        QTEST(info.getNameToDisplay(), "label");
        QTEST(info.getCurrentUnit(), "unit");
        QTEST(info.getNumberOfDecimals(99.99), "decimalsBelow100");
        // Every row expects 0 decimals at 100.0 whatever numberOfDecimals says, so 99.99 and 100.0
        // sit on either side of that switch.
        QCOMPARE(info.getNumberOfDecimals(100.0), 0);
        // Validator presence must match the row: none when accepted is empty, and then the checks
        // below are skipped.
        QCOMPARE(info.getValidator() != nullptr, !accepted.isEmpty());
        if (!info.getValidator())
            return;
        QVERIFY(info.getValidator()->validate(accepted));
        QVERIFY(!info.getValidator()->validate(refused));
        QCOMPARE(info.getValidator()->validationMessage(), message);
    }

    // Construction failures of every kind, with the text they raise.
    void refusesBrokenDefinitions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("error");

        // Without a name key the runtime info refuses the whole text, even with label and unit
        // given.
        QTest::newRow("no name") << "runtime" << "nameToDisplay=Depth unit=m" << "wrong property info parameters";
        // Non-numeric parts of a float validator raise a text naming the part: low as the minimum,
        // x as the fifth part.
        QTest::newRow("float minimum") << "runtime" << "name=X validator=float;low;1" << "wrong min parameter";
        QTest::newRow("float extra") << "runtime" << "name=X validator=float;0;1;m;x"
                                     << "wrong additional value parameter";
        // Five parts after int are more than an int validator takes.
        QTest::newRow("int with five parts") << "runtime" << "name=X validator=int;1;2;m;e;f"
                                             << "wrong int validator parameters";
        // A value info needs a validator, and isLocal and isNumeric accept only true or false.
        QTest::newRow("value without validator") << "value" << "name=Depth unit=m"
                                                 << "wrong value property info parameters";
        QTest::newRow("isLocal neither true nor false") << "value" << "name=Depth validator=int;0;1 isLocal=maybe"
                                                        << "wrong isLocal parameter";
        QTest::newRow("isNumeric neither true nor false") << "value" << "name=Depth validator=int;0;1 isNumeric=no"
                                                          << "wrong isNumeric parameter";
        // enumListFeet must have as many entries as enumList: two against three here.
        QTest::newRow("feet list shorter than the choices")
            << "units" << "name=Range unit=m measurement=depth changeable=true enumList=5;10;20 enumListFeet=15;30"
            << "wrong enum property info parameters";
        QTest::newRow("angle without angle property") << "angle" << "name=Course"
                                                      << "Angle property not defined!";
        // A selector list named on a BindingSetup fails with the constructor's generic text.
        QTest::newRow("selector on another object") << "selector" << "name=Information1 enumList=RuntimeInformation"
                                                    << "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor "
                                                       "exception";
    }
    void refusesBrokenDefinitions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, definition);
        BindingSetup setup;
        BindingRuntime runtime;
        // Each lambda builds its info only inside its own scope; the map picks the one for the
        // row's kind, so the info is gone again before failureOf returns.
        const QMap<QString, std::function<void()>> build{
            {"runtime", [&] { RuntimePropertyInfo info(definition, &runtime); }},
            {"value", [&] { ValuePropertyInfo info(definition, &setup); }},
            {"units", [&] { EnumWithDifferentUnitsPropertyInfo info(definition, &setup); }},
            {"angle", [&] { RuntimePropertyWithAngleInfo info(definition, &runtime); }},
            {"selector", [&] { RuntimeEnumPropertyInfo info(definition, &setup); }},
        };
        // failureOf yields the text the call raised and an empty text when nothing is raised, so a
        // definition that wrongly binds fails this comparison.
        QTEST(failureOf(build.value(kind)), "error");
    }

    void convertsDepthAndSpeedOnly_data()
    {
        QTest::addColumn<QString>("measurement");
        QTest::addColumn<QString>("changeable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("converted");

        // Converted values keep one decimal below 100 and none at 100 or more: 10 m is 32.808 ft,
        // shown as 32.8, and 100 m is 328.08 ft, shown as 328.
        QTest::newRow("same unit") << "depth" << "true" << "10" << "m" << "m" << "10";
        // A value that is not a number passes through unchanged, as do distances and any value
        // whose unit is not changeable.
        QTest::newRow("not a number") << "depth" << "true" << "abc" << "m" << "ft" << "abc";
        QTest::newRow("distance stays") << "distance" << "true" << "10" << "NM" << "km" << "10";
        QTest::newRow("fixed unit") << "depth" << "false" << "10" << "m" << "ft" << "10";
        QTest::newRow("metres to feet") << "depth" << "true" << "10" << "m" << "ft" << "32.8";
        // 10 m divided by 1.8288 m per fathom is 5.47, shown as 5.5.
        QTest::newRow("metres to fathoms") << "depth" << "true" << "10" << "m" << "fm" << "5.5";
        QTest::newRow("100 or more without decimals") << "depth" << "true" << "100" << "m" << "ft" << "328";
        // 10 kn times 0.5144 is 5.14 m/s, and times 1.1508 is 11.51 mi/h.
        QTest::newRow("knots to m/s") << "speed" << "true" << "10" << "kn" << "m/s" << "5.1";
        QTest::newRow("knots to mi/h") << "speed" << "true" << "10" << "kn" << "mi/h" << "11.5";
        // 60 m/s is 116.6 kn, which is at least 100 and so rounds to 117.
        QTest::newRow("m/s to knots") << "speed" << "true" << "60" << "m/s" << "kn" << "117";
    }
    void convertsDepthAndSpeedOnly()
    {
        QFETCH(QString, measurement);
        QFETCH(QString, changeable);
        QFETCH(QString, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        BindingRuntime record;
        // Only measurement and changeable vary between rows, filled into one definition text.
        RuntimePropertyInfo info(QStringLiteral("name=X measurement=%1 changeable=%2").arg(measurement, changeable),
                                 &record);
        QTEST(info.convertValue(value, from, to), "converted");
    }

    void marksAutomaticModeWhileAutoFunctionsAreOn()
    {
        BindingSetup record;
        // Appending autoMode=true to the record's own Range definition makes the label react to
        // the auto-function choice.
        EnumWithDifferentUnitsPropertyInfo info(definitionOf(record, "Range") + QStringLiteral(" autoMode=true"),
                                                &record);
        QSignalSpy labels(&info, &PropertyInfo::displayedNameChanged);

        // Index 0 of the auto-function choice is expected to add the (A) mark after the blank, and
        // index 1 to remove it.
        options()->setAutoFunctions(0);
        QCOMPARE(info.getNameToDisplay(), QStringLiteral("Range  (A)"));
        options()->setAutoFunctions(1);
        QCOMPARE(info.getNameToDisplay(), QStringLiteral("Range "));
        info.setNameAddition(QStringLiteral("Ch1"));
        // Three label changes for three steps, the last one carrying Ch1 where the trailing blank
        // was.
        QCOMPARE(labels.count(), 3);
        QCOMPARE(labels.last().at(0).toString(), QStringLiteral("Range Ch1"));
    }

    void unitChoiceOfTheSameUnitDoesNotRefresh()
    {
        BindingSetup record;
        ValuePropertyInfo info(definitionOf(record, "Depth"), &record);
        QSignalSpy values(&info, &PropertyInfo::valueChanged);

        // Choosing the depth unit already in force, index 0 after the reset, must not emit;
        // switching to feet emits once.
        options()->setScalesDepth(0);
        QCOMPARE(values.count(), 0);
        options()->setScalesDepth(1);
        QCOMPARE(values.count(), 1);
        QCOMPARE(info.getCurrentUnit(), QStringLiteral("ft"));
    }
};

ES_TEST(PropertyInfoTest)
#include "propertyinfotest.moc"
