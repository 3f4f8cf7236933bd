/*
 * Checks ValidatorFactory, which turns a definition of semicolon-separated parts, kind first, into
 * a Validator, and the int, uint, float, regex, IP and SFI validators it builds. The checks cover
 * which kind a definition yields, the exact SettingsError message for each bad argument list, the
 * result and message of validate on sample texts, the approved and preferred flags of IpValidator,
 * SFI names checked against a list of names on the network, and float bounds that follow unit
 * changes. kindOf names a built validator by dynamic_cast, floatValidator narrows one to
 * FloatValidator, and ValidatedNetworkRecord lets createForField read a validator from a field's
 * ES_FIELD description.
 */
#include "settings/floatvalidator.h"
#include "settings/intvalidator.h"
#include "settings/ipvalidator.h"
#include "settings/regexvalidator.h"
#include "settings/settingserror.h"
#include "settings/settingsfield.h"
#include "settings/sfivalidator.h"
#include "settings/uintvalidator.h"
#include "settings/validatorfactory.h"
#include "testregistry.h"

#include <QTest>

namespace {
QString kindOf(const Validator* validator)
{
    // A null pointer reads "none" and a validator matching none of the casts "base". The uint cast
    // comes before the int cast, so a validator that matched both would be named "uint".
    if (!validator)
        return "none";
    if (dynamic_cast<const FloatValidator*>(validator))
        return "float";
    if (dynamic_cast<const UintValidator*>(validator))
        return "uint";
    if (dynamic_cast<const IntValidator*>(validator))
        return "int";
    if (dynamic_cast<const RegexValidator*>(validator))
        return "regex";
    if (dynamic_cast<const IpValidator*>(validator))
        return "ip";
    if (dynamic_cast<const SfiValidator*>(validator))
        return "sfi";
    return "base";
}

std::unique_ptr<FloatValidator> floatValidator(const QString& definition)
{
    // The unique_ptr is released only after the cast has succeeded, so ownership moves to the
    // typed pointer without a double delete; when the cast fails, built deletes the validator on
    // return.
    std::unique_ptr<Validator> built = ValidatorFactory::create(definition);
    auto* typed = dynamic_cast<FloatValidator*>(built.get());
    if (!typed)
        return nullptr;
    built.release();
    return std::unique_ptr<FloatValidator>(typed);
}

// A record whose fields take text from outside, with their validators.
class ValidatedNetworkRecord : public QObject
{
    Q_OBJECT
    ES_FIELD(QString, SystemName, "type=value name=SystemName isNumeric=false validator=regex;[a-zA-Z0-9]{2,10}")
    ES_FIELD(QString, IP, "type=value name=IP isNumeric=false validator=IP")
    ES_FIELD(QString, Label, "type=value name=Label isNumeric=false")
};
} // namespace

class ValidatorTest : public QObject
{
    Q_OBJECT
private slots:
    void builderChoosesKind_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("kind");
        QTest::newRow("float") << "float;0.0;100.0" << "float";
        QTest::newRow("int") << "int;1;10" << "int";
        // The kind is matched without regard to case, and "uint" is not read as "int".
        QTest::newRow("uint is not taken for int") << "uint;0;4294967295" << "uint";
        QTest::newRow("kind in any case") << "UInt;0;5" << "uint";
        QTest::newRow("regex") << "regex;[DKNO]" << "regex";
        QTest::newRow("IP") << "IP" << "ip";
        QTest::newRow("ip with message") << "ip;Wrong_message" << "ip";
        QTest::newRow("sfi") << "sfi;(SD){1}\\d{4}" << "sfi";
        // A definition whose first part names no known kind yields no validator and no error.
        QTest::newRow("bounds without kind") << "1;99" << "none";
        QTest::newRow("sentence pattern") << "[AV]{1,1}" << "none";
    }
    void builderChoosesKind()
    {
        QFETCH(QString, definition);
        QFETCH(QString, kind);
        QCOMPARE(kindOf(ValidatorFactory::create(definition).get()), kind);
    }

    void builderRefusesArguments_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("reason");
        QTest::newRow("float min") << "float;a;1" << "wrong min parameter";
        QTest::newRow("float max") << "float;0;b" << "wrong max parameter";
        // Float takes min, max, an optional message and an optional extra value; the extra value
        // must be a number, and fewer than two or more than four arguments are refused.
        QTest::newRow("float extra") << "float;0;1;msg;x" << "wrong additional value parameter";
        QTest::newRow("float too few") << "float;0" << "wrong float validator parameters";
        QTest::newRow("float too many") << "float;0;1;msg;0;2" << "wrong float validator parameters";
        QTest::newRow("int min") << "int;x;1" << "wrong min parameter";
        QTest::newRow("int max") << "int;1;1.5" << "wrong max parameter";
        QTest::newRow("int count") << "int;1" << "wrong int validator parameters";
        // uint bounds must lie in 0..4294967295, so -1 and 4294967296 are refused as bounds.
        QTest::newRow("uint negative min") << "uint;-1;5" << "wrong min parameter";
        QTest::newRow("uint max") << "uint;0;4294967296" << "wrong max parameter";
        QTest::newRow("uint count") << "uint;1;2;msg;x" << "wrong uint validator parameters";
        // regex takes a pattern and an optional message, ip only an optional message, and sfi a
        // pattern and up to two messages; other counts raise the kind's parameter error.
        QTest::newRow("regex without pattern") << "regex" << "wrong regex validator parameters";
        QTest::newRow("regex count") << "regex;a;b;c" << "wrong regex validator parameters";
        QTest::newRow("ip count") << "ip;a;b" << "wrong ip validator parameters";
        QTest::newRow("sfi without pattern") << "sfi" << "wrong sfi validator parameters";
        QTest::newRow("sfi count") << "sfi;a;b;c;d" << "wrong sfi validator parameters";
    }
    void builderRefusesArguments()
    {
        QFETCH(QString, definition);
        QFETCH(QString, reason);
        try {
            // create must throw for each row, and the error's message must match the row's reason
            // exactly.
            ValidatorFactory::create(definition);
            QFAIL("no error raised");
        } catch (const SettingsError& error) {
            // The message is compared in full, so any change to its wording breaks these rows.
            QCOMPARE(error.message(), reason);
        }
    }

    void validates_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        // Without a message of its own the int validator builds one from its bounds; a fourth part
        // replaces it.
        const QString intMessage = "value must be an integer between 1 and 10!";
        QTest::newRow("int lower bound") << "int;1;10" << "1" << true << intMessage;
        QTest::newRow("int upper bound") << "int;1;10" << "10" << true << intMessage;
        QTest::newRow("int below") << "int;1;10" << "0" << false << intMessage;
        QTest::newRow("int above") << "int;1;10" << "11" << false << intMessage;
        QTest::newRow("int fraction") << "int;1;10" << "5.5" << false << intMessage;
        QTest::newRow("int text") << "int;1;10" << "abc" << false << intMessage;
        QTest::newRow("int own message") << "int;1;10;Out_of_range" << "0" << false << "Out_of_range";
        const QString uintMessage = "value must be an integer between 0 and 4294967295!";
        QTest::newRow("uint largest") << "uint;0;4294967295" << "4294967295" << true << uintMessage;
        QTest::newRow("uint minus") << "uint;0;4294967295" << "-1" << false << uintMessage;
        QTest::newRow("uint plus") << "uint;0;4294967295" << "+5" << false << uintMessage;
        QTest::newRow("uint too large") << "uint;0;4294967295" << "4294967296" << false << uintMessage;
        const QString realMessage = "value must be a real number between 1 and 100!";
        // The extra value 0.0 is accepted although it lies below min 1.0, but 0.5 between the two
        // is not.
        QTest::newRow("float extra value") << "float;1.0;100.0;;0.0" << "0.0" << true << realMessage;
        QTest::newRow("float lower bound") << "float;1.0;100.0;;0.0" << "1.0" << true << realMessage;
        QTest::newRow("float upper bound") << "float;1.0;100.0;;0.0" << "100.0" << true << realMessage;
        QTest::newRow("float between extra and min") << "float;1.0;100.0;;0.0" << "0.5" << false << realMessage;
        QTest::newRow("float above") << "float;1.0;100.0;;0.0" << "100.1" << false << realMessage;
        QTest::newRow("float text") << "float;1.0;100.0" << "abc" << false << realMessage;
        QTest::newRow("float nan") << "float;1.0;100.0" << "nan" << false << realMessage;
        QTest::newRow("float comma") << "float;1.0;100.0" << "1,5" << false << realMessage;
        // The message shows the bounds as whole numbers, so 0.05 and 0.95 both appear as 0.
        QTest::newRow("float bounds shown whole") << "float;0.05;0.95" << "0.5" << true
                                                  << "value must be a real number between 0 and 0!";
        QTest::newRow("float negative bounds") << "float;-180.0;180.0" << "-180" << true
                                               << "value must be a real number between -180 and 180!";
        // An own message may hold %1 and %2, filled with the whole bounds: 0.2 and 6000.0 give
        // "Range_0-6000".
        QTest::newRow("float own message") << "float;0.2;6000.0;Range_%1-%2" << "6000.1" << false
                                           << "Range_0-6000";
        // The pattern must match the whole text, so "a" fails {2,20}, and case counts, so "d"
        // fails [DKNO].
        QTest::newRow("regex whole match only") << "regex;[A-z0-9]{2,20}" << "a" << false << "- Invalid input!";
        QTest::newRow("regex match") << "regex;[A-z0-9]{2,20}" << "ab" << true << "- Invalid input!";
        QTest::newRow("regex case-sensitive") << "regex;[DKNO]" << "d" << false << "- Invalid input!";
        QTest::newRow("regex own message") << "regex;[DKNO];Pick_D_K_N_O" << "X" << false << "Pick_D_K_N_O";
        // Texts go into setup lines whose separators have no escape.
        QTest::newRow("regex refuses comma") << "regex;.{1,20}" << "a,b" << false << "- Invalid input!";
        QTest::newRow("regex refuses equals") << "regex;.{1,20}" << "a=b" << false << "- Invalid input!";
        QTest::newRow("regex refuses semicolon") << "regex;.{1,20}" << "a;b" << false << "- Invalid input!";
        QTest::newRow("regex refuses blank") << "regex;.{1,20}" << "My Ship" << false << "- Invalid input!";
        QTest::newRow("regex refuses tab") << "regex;.{1,20}" << "My\tShip" << false << "- Invalid input!";
        // Underscore, dash and point pass; only the listed separators, blank and tab are refused.
        QTest::newRow("regex takes the rest") << "regex;.{1,20}" << "My_Ship-2.0" << true << "- Invalid input!";
        QTest::newRow("ip message") << "IP" << "1.2.3" << false << "- Invalid value!";
        QTest::newRow("ip own message") << "ip;Wrong_message" << "1.2.3" << false << "Wrong_message";
    }
    void validates()
    {
        QFETCH(QString, definition);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        const std::unique_ptr<Validator> validator = ValidatorFactory::create(definition);
        QVERIFY(validator);
        QCOMPARE(validator->validate(text), valid);
        // The message does not depend on the result: valid rows still report the validator's fixed
        // message.
        QCOMPARE(validator->validationMessage(), message);
    }

    void ipAddresses_data()
    {
        QTest::addColumn<QString>("before"); // checked first, to set the flags
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<bool>("preferred");
        // 10/8 is approved but not preferred; 172.16/12 and 192.168/16 are both; 172.32 and
        // 192.167 just outside them, and public addresses, are valid but neither.
        QTest::newRow("10/8") << "" << "10.0.0.1" << true << true << false;
        QTest::newRow("172.16/12 low") << "" << "172.16.0.1" << true << true << true;
        QTest::newRow("172.16/12 high") << "" << "172.31.255.254" << true << true << true;
        QTest::newRow("other 172") << "" << "172.32.0.1" << true << false << false;
        QTest::newRow("192.168/16") << "" << "192.168.1.10" << true << true << true;
        QTest::newRow("other 192") << "" << "192.167.1.1" << true << false << false;
        QTest::newRow("public") << "" << "8.8.8.8" << true << false << false;
        QTest::newRow("network address") << "192.168.1.10" << "192.168.1.0" << false << false << true;
        QTest::newRow("broadcast address") << "192.168.1.10" << "192.168.1.255" << false << false << true;
        QTest::newRow("field above 255") << "192.168.1.10" << "10.256.0.1" << false << false << true;
        QTest::newRow("450 group first") << "192.168.1.10" << "239.192.0.1" << false << false << true;
        QTest::newRow("450 group") << "192.168.1.10" << "239.192.0.5" << false << false << true;
        QTest::newRow("450 group last") << "192.168.1.10" << "239.192.0.64" << false << false << true;
        QTest::newRow("other multicast") << "" << "239.192.0.65" << true << false << false;
        QTest::newRow("three fields") << "192.168.1.10" << "1.2.3" << false << false << true;
        QTest::newRow("five fields") << "192.168.1.10" << "1.2.3.4.5" << false << false << true;
        // A field that is not plain decimal digits, being empty, blank, signed or zero-led, leaves
        // both flags as the previous check set them.
        QTest::newRow("not a number, after approved") << "10.0.0.1" << "1.a.3.4" << false << true << false;
        QTest::newRow("not a number, after unapproved") << "8.8.8.8" << "1.a.3.4" << false << false << false;
        QTest::newRow("empty field") << "10.0.0.1" << "10..0.1" << false << true << false;
        QTest::newRow("blank") << "10.0.0.1" << "10.0.0.1 " << false << true << false;
        QTest::newRow("sign") << "10.0.0.1" << "10.0.+0.1" << false << true << false;
        QTest::newRow("leading zero") << "10.0.0.1" << "10.0.0.010" << false << true << false;
    }
    void ipAddresses()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, approved);
        QFETCH(bool, preferred);
        IpValidator validator("- Invalid value!");
        // Where given, a good address is checked first so the flags start from a known state.
        if (!before.isEmpty())
            QVERIFY(validator.validate(before));
        QCOMPARE(validator.validate(text), valid);
        QCOMPARE(validator.isApproved(), approved);
        QCOMPARE(validator.isPreferred(), preferred);
    }

    void ipUnapprovedMessage()
    {
        const IpValidator validator("- Invalid value!");
        // The message lists the three approved ranges; before any check a fresh validator reports
        // approved and preferred.
        QCOMPARE(validator.getUnapprovedValueMessage(),
                 QString("Unapproved IP address, approved ranges are:\n(10.0.0.0 - 10.255.255.255),\n"
                         "(172.16.0.0 - 172.31.255.255),\n(192.168.0.0 - 192.168.255.255)"));
        QVERIFY(validator.isApproved());
        QVERIFY(validator.isPreferred());
    }

    void sfiOnTheNetwork()
    {
        QStringList onNetwork{"SD0105"};
        // The factory gets a pointer to the list and reads it at each check, so names added later
        // are caught.
        const std::unique_ptr<Validator> validator = ValidatorFactory::create("sfi;(SD){1}\\d{4}", &onNetwork);
        QVERIFY(!validator->validate("SD0105"));
        QCOMPARE(validator->validationMessage(), QString("- SFI is taken by another device on the network!"));
        // A name of the wrong form gets the general invalid-input message, not the taken message.
        QVERIFY(!validator->validate("XX0105"));
        QCOMPARE(validator->validationMessage(), QString("- Invalid input!"));
        QVERIFY(validator->validate("SD1235"));
        // The list is read at every check.
        onNetwork.append("SD1235");
        QVERIFY(!validator->validate("SD1235"));
        QCOMPARE(validator->validationMessage(), QString("- SFI is taken by another device on the network!"));

        const std::unique_ptr<Validator> own =
            ValidatorFactory::create("sfi;[a-zA-Z]{2}\\d{4};Taken;Bad_form", &onNetwork);
        QVERIFY(!own->validate("SD0105"));
        QCOMPARE(own->validationMessage(), QString("Taken"));
        QVERIFY(!own->validate("SD01"));
        QCOMPARE(own->validationMessage(), QString("Bad_form"));
        QVERIFY(own->validate("ab9999"));
        // Without a list of names on the network, the taken name is accepted.
        QVERIFY(ValidatorFactory::create("sfi;(SD){1}\\d{4}")->validate("SD0105"));
    }

    void floatBoundsFollowTheUnit()
    {
        const auto validator = floatValidator("float;0.0;100.0");
        // The bound 100 in "m" is shown as 328.084 in "ft"; the message rounds it to the whole
        // 328, and validate compares against the converted bound, so 328 passes and 329 fails.
        validator->changeUnit("m", "ft");
        QVERIFY(qFuzzyCompare(validator->currentMax(), 328.084f));
        QCOMPARE(validator->validationMessage(), QString("value must be a real number between 0 and 328!"));
        QVERIFY(validator->validate("328"));
        QVERIFY(!validator->validate("329"));
        // The definition's bounds stay in their own unit.
        QCOMPARE(validator->max(), 100.0f);
        // Each call converts from the definition's bounds, not from the last shown ones: 100
        // becomes 54.6807 here, not a figure derived from 328.084.
        validator->changeUnit("m", "fm");
        QVERIFY(qFuzzyCompare(validator->currentMax(), 54.6807f));
        validator->changeUnit("ft", "ft");
        QCOMPARE(validator->currentMax(), 100.0f);
        // A pair the editors do not use changes nothing.
        validator->changeUnit("m", "km");
        QCOMPARE(validator->currentMax(), 100.0f);
        validator->changeUnit("m", "kn");
        QCOMPARE(validator->currentMax(), 100.0f);

        const auto distance = floatValidator("float;1.0;10.0");
        distance->changeUnit("NM", "Km");
        QVERIFY(qFuzzyCompare(distance->currentMin(), 1.852f));
        // Again the definition bound 10 is converted, giving 6.21371, not the 18.52 shown after
        // the "NM" to "Km" step.
        distance->changeUnit("Km", "Mi");
        QVERIFY(qFuzzyCompare(distance->currentMax(), 6.21371f));
        const auto speed = floatValidator("float;0.0;10.0");
        speed->changeUnit("kn", "m/s");
        QVERIFY(qFuzzyCompare(speed->currentMax(), 5.14444f));
    }

    void floatBoundsNarrowedAtRunTime()
    {
        const auto validator = floatValidator("float;10.0;100.0");
        validator->changeUnit("m", "ft");
        // setMin takes the new bound in the definition's unit and converts it for display: 20
        // becomes 65.6168, so 60 fails and 66 passes.
        validator->setMin(20.0f);
        QCOMPARE(validator->min(), 20.0f);
        QVERIFY(qFuzzyCompare(validator->currentMin(), 65.6168f));
        QVERIFY(!validator->validate("60"));
        QVERIFY(validator->validate("66"));
        // setMax converts the same way: 50 becomes 164.042.
        validator->setMax(50.0f);
        QVERIFY(qFuzzyCompare(validator->currentMax(), 164.042f));

        // From a bound of zero the new bound is converted into the shown unit.
        const auto fromZero = floatValidator("float;0.0;100.0");
        fromZero->changeUnit("m", "ft");
        fromZero->setMin(10.0f);
        QVERIFY(qFuzzyCompare(fromZero->currentMin(), 32.8084f));
        // Without a unit change the new bound is used as given, so 9.9 falls below 10.
        const auto plain = floatValidator("float;0.0;100.0");
        plain->setMin(10.0f);
        QCOMPARE(plain->currentMin(), 10.0f);
        QVERIFY(!plain->validate("9.9"));
    }

    void intBoundsNarrowedAtRunTime()
    {
        const std::unique_ptr<Validator> built = ValidatorFactory::create("int;1;10");
        // The static_cast relies on "int;1;10" building an IntValidator, as the kind rows show.
        auto* validator = static_cast<IntValidator*>(built.get());
        validator->setMin(5);
        validator->setMax(6);
        QVERIFY(!validator->validate("4"));
        QVERIFY(validator->validate("6"));
        // The default message follows the narrowed bounds rather than those of the definition.
        QCOMPARE(validator->validationMessage(), QString("value must be an integer between 5 and 6!"));
    }

    // Code that takes a field's value from outside checks it with the field's own validator.
    void validatorOfAField()
    {
        const ValidatedNetworkRecord record;
        // createForField reads the validator part of the named field's description on the record,
        // so this regex accepts 2 to 10 letters or digits and refuses blanks and commas.
        const std::unique_ptr<Validator> name = ValidatorFactory::createForField(&record, "SystemName");
        QVERIFY(name);
        QVERIFY(name->validate("MyShip"));
        QVERIFY(!name->validate("My Ship"));
        QVERIFY(!name->validate("Ship,IP=1"));
        const std::unique_ptr<Validator> ip = ValidatorFactory::createForField(&record, "IP");
        QCOMPARE(kindOf(ip.get()), QString("ip"));
        // A field with no validator part and a name the record does not have both yield null.
        QVERIFY(!ValidatorFactory::createForField(&record, "Label"));
        QVERIFY(!ValidatorFactory::createForField(&record, "NoSuchField"));
    }
};

// Registers the class with the suite's runner.
ES_TEST(ValidatorTest)
#include "validatorstest.moc"
