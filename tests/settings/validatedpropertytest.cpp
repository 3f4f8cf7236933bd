/*
 * Checks the int, float and string validated properties: how a value becomes text for sending, how
 * received text is checked and stored, how validity lapses after a number of counter ticks, and
 * how value, validity and parameters are copied between fields. Each check builds its fields with
 * makeField from a short description and parents them to a local QObject, so they are deleted when
 * it leaves scope. setTypedValue hands a QVariant to the setter of the field's concrete type, and
 * tick calls the counter slot directly in place of the shared one-second timer. Data-driven checks
 * pair a _data function that adds rows with a function that fetches them.
 */
#include "settings/floatvaluevaliditypair.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "testregistry.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Builds a field from a short description, e.g. "int fixed=3 range=0;30",
// "float before=3 send=1", "string fixed=1 regex=[AV]{1,1} notnull".
ValidatedProperty* makeField(QObject* parent, const QString& description)
{
    // Defaults for keys left out: fixed, max, before and least at 0, one decimal for sending, a
    // validity limit of 10 ticks, and null allowed. The "int" row without fixed shows that 0 means
    // no padding.
    QString kind;
    int fixed = 0, max = 0, before = 0, least = 0, send = 1, limit = 10;
    bool canBeNull = true;
    QString range, regex;
    // Skipping empty parts lets several blanks stand between tokens. A token without '=' gives
    // itself as key and an empty value, which is how "int" or "notnull" are read; unknown keys are
    // ignored.
    for (const QString& token : description.split(' ', Qt::SkipEmptyParts)) {
        const QString key = token.section('=', 0, 0);
        const QString value = token.section('=', 1);
        if (key == "int" || key == "float" || key == "string")
            kind = key;
        else if (key == "fixed")
            fixed = value.toInt();
        else if (key == "max")
            max = value.toInt();
        else if (key == "before")
            before = value.toInt();
        else if (key == "least")
            least = value.toInt();
        else if (key == "send")
            send = value.toInt();
        else if (key == "limit")
            limit = value.toInt();
        else if (key == "notnull")
            canBeNull = false;
        else if (key == "range")
            range = value;
        else if (key == "regex")
            regex = value;
    }
    // range is "bottom;top", so "0;30" gives 0 and 30. Without a range both are 0 and unused,
    // because no validator is built then.
    const double bottom = range.section(';', 0, 0).toDouble();
    const double top = range.section(';', 1, 1).toDouble();
    // An int field gets a QIntValidator only when a range was given; otherwise it has no
    // validator.
    if (kind == "int")
        return new ValidatedIntProperty(parent, range.isEmpty() ? nullptr : new QIntValidator(int(bottom), int(top)),
                                        fixed, max, canBeNull, limit);
    if (kind == "float") {
        QDoubleValidator* validator = nullptr;
        if (!range.isEmpty()) {
            // English locale makes the point the decimal separator, and StandardNotation refuses
            // exponent forms; 1000 decimals puts no practical limit on the fraction.
            validator = new QDoubleValidator(bottom, top, 1000);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
        }
        return new ValidatedFloatProperty(parent, validator, fixed, max, canBeNull, limit, before, least, send);
    }
    // Any kind other than int or float, including none at all, yields a string field; a regex key
    // adds a QRegularExpressionValidator.
    return new ValidatedStringProperty(parent,
                                       regex.isEmpty() ? nullptr
                                                       : new QRegularExpressionValidator(QRegularExpression(regex)),
                                       fixed, max, canBeNull, limit);
}

void setTypedValue(ValidatedProperty* field, const QVariant& value)
{
    // qobject_cast picks the concrete class; a field of none of the three kinds is left unchanged.
    if (auto* i = qobject_cast<ValidatedIntProperty*>(field))
        i->setValue(value.toInt());
    else if (auto* f = qobject_cast<ValidatedFloatProperty*>(field))
        f->setValue(value.toDouble());
    else if (auto* s = qobject_cast<ValidatedStringProperty*>(field))
        s->setValue(value.toString());
}

void tick(ValidatedProperty* field, int times = 1)
{
    // DirectConnection runs the slot at once inside the loop, so each iteration is exactly one
    // tick.
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(field, "increaseValidityCounter", Qt::DirectConnection);
}

} // namespace

class ValidatedPropertyTest : public QObject
{
    Q_OBJECT
private slots:
    void textForSending_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // The sign is not counted in the fixed length: -5 becomes "-005" with three digits, while
        // 1234 is longer than three and is sent whole.
        QTest::newRow("int fixed 3, negative padded") << "int fixed=3" << QVariant(-5) << "-005";
        QTest::newRow("int fixed 3, longer not cut") << "int fixed=3" << QVariant(1234) << "1234";
        QTest::newRow("int without fixed length") << "int" << QVariant(-5) << "-5";
        QTest::newRow("int smallest value") << "int fixed=3" << QVariant(INT_MIN) << "-2147483648";
        // before=3 pads the whole part to three digits, so 7.5 with one decimal for sending
        // becomes "007.5".
        QTest::newRow("float 3 digits before point") << "float before=3 send=1" << QVariant(7.5) << "007.5";
        QTest::newRow("float 3 digits before point, negative") << "float before=3 send=1" << QVariant(-7.5) << "-007.5";
        // With fixed=5 the point counts in the length: 123.456 keeps three digits, the point and
        // one decimal, "123.4"; 3.5 is padded on both sides to "03.50".
        QTest::newRow("float fixed 5 cuts decimals") << "float fixed=5 send=2" << QVariant(123.456) << "123.4";
        QTest::newRow("float fixed 5 pads") << "float fixed=5 send=2" << QVariant(3.5) << "03.50";
        QTest::newRow("float one decimal by default") << "float" << QVariant(12.34) << "12.3";
        QTest::newRow("float no decimals") << "float send=0" << QVariant(250.0) << "250";
        // -0.04 rounded to one decimal is zero, yet the minus sign stays: "-00.0".
        QTest::newRow("negative rounding to zero keeps sign") << "float before=2 send=1" << QVariant(-0.04) << "-00.0";
        QTest::newRow("text unchanged") << "string fixed=1" << QVariant("A") << "A";
    }
    void textForSending()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QObject owner;
        ValidatedProperty* property = makeField(&owner, field);
        setTypedValue(property, value);
        // Setting a typed value also makes the field valid; the variant getter returns the same
        // text as a QString.
        QVERIFY(property->isValid());
        QCOMPARE(property->getStringValue(), expected);
        QCOMPARE(property->getVariantValue(), QVariant(expected));
    }

    // A fresh field has never been set, so it is invalid: a nullable float then sends "", a
    // not-null float "0", and a not-null string its default text.
    void invalidFieldSendsInvalidText()
    {
        QObject owner;
        ValidatedProperty* nullable = makeField(&owner, "float");
        ValidatedProperty* notNull = makeField(&owner, "float notnull");
        ValidatedProperty* unit = makeField(&owner, "string notnull");
        unit->setDefault_string_value("M");
        QCOMPARE(nullable->getStringValue(), QString(""));
        QCOMPARE(notNull->getStringValue(), QString("0"));
        QCOMPARE(unit->getStringValue(), QString("M"));
        setTypedValue(nullable, 3.0);
        // Once the field is made invalid, the stored value 3 is no longer sent.
        nullable->setValid(false);
        QCOMPARE(nullable->getStringValue(), QString(""));
    }

    void textOnReceipt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("sentAfterwards");
        const int ok = int(ValidatedPropertyErrorType::NoError);
        const int empty = int(ValidatedPropertyErrorType::EmptyField);
        const int invalid = int(ValidatedPropertyErrorType::InvalidValue);
        const int length = int(ValidatedPropertyErrorType::WrongFieldLength);
        // Each field holds a valid 5 (or "V") before the text arrives.
        QTest::newRow("empty into nullable keeps old") << "int" << "" << empty << "5";
        QTest::newRow("empty into not-null is invalid") << "int notnull" << "" << invalid << "5";
        QTest::newRow("sign counts before point") << "float before=2" << "-12.5" << ok << "-12.5";
        // The zero-led 012 has three digits before the point where before=2 allows two; the old 5
        // is then sent as "05.0", two digits and the default one decimal.
        QTest::newRow("too many digits before point") << "float before=2" << "012.5" << length << "05.0";
        // least=2 asks for at least two received decimals, so "12.3" and a text with no point are
        // refused for length.
        QTest::newRow("too few decimals") << "float least=2" << "12.3" << length << "5.0";
        QTest::newRow("no point with least decimals") << "float least=2" << "12" << length << "5.0";
        QTest::newRow("enough decimals") << "float least=2 send=3" << "12.345" << ok << "12.345";
        QTest::newRow("letter accepted") << "string fixed=1 regex=[AV]{1,1}" << "A" << ok << "A";
        QTest::newRow("letter refused") << "string fixed=1 regex=[AV]{1,1}" << "X" << invalid << "V";
        QTest::newRow("two letters too long") << "string fixed=1 regex=[AV]{1,1}" << "AV" << length << "V";
        // max=2 counts digits only, so "-12" fits but "123" does not.
        QTest::newRow("sign not counted in max length") << "int max=2" << "-12" << ok << "-12";
        QTest::newRow("over max length") << "int max=2" << "123" << length << "5";
        QTest::newRow("fixed length with sign") << "int fixed=2" << "-05" << ok << "-05";
        QTest::newRow("out of range") << "int range=0;30" << "31" << invalid << "5";
        QTest::newRow("in range") << "int range=0;99" << "31" << ok << "31";
        QTest::newRow("float over its range") << "float range=0;1000" << "1000.5" << invalid << "5.0";
        // Garbage must not become a valid zero.
        QTest::newRow("letters into float") << "float" << "abc" << invalid << "5.0";
        QTest::newRow("nan into float") << "float" << "nan" << invalid << "5.0";
        QTest::newRow("inf into float") << "float" << "-inf" << invalid << "5.0";
        QTest::newRow("decimal into int") << "int" << "12.5" << invalid << "5";
        QTest::newRow("int overflow") << "int" << "99999999999" << invalid << "5";
        QTest::newRow("hex into int") << "int" << "0x1F" << invalid << "5";
    }
    void textOnReceipt()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QString, sentAfterwards);
        QObject owner;
        ValidatedProperty* property = makeField(&owner, field);
        // String fields start from "V" and the others from 5, so each row's sentAfterwards shows
        // whether the old value survived.
        if (qobject_cast<ValidatedStringProperty*>(property))
            setTypedValue(property, "V");
        else
            setTypedValue(property, 5);
        QSignalSpy changed(property, &ValidatedProperty::valueChanged);
        // The string and variant setters get the same text and must agree on the result; an
        // accepted text therefore emits valueChanged twice, a refused one never.
        QCOMPARE(int(property->setStringValue(text)), result);
        QCOMPARE(int(property->setVariantValue(text)), result);
        // Even a refused text leaves the field valid, because it already held a valid value.
        QVERIFY(property->isValid());
        QCOMPARE(property->getStringValue(), sentAfterwards);
        QCOMPARE(changed.count(), result == 0 ? 2 : 0);
    }

    // A refused text leaves a never-set field invalid; being nullable it sends "".
    void refusedTextLeavesInvalidFieldInvalid()
    {
        QObject owner;
        ValidatedProperty* depth = makeField(&owner, "float");
        QCOMPARE(depth->setStringValue("abc"), ValidatedPropertyErrorType::InvalidValue);
        QVERIFY(!depth->isValid());
        QCOMPARE(depth->getStringValue(), QString(""));
    }

    void validityLapses_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("validTicks");
        // A limit of n keeps the field valid for n ticks and lapses it on tick n+1; a limit of 0
        // lapses on the first tick.
        QTest::newRow("limit 10") << 10 << 10;
        QTest::newRow("limit 0 lapses at the next tick") << 0 << 0;
        QTest::newRow("limit 3") << 3 << 3;
    }
    void validityLapses()
    {
        QFETCH(int, limit);
        QFETCH(int, validTicks);
        QObject owner;
        ValidatedProperty* field = makeField(&owner, QString("int limit=%1").arg(limit));
        setTypedValue(field, 1);
        QSignalSpy changed(field, &ValidatedProperty::valueChanged);
        tick(field, validTicks);
        QVERIFY(field->isValid());
        QCOMPARE(changed.count(), 0);
        tick(field);
        QVERIFY(!field->isValid());
        QCOMPARE(changed.count(), 1);
        // Once lapsed, the field signals no more, however many ticks follow; the counters of
        // ValidatedObject above signal again every eleven ticks.
        tick(field, 30);
        QCOMPARE(changed.count(), 1);
    }

    // A negative limit turns the lapse off: the counter itself stays 0 after a thousand ticks.
    void negativeLimitNeverLapses()
    {
        QObject owner;
        ValidatedProperty* field = makeField(&owner, "int limit=-1");
        setTypedValue(field, 1);
        tick(field, 1000);
        QVERIFY(field->isValid());
        QCOMPARE(field->getValidityCounter(), 0);
    }

    void setValidRestartsLapseAndEmits()
    {
        QObject owner;
        ValidatedProperty* field = makeField(&owner, "int limit=10");
        setTypedValue(field, 1);
        tick(field, 6);
        QSignalSpy changed(field, &ValidatedProperty::valueChanged);
        // setValid(true) emits valueChanged although the value is unchanged, and restarts the
        // count from this point: after six earlier ticks the field survives ten more and lapses
        // only on the eleventh.
        field->setValid(true);
        QCOMPARE(changed.count(), 1);
        tick(field, 10);
        QVERIFY(field->isValid());
        tick(field);
        QVERIFY(!field->isValid());
    }

    void sharedTimerTicksEverySecond()
    {
        QObject owner;
        // Once a field exists the shared timer runs with a one-second interval; a second field
        // gets the very same timer object.
        makeField(&owner, "int");
        QTimer* timer = ValidatedProperty::getValidity_timer();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        makeField(&owner, "float");
        QCOMPARE(ValidatedProperty::getValidity_timer(), timer);
    }

    void copyValueAndValidity()
    {
        QObject owner;
        auto* source = static_cast<ValidatedFloatProperty*>(makeField(&owner, "float"));
        auto* target = static_cast<ValidatedFloatProperty*>(makeField(&owner, "float"));
        target->setValue(1.0);
        source->setValue(2.5);
        source->setIntegrityOk(false);
        // A valid source passes on its value, validity and integrity: the target takes 2.5, valid,
        // integrity not ok.
        target->copyValueAndValidityFrom(source);
        QCOMPARE(target->getValue(), 2.5);
        QVERIFY(target->isValid());
        QVERIFY(!target->isIntegrityOk());

        // An invalid source passes its invalidity on, not its value.
        source->setValue(9.0);
        source->setValid(false);
        source->setIntegrityOk(true);
        QSignalSpy changed(target, &ValidatedProperty::valueChanged);
        target->copyValueAndValidityFrom(source);
        QCOMPARE(target->getValue(), 2.5);
        QVERIFY(!target->isValid());
        QVERIFY(target->isIntegrityOk());
        QCOMPARE(changed.count(), 1);

        // A field of another kind is no source.
        auto* text = static_cast<ValidatedStringProperty*>(makeField(&owner, "string"));
        // The target is still invalid from the step above, so this only shows that a string source
        // does not make a float target valid.
        text->setValue("x");
        target->copyValueAndValidityFrom(text);
        QVERIFY(!target->isValid());
    }

    void copyParameters()
    {
        QObject owner;
        auto* source = static_cast<ValidatedIntProperty*>(makeField(&owner, "int fixed=3 max=4 notnull range=1;9 limit=-1"));
        auto* target = static_cast<ValidatedIntProperty*>(makeField(&owner, "int range=0;99"));
        source->setValue(7);
        source->setDefault_string_value("1");
        QSignalSpy changed(target, &ValidatedProperty::valueChanged);
        // The source's value and validity come along with its parameters, and the target emits one
        // valueChanged.
        target->copyParametersFrom(source);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(target->getValue(), 7);
        QVERIFY(target->isValid());
        QCOMPARE(target->getFieldLength(), 3);
        QCOMPARE(target->getMaxFieldLength(), 4);
        QVERIFY(!target->canBeNull());
        // The default text and the validity limit are not taken over: the target keeps "0" and 10
        // while the source has "1" and -1.
        QCOMPARE(target->getDefault_string_value(), QString("0"));
        QCOMPARE(target->getValidityLimit(), 10);
        // The validator is replaced as well, so the bounds 0..99 give way to the source's 1..9.
        auto* validator = qobject_cast<QIntValidator*>(target->validator());
        QCOMPARE(validator->bottom(), 1);
        QCOMPARE(validator->top(), 9);

        // A float target takes the digit settings and the validator range of its source, top 50 in
        // place of 1000.
        auto* floatSource = static_cast<ValidatedFloatProperty*>(makeField(&owner, "float before=3 least=1 send=2 range=0;50"));
        auto* floatTarget = static_cast<ValidatedFloatProperty*>(makeField(&owner, "float range=0;1000"));
        floatTarget->copyParametersFrom(floatSource);
        QCOMPARE(floatTarget->getNoOfFixedDigitsBeforePoint(), 3);
        QCOMPARE(floatTarget->getNoOfDecimalsReceived(), 1);
        QCOMPARE(floatTarget->getNoOfDecimalsForSending(), 2);
        QCOMPARE(qobject_cast<QDoubleValidator*>(floatTarget->validator())->top(), 50.0);

        auto* textSource = static_cast<ValidatedStringProperty*>(makeField(&owner, "string regex=[NS]{1,1}"));
        auto* textTarget = static_cast<ValidatedStringProperty*>(makeField(&owner, "string regex=[EW]{1,1}"));
        // After copying, the target's regex accepts "N" and refuses "E", which its own pattern
        // would have done the other way round.
        textTarget->copyParametersFrom(textSource);
        QCOMPARE(textTarget->setStringValue("N"), ValidatedPropertyErrorType::NoError);
        QCOMPARE(textTarget->setStringValue("E"), ValidatedPropertyErrorType::InvalidValue);
    }

    void valueValidityPair()
    {
        QObject owner;
        auto* speed = static_cast<ValidatedFloatProperty*>(makeField(&owner, "float"));
        auto* count = static_cast<ValidatedIntProperty*>(makeField(&owner, "int"));
        FloatValueValidityPair pair;
        speed->setValue(12.5);
        // The pair reads a float or an int field, turning the int 7 into 7.0f along with its
        // validity flag.
        pair.setFromValidatedProperty(speed);
        QCOMPARE(pair.value, 12.5f);
        QVERIFY(pair.valid);
        count->setValue(7);
        count->setValid(false);
        pair.setFromValidatedProperty(count);
        QCOMPARE(pair.value, 7.0f);
        QVERIFY(!pair.valid);

        // An invalid pair leaves the value at 12.5 and clears validity and integrity together; a
        // valid pair sets the value and makes both true.
        speed->setFromValueValidPair(FloatValueValidityPair{3.0f, false});
        QCOMPARE(speed->getValue(), 12.5);
        QVERIFY(!speed->isValid());
        QVERIFY(!speed->isIntegrityOk());
        speed->setFromValueValidPair(FloatValueValidityPair{3.0f, true});
        QCOMPARE(speed->getValue(), 3.0);
        QVERIFY(speed->isValid());
        QVERIFY(speed->isIntegrityOk());
    }

    void validatorBelongsToField()
    {
        QPointer<QValidator> validator;
        {
            QObject owner;
            ValidatedProperty* field = makeField(&owner, "int range=0;9");
            validator = field->validator();
            // The validator is parented to the field, so deleting the owner deletes the field and
            // then the validator, and the QPointer reads null.
            QCOMPARE(validator->parent(), field);
        }
        QVERIFY(validator.isNull());
    }
};

// Registers the class with the suite's runner.
ES_TEST(ValidatedPropertyTest)
#include "validatedpropertytest.moc"
