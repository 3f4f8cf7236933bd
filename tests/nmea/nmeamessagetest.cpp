/*
 * Tests NmeaMessage framing and field handling: validateMessage's result codes, parsing bodies
 * into typed fields, building bodies back from field values, and creating fields from each class's
 * NMEA_FIELD definitions. frame() and sentenceOfLength() build sentences with correct checksums,
 * so a row that fails does so only for the reason its name gives. Each small fixture class carries
 * one fixed set of definitions, because definitions belong to the class and cannot vary per row.
 * rebuilt() copies a message's fields into a fresh instance, which separates what the fields hold
 * from the received text the message keeps.
 */
#include "nmea/crc8.h"
#include "nmea/messages/msgdbt.h"
#include "nmea/messages/msgdpt.h"
#include "nmea/messages/msggga.h"
#include "nmea/messages/msghdt.h"
#include "nmea/messages/msgrmc.h"
#include "nmea/messages/msgvevipair.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "settings/settingserror.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "testregistry.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QTest>

#include <memory>

namespace {

QString frame(const QString& covered, QChar start = '$')
{
    // The checksum covers only the text between the start character and the star, which is why it
    // is computed from covered and not from the framed string.
    return start + covered + '*' + CRC8::calculateChecksum(covered) + "\r\n";
}

// A sentence of exactly `total` characters, its last field padded with digits.
QString sentenceOfLength(const QString& prefix, int total)
{
    // Six is the frame's overhead: start character, star, two checksum characters, CR and LF. A
    // 24-character prefix with total 90 gets 60 padding ones: 1 + 24 + 60 + 1 + 2 + 2 = 90.
    return frame(prefix + QString(total - 6 - prefix.length(), '1'));
}

} // namespace

// Definition fixtures: one class per case, since a class's definitions are fixed.
class DialectFixture : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Plain, "type=float")
    NMEA_FIELD(AllKeys, "type=float fixedLength=7 maxFieldLength=8 fixedDigitsBeforePoint=2 leastDecimalsReceived=1 sendDecimals=3 validator=-5;50.5 validityLimit=-1 canBeNullField=false defaultValue=12.25")
    NMEA_FIELD(IntBounds, "type=int validator=-13.7;13.9")
    NMEA_FIELD(Untyped, "fixedLength=1")
    NMEA_FIELD(LaterWins, "type=int fixedLength=2 fixedLength=3")
    NMEA_FIELD(NoDecimals, "type=float sendDecimals=0")
    NMEA_FIELD(IntDefault, "type=int defaultValue=7")
public:
    // initializePropertiesOfObject reads the class's field definitions and creates the field
    // objects from them; for the broken fixtures below this same call throws SettingsError.
    DialectFixture() : NmeaMessage("XX", "FIX") { initializePropertiesOfObject(this); }
};

// A definition of canBeNullField=true is rejected when the fields are created.
class NullTrueFixture : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Field, "type=string canBeNullField=true")
public:
    NullTrueFixture() : NmeaMessage("XX", "FIX") { initializePropertiesOfObject(this); }
};

// A non-numeric value for a numeric key raises the general classinfo error.
class BadNumberFixture : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Field, "type=int fixedLength=two")
public:
    BadNumberFixture() : NmeaMessage("XX", "FIX") { initializePropertiesOfObject(this); }
};

// An unknown key raises the classinfo field error.
class UnknownKeyFixture : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Field, "type=int colour=red")
public:
    UnknownKeyFixture() : NmeaMessage("XX", "FIX") { initializePropertiesOfObject(this); }
};

// The property is named Alpha but its class info is named Beta, and initializeProperties reports
// that as a name mismatch.
class MismatchFixture : public NmeaMessage
{
    Q_OBJECT
    Q_PROPERTY(ValidatedProperty* Alpha READ alpha WRITE setAlpha)
    Q_CLASSINFO("Beta", "type=int")
public:
    MismatchFixture() : NmeaMessage("XX", "FIX") { initializePropertiesOfObject(this); }
    ValidatedProperty* alpha() const { return m_alpha; }
    void setAlpha(ValidatedProperty* field) { m_alpha = field; }

private:
    ValidatedProperty* m_alpha = nullptr;
};

class NmeaMessageTest : public QObject
{
    Q_OBJECT
private:
    // The body a fresh sentence of the same class builds from message's fields.
    static QString rebuilt(NmeaMessage& message)
    {
        // The factory recreates the class from the message's talker and type, and cloneProperties
        // copies only field values. The result therefore shows normalised field contents, not the
        // received body the message may still hold.
        std::unique_ptr<NmeaMessage> fresh(NmeaBaseFactory::createInstance(message.getId(), message.getType()));
        fresh->cloneProperties(&message);
        return fresh->serializeParameters();
    }

private slots:
    void validateMessage_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("expected");
        const QString dbt = "$SDDBT,12.3,f,3.8,M,2.0,F*3F\r\n";
        // The codes these rows assert: 0 for valid, 1 for checksum faults, 2 for framing faults, 3
        // for a bad or missing address, 7 for an over-long sentence.
        QTest::newRow("valid DBT") << dbt << 0;
        QTest::newRow("lower-case checksum") << QString(dbt).replace("3F", "3f") << 0;
        QTest::newRow("one checksum digit") << QString(dbt).replace("*3F", "*3") << 1;
        QTest::newRow("three checksum digits") << QString(dbt).replace("*3F", "*3F0") << 1;
        QTest::newRow("wrong checksum") << QString(dbt).replace("*3F", "*3E") << 1;
        QTest::newRow("no star") << "$SDDBT,12.3,f\r\n" << 1;
        QTest::newRow("bad hex") << QString(dbt).replace("*3F", "*G!") << 1;
        // An empty string and a lone dollar give 2, yet "$\r\n" gives 1, so the line end is
        // checked before the star and checksum.
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("only dollar") << "$" << 2;
        QTest::newRow("dollar and line end") << "$\r\n" << 1;
        QTest::newRow("wrong start character") << dbt.mid(1) << 2;
        QTest::newRow("no line end") << dbt.left(dbt.length() - 2) << 2;
        QTest::newRow("only LF") << dbt.left(dbt.length() - 2) + "\n" << 2;
        // A sentence may also start with '!'.
        QTest::newRow("exclamation start") << frame("AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0", '!') << 0;
        // The proprietary PZRW is accepted only when a type follows it, and a four-letter or
        // six-letter standard address is rejected.
        QTest::newRow("proprietary talker alone") << frame("PZRW,1") << 3;
        QTest::newRow("proprietary PAIR") << frame("PZRWPAIR,XX9998,SD0105,P") << 0;
        QTest::newRow("four-letter address") << frame("VEVI,1") << 3;
        QTest::newRow("six-letter standard address") << frame("GPGGAX,1") << 3;
        QTest::newRow("empty address") << frame(",1") << 3;
        QTest::newRow("no field at all") << "$*00\r\n" << 3;
        // The length limit depends on the sentence's own type: GGA, RMC and GLL may reach 90
        // characters, GGA even 1454 but not 1455, while VTG fails at 90 and DPT passes at 82 but
        // fails at 83.
        QTest::newRow("90-character GGA") << sentenceOfLength("GPGGA,123519.0,4807.0,N,", 90) << 0;
        QTest::newRow("90-character RMC") << sentenceOfLength("GNRMC,123519.0,A,4807.0,N,", 90) << 0;
        QTest::newRow("90-character GLL") << sentenceOfLength("GNGLL,4807.0,N,", 90) << 0;
        QTest::newRow("GGA of a whole datagram") << sentenceOfLength("GPGGA,123519.0,4807.0,N,", 1454) << 0;
        QTest::newRow("GGA beyond a datagram") << sentenceOfLength("GPGGA,123519.0,4807.0,N,", 1455) << 7;
        QTest::newRow("90-character VTG") << sentenceOfLength("GPVTG,", 90) << 7;
        // GGA appearing inside a field does not raise the limit; only the address's type counts.
        QTest::newRow("90 characters quoting GGA") << sentenceOfLength("GPTXT,01,01,02,GGA,", 90) << 7;
        QTest::newRow("90-character DPT") << sentenceOfLength("SDDPT,", 90) << 7;
        QTest::newRow("82-character DPT") << sentenceOfLength("SDDPT,", 82) << 0;
        QTest::newRow("83-character DPT") << sentenceOfLength("SDDPT,", 83) << 7;
        // 200 characters without any start character give 7, not 2, so the length is checked
        // before the framing.
        QTest::newRow("200 characters") << QString(200, 'A') << 7;
        QTest::newRow("stray commas") << frame("SDDBT,,,,,,,,,,") << 0;
        // Field contents are not checked for character set: a NUL byte and non-ASCII text pass if
        // the checksum matches.
        QTest::newRow("NUL byte in a field") << frame(QString("SDDBT,1") + QChar(0) + ",f") << 0;
        QTest::newRow("non-ASCII in a field") << frame(QString::fromUtf8("SDDBT,\xc3\xa9,\xe2\x82\xac")) << 0;
        // A CR LF inside the sentence is dropped before the checksum is checked, so the checksum
        // of "SDDBT,12" matches.
        QTest::newRow("line end inside is dropped") << "$SDDBT,1\r\n2*" + CRC8::calculateChecksum("SDDBT,12") + "\r\n" << 0;
    }
    void validateMessage()
    {
        QFETCH(QString, sentence);
        QFETCH(int, expected);
        QCOMPARE(NmeaMessage::validateMessage(sentence), expected);
    }

    // A default is what we send when we have nothing: a field that a received
    // body leaves empty or does not carry is invalid, also when it was valid.
    void missingAndEmptyFieldsAreInvalid()
    {
        // The second body replaces the first: the fields it leaves empty or omits become invalid
        // instead of keeping 3.8 and 2.0 from before, while getMessageBody keeps the new text as
        // received.
        MsgDbt dbt("SD");
        QCOMPARE(dbt.deserializeParameters("12.3,f,3.8,M,2.0,F"), 0);
        QCOMPARE(dbt.deserializeParameters("7.0,f,,M"), 0);
        QCOMPARE(dbt.getMessageBody(), QString("7.0,f,,M"));
        QVERIFY(!dbt.getDepthBlwTransducerMeters()->isValid());
        QVERIFY(!dbt.getDepthBlwTransducerFathoms()->isValid());
        QVERIFY(!dbt.getFathoms()->isValid());
        // Invalid number fields are rebuilt empty, but the trailing F comes back even though the
        // received body stopped after M.
        QCOMPARE(rebuilt(dbt), QString("7.0,f,,M,,F"));

        // Before any body, the field after the heading is valid through its default; a body that
        // stops before it, or leaves it empty, makes it invalid.
        MsgHdt hdt("HE");
        QVERIFY(hdt.getHeadingTrueString()->isValid());
        QCOMPARE(hdt.deserializeParameters("274.1"), 0);
        QVERIFY(!hdt.getHeadingTrueString()->isValid());
        QCOMPARE(hdt.deserializeParameters("274.1,T"), 0);
        QCOMPARE(hdt.deserializeParameters("274.1,"), 0);
        QVERIFY(!hdt.getHeadingTrueString()->isValid());

        // Not even a field that may not be left empty takes its default.
        MsgRmc rmc("GP");
        QCOMPARE(rmc.deserializeParameters("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), 0);
        QVERIFY(rmc.getStatus()->isValid());
        QVERIFY(!rmc.getModeIndicator()->isValid());
        QVERIFY(!rmc.getNavigationalStatus()->isValid());
        // Rebuilt numbers follow each field's sending decimals: 4807.038 becomes 4807.0 and 022.4
        // becomes 22.4. The two invalid trailing fields still go out as S and V.
        QCOMPARE(rebuilt(rmc), QString("123519.0,A,4807.0,N,01131.0,E,22.4,84.4,230394,3.1,W,S,V"));
    }

    // The parts after DPT's three fields, "garbage", an empty part and "x", are dropped without
    // error.
    void surplusPartsIgnored()
    {
        MsgDpt dpt("SD");
        QCOMPARE(dpt.deserializeParameters("1.0,2.0,3,garbage,,x"), 0);
        QCOMPARE(rebuilt(dpt), QString("1.0,2.0,3"));
    }

    void fieldErrors_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("debugLine");
        QTest::addColumn<QString>("rebuiltBody");
        // Parsing stops at the first bad field and returns 6 for a refused value or 4 for a wrong
        // length, logging a line that names the cause. The rebuilt body shows the earlier fields
        // kept their values while the failing and later ones did not; "abc" does not parse as
        // zero.
        QTest::newRow("refused unit letter") << "DBT" << "1.0,x,2.0,M" << 6 << "invalid value Feet" << "1.0,f,,M,,F";
        QTest::newRow("empty not-null field") << "DBT" << "1.0,,2.0,M" << 6 << "invalid value Feet" << "1.0,f,,M,,F";
        QTest::newRow("garbage depth is no zero") << "DBT" << "abc,f,2.0,M" << 6 << "invalid value DepthBlwTransducerFeet" << ",f,,M,,F";
        QTest::newRow("time with five digits") << "GGA" << "12351.0,4807.0,N" << 4 << "wrong field length" << ",,,,,0,,,,,,,,";
        QTest::newRow("100 satellites") << "GGA" << "123519.0,4807.0,N,01131.0,E,1,100" << 4 << "wrong field length" << "123519.0,4807.0,N,01131.0,E,1,,,,,,,,";
    }
    void fieldErrors()
    {
        QFETCH(QString, type);
        QFETCH(QString, body);
        QFETCH(int, expected);
        QFETCH(QString, debugLine);
        QFETCH(QString, rebuiltBody);
        // The static_cast gives the conditional operator a common pointer type.
        QScopedPointer<NmeaMessage> message(type == "DBT" ? static_cast<NmeaMessage*>(new MsgDbt("SD"))
                                                          : new MsgGga("GP"));
        QTest::ignoreMessage(QtDebugMsg, debugLine.toLatin1());
        // The second debug line must match exactly as logged, including the type followed by two
        // spaces.
        QTest::ignoreMessage(QtDebugMsg, (type + "  error in NmeaMessage::deserializeParamaters").toLatin1());
        QCOMPARE(message->deserializeParameters(body), expected);
        // Fields before the failing one took their values, later ones did not.
        QCOMPARE(rebuilt(*message), rebuiltBody);
    }

    // The satellite count takes two digits: 31 and 99 parse, while 100 fails with a length error
    // in fieldErrors, and the position stays valid.
    void ggaWithManySatellitesKeepsPosition()
    {
        MsgGga gga("GP");
        QCOMPARE(gga.deserializeParameters("123519.0,4807.0,N,01131.0,E,1,31,0.9"), 0);
        QCOMPARE(static_cast<ValidatedIntProperty*>(gga.getNumberOfSatellitesInUse())->getValue(), 31);
        QVERIFY(gga.getLatitude()->isValid());
        QCOMPARE(gga.deserializeParameters("123519.0,4807.0,N,01131.0,E,1,99,0.9"), 0);
    }

    // A fresh DBT has no valid values, so its numbers go out empty while the unit letters keep
    // their defaults. An empty talker leaves the bare type as the address.
    void invalidFieldsAreSentEmptyOrAsDefault()
    {
        MsgDbt dbt("SD");
        QCOMPARE(dbt.getCompleteMessage(), frame("SDDBT,,f,,M,,F"));
        MsgDbt noTalker("");
        QCOMPARE(noTalker.getCompleteMessage(), frame("DBT,,f,,M,,F"));
    }

    // Each value is rounded to its field's sending decimals: 12.34 goes out as 12.3, -0.5
    // unchanged, and 250.0 with no decimals at all.
    void builtFromFieldValues()
    {
        MsgDpt dpt("SD");
        static_cast<ValidatedFloatProperty*>(dpt.getDepthBlwTransducerMeters())->setValue(12.34);
        static_cast<ValidatedFloatProperty*>(dpt.getOffsetFromTransducerMeters())->setValue(-0.5);
        static_cast<ValidatedFloatProperty*>(dpt.getMaximumRangeScale())->setValue(250.0);
        QCOMPARE(dpt.getCompleteMessage(), frame("SDDPT,12.3,-0.5,250"));
        QCOMPARE(NmeaMessage::validateMessage(dpt.getCompleteMessage()), 0);
    }

    // The received body is kept character for character, so trailing zeros such as 12.30 reach the
    // complete sentence, unlike in rebuilt().
    void receivedBodyGoesOutVerbatim()
    {
        MsgDbt dbt("II");
        QCOMPARE(dbt.deserializeParameters("12.30,f,3.80,M,2.00,F"), 0);
        QCOMPARE(dbt.getMessageBody(), QString("12.30,f,3.80,M,2.00,F"));
        QCOMPARE(dbt.getCompleteMessage(), frame("IIDBT,12.30,f,3.80,M,2.00,F"));
    }

    // A proprietary class fixes its id to PZRW and its type to PAIR whatever talker the
    // constructor is given.
    void proprietaryClassIgnoresGivenTalker()
    {
        MsgVeviPair pair("SD");
        QCOMPARE(pair.getId(), QString("PZRW"));
        QCOMPARE(pair.getType(), QString("PAIR"));
        QCOMPARE(pair.deserializeParameters("XX9998,SD0105,P"), 0);
        QVERIFY(pair.getCompleteMessage().startsWith("$PZRWPAIR,XX9998,SD0105,P*"));
    }

    // cloneProperties overwrites the 9.9 set on copy with received's values and also copies each
    // field's integrity flag, which was cleared for every field. The last call shows a null source
    // is accepted.
    void cloneAndIntegrity()
    {
        MsgDbt received("II");
        QCOMPARE(received.deserializeParameters("12.3,f,,M,2.0,F"), 0);
        received.setIntegrityOkForAllProperties(false);
        MsgDbt copy("SD");
        static_cast<ValidatedFloatProperty*>(copy.getDepthBlwTransducerMeters())->setValue(9.9);
        copy.cloneProperties(&received);
        QCOMPARE(copy.serializeParameters(), QString("12.3,f,,M,2.0,F"));
        for (int i = 0; i < copy.fieldCount(); ++i)
            QVERIFY(!copy.field(i)->isIntegrityOk());
        copy.cloneProperties(nullptr);
    }

    // Fields are found by index, from 0 to fieldCount() - 1 in definition order, or by property
    // name. An index out of range, or a name that is not a field (even objectName), gives nullptr.
    // Each field is a child of its message.
    void fieldLookup()
    {
        MsgDbt dbt("SD");
        QCOMPARE(dbt.fieldCount(), 6);
        QCOMPARE(dbt.field(0), dbt.getDepthBlwTransducerFeet());
        QCOMPARE(dbt.field("Fathoms"), dbt.getFathoms());
        QCOMPARE(dbt.field(6), nullptr);
        QCOMPARE(dbt.field(-1), nullptr);
        QCOMPARE(dbt.field("objectName"), nullptr);
        QCOMPARE(dbt.field("NoSuchField"), nullptr);
        QCOMPARE(dbt.getDepthBlwTransducerFeet()->parent(), &dbt);
    }

    // Plain shows what a float field gets when its keys are absent: invalid, one sending decimal,
    // validity limit 10, nullable and no validator.
    void dialectKeys()
    {
        DialectFixture fixture;
        auto* plain = qobject_cast<ValidatedFloatProperty*>(fixture.getPlain());
        QVERIFY(plain);
        QVERIFY(!plain->isValid());
        QCOMPARE(plain->getNoOfDecimalsForSending(), 1);
        QCOMPARE(plain->getValidityLimit(), 10);
        QVERIFY(plain->canBeNull());
        QCOMPARE(plain->validator(), nullptr);

        auto* all = qobject_cast<ValidatedFloatProperty*>(fixture.getAllKeys());
        QVERIFY(all);
        QCOMPARE(all->getFieldLength(), 7);
        QCOMPARE(all->getMaxFieldLength(), 8);
        QCOMPARE(all->getNoOfFixedDigitsBeforePoint(), 2);
        QCOMPARE(all->getNoOfDecimalsReceived(), 1);
        QCOMPARE(all->getNoOfDecimalsForSending(), 3);
        QCOMPARE(all->getValidityLimit(), -1);
        QVERIFY(!all->canBeNull());
        QVERIFY(all->isValid());
        QCOMPARE(all->getValue(), 12.25);
        QCOMPARE(all->getDefault_string_value(), QString("12.25"));
        // 12.25 with three sending decimals is 12.250, six characters, padded with a leading zero
        // to the fixed length of 7.
        QCOMPARE(all->getStringValue(), QString("012.250"));
        auto* bounds = qobject_cast<QDoubleValidator*>(all->validator());
        QVERIFY(bounds);
        QCOMPARE(bounds->bottom(), -5.0);
        QCOMPARE(bounds->top(), 50.5);
        // The validator is parented to its field.
        QCOMPARE(bounds->parent(), all);

        auto* intBounds = qobject_cast<QIntValidator*>(
            qobject_cast<ValidatedIntProperty*>(fixture.getIntBounds())->validator());
        // Int bounds drop the fraction: -13.7 becomes -13 and 13.9 becomes 13.
        QCOMPARE(intBounds->bottom(), -13);
        QCOMPARE(intBounds->top(), 13);

        // A field with no type key becomes a string field.
        auto* untyped = qobject_cast<ValidatedStringProperty*>(fixture.getUntyped());
        QVERIFY(untyped);
        QCOMPARE(untyped->getFieldLength(), 1);
        // When a key is repeated, its later value wins.
        QCOMPARE(fixture.getLaterWins()->getFieldLength(), 3);

        static_cast<ValidatedFloatProperty*>(fixture.getNoDecimals())->setValue(12.6);
        // With sendDecimals=0, 12.6 goes out rounded to 13.
        QCOMPARE(fixture.getNoDecimals()->getStringValue(), QString("13"));
        QCOMPARE(static_cast<ValidatedIntProperty*>(fixture.getIntDefault())->getValue(), 7);
    }

    void brokenDefinitionsRaise()
    {
        // Each broken fixture must log a detailed line naming the field and key, then throw
        // SettingsError whose message is the short form ending in '!'.
        auto expectError = [](auto construct, const char* debugLine, const QString& error) {
            QTest::ignoreMessage(QtDebugMsg, debugLine);
            try {
                construct();
                QFAIL("no error raised");
            } catch (const SettingsError& e) {
                QCOMPARE(e.message(), error);
            }
        };
        expectError([] { NullTrueFixture f; },
                    "void NmeaMessage::initializeProperties(): classinfo field error: Field canBeNullField",
                    "void NmeaMessage::initializeProperties(): classinfo field error!");
        expectError([] { UnknownKeyFixture f; },
                    "void NmeaMessage::initializeProperties(): classinfo field error: Field colour",
                    "void NmeaMessage::initializeProperties(): classinfo field error!");
        expectError([] { BadNumberFixture f; },
                    "void NmeaMessage::initializeProperties(): classinfo error: Field fixedLength",
                    "void NmeaMessage::initializeProperties(): classinfo error!");
        expectError([] { MismatchFixture f; },
                    "void NmeaMessage::initializeProperties(): classinfo name and property name don't match: Alpha",
                    "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!");
    }

    // Numeric bounds are written as "bottom;top", and a string validator takes a regular
    // expression that must match the whole text. Int bounds of 1.9;8.9 become 1 to 8, so 8 passes
    // and 9 fails.
    void validators_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::newRow("float bounds") << "float" << "0;1000" << "999.99" << "1000.5";
        QTest::newRow("float below bottom") << "float" << "0;1000" << "0.5" << "-0.1";
        QTest::newRow("int bounds") << "int" << "-13;13" << "-13" << "14";
        QTest::newRow("int bounds truncated") << "int" << "1.9;8.9" << "8" << "9";
        QTest::newRow("regex full match") << "string" << "f{1,1}" << "f" << "ff";
    }
    void validators()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        // createValidator hands back an owned validator, which QScopedPointer deletes.
        QScopedPointer<QValidator> validator(createValidator(type, text));
        QVERIFY(validator);
        // Validators use the English locale, so the decimal separator is a point whatever the
        // system locale.
        QCOMPARE(validator->locale().language(), QLocale::English);
        int pos = 0;
        QCOMPARE(validator->validate(accepted, pos), QValidator::Acceptable);
        QVERIFY(validator->validate(refused, pos) != QValidator::Acceptable);
    }

    void validatorErrors()
    {
        // An empty bounds text, or an empty type, yields nullptr without an error.
        QCOMPARE(createValidator("float", ""), nullptr);
        QCOMPARE(createValidator("", ""), nullptr);
        auto expectError = [](const QString& type, const QString& text, const char* debugLine, const QString& error) {
            QTest::ignoreMessage(QtDebugMsg, debugLine);
            try {
                delete createValidator(type, text);
                QFAIL("no error raised");
            } catch (const SettingsError& e) {
                QCOMPARE(e.message(), error);
            }
        };
        // The expected debug text for float has a space before the colon while the other two do
        // not; ignoreMessage needs it exactly as logged.
        expectError("float", "a;5", "QValidator *NmeaMessage::createValidator: classinfo error : a;5",
                    "QValidator *NmeaMessage::createValidator: classinfo error!");
        expectError("int", "1", "QValidator *NmeaMessage::createValidator: classinfo error: 1",
                    "QValidator *NmeaMessage::createValidator: classinfo error!");
        expectError("bool", "0;1", "QValidator *NmeaMessage::createValidator: classinfo type error: 0;1",
                    "QValidator *NmeaMessage::createValidator: classinfo type error!");
    }
};

ES_TEST(NmeaMessageTest)
#include "nmeamessagetest.moc"
