/*
 * Exercises how NmeaHandler and NmeaMultiObjectHandler copy field values between sentences and the
 * object they are bound to, in both directions. Two kinds of bound object are used. Stores have
 * properties that are field objects with their own validity. ValidatedObject records hold plain
 * values and track validity by property name. Each test builds a sentence with the parsed helper,
 * passes it to handleReceivedMessage or prepareMessageForSending, or asks the handler for its
 * outgoing strings, and then checks values, validity flags and change signals. The last test
 * checks the fixed flags of two simple handlers.
 */
#include "nmea/handlers/handlerack.h"
#include "nmea/handlers/handlerdat.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeafield.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeamultiobjecthandler.h"
#include "settings/settingsfield.h"
#include "settings/validatedobject.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Data stores of the navigation kind: properties that hold field objects.
class CopyRulesHeadingStore : public QObject
{
    Q_OBJECT
    NMEA_FIELD(THS_HeadingTrue, "type=float")
    NMEA_FIELD(HeadingTrue, "type=float")
public:
    // The tests call methods on the getters' results right after construction, so the field
    // objects behind the NMEA_FIELD properties are set up here.
    CopyRulesHeadingStore() { initializePropertiesOfObject(this); }
};

// Serves as the first object in the multi-object test and carries both the depth and the
// transducer position.
class CopyRulesDepthStore : public QObject
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(TransducerPosition, "type=string")
public:
    CopyRulesDepthStore() { initializePropertiesOfObject(this); }
};

// Has no TransducerPosition, so the handler has nothing of its own to put in that field when it
// builds this object's sentence.
class CopyRulesDepthOnlyStore : public QObject
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
public:
    CopyRulesDepthOnlyStore() { initializePropertiesOfObject(this); }
};

// Settings records: plain values with validity kept per property name.
class CopyRulesDepthRecord : public ValidatedObject
{
    Q_OBJECT
    ES_FIELD(double, DepthBlwTransducerFeet, "type=value")
    ES_FIELD(double, DepthBlwTransducerMeters, "type=value")
    ES_FIELD(double, DBT_DepthBlwTransducerMeters, "type=value")
    ES_FIELD(int, DepthBlwTransducerFathoms, "type=value")
    ES_FIELD(double, DepthKeel, "type=value")
public:
    // All properties start invalid, and recordReceipt relies on that. Because
    // DBT_DepthBlwTransducerMeters is invalid, the meters value from the sentence lands in the
    // plain DepthBlwTransducerMeters.
    CopyRulesDepthRecord()
        : ValidatedObject(nullptr, "DepthRecord", false)
    {
    }
};

// AlertIdentifier is an int so that the test can store a value the ACN field refuses, and then one
// it accepts.
class CopyRulesAlertRecord : public ValidatedObject
{
    Q_OBJECT
    ES_FIELD(int, AlertIdentifier, "type=value")
    ES_FIELD(QString, AlertCommand, "type=value")
public:
    CopyRulesAlertRecord()
        : ValidatedObject(nullptr, "AlertRecord", false)
    {
    }
};

namespace {
// Returns null when the factory has no such sentence type or the body fails to deserialize, so one
// QVERIFY on the result catches both cases.
std::unique_ptr<NmeaMessage> parsed(const QString& talker, const QString& type, const QString& body)
{
    std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
    // Only a return of 0 counts as success; on any other result the message is freed and null is
    // returned.
    if (message && message->deserializeParameters(body) != 0)
        message.reset();
    return message;
}
} // namespace

// Copying between sentences and bound objects, by field name with the
// type-prefixed name first; invalid fields never overwrite.
class HandlerCopyRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // With a store, the type-prefixed THS_HeadingTrue receives the heading and the plain
    // HeadingTrue stays invalid, so the value is written under one name only.
    void storeReceipt()
    {
        CopyRulesHeadingStore store;
        NmeaHandler handler(&store, "THS", false, nullptr, false, false, false);

        std::unique_ptr<NmeaMessage> heading = parsed("HE", "THS", "123.4,A");
        QVERIFY(heading);
        handler.handleReceivedMessage(heading.get());
        QVERIFY(store.getTHS_HeadingTrue()->isValid());
        QCOMPARE(store.getTHS_HeadingTrue()->getStringValue(), QString("123.4"));
        QVERIFY(!store.getHeadingTrue()->isValid());

        // An empty heading field is invalid, so it does not overwrite the earlier 123.4, and that
        // value stays valid.
        std::unique_ptr<NmeaMessage> empty = parsed("HE", "THS", ",A");
        QVERIFY(empty);
        handler.handleReceivedMessage(empty.get());
        QVERIFY(store.getTHS_HeadingTrue()->isValid());
        QCOMPARE(store.getTHS_HeadingTrue()->getStringValue(), QString("123.4"));
    }

    void recordReceipt()
    {
        CopyRulesDepthRecord record;
        NmeaHandler handler(&record, "DBT", false, nullptr, false, false, false);
        // Counts change signals, so the test can show that the second sentence, whose feet field
        // is empty, emits nothing.
        QSignalSpy feetChanged(&record, &CopyRulesDepthRecord::DepthBlwTransducerFeetChanged);

        // Feet 40.4 and meters 12.3 are parsed from the sentence, and the fathoms field holds 2.0.
        std::unique_ptr<NmeaMessage> depth = parsed("SD", "DBT", "40.4,f,12.3,M,2.0,F");
        QVERIFY(depth);
        handler.handleReceivedMessage(depth.get());
        QCOMPARE(feetChanged.size(), 1);
        QCOMPARE(record.getDepthBlwTransducerFeet(), 40.4);
        QVERIFY(record.propertyIsValid("DepthBlwTransducerFeet"));
        // The prefixed name is taken only once the record reports it valid.
        QCOMPARE(record.getDepthBlwTransducerMeters(), 12.3);
        QVERIFY(record.propertyIsValid("DepthBlwTransducerMeters"));
        QVERIFY(!record.propertyIsValid("DBT_DepthBlwTransducerMeters"));
        // "2.0" is no integer: the property keeps its value and stays invalid.
        QCOMPARE(record.getDepthBlwTransducerFathoms(), 0);
        QVERIFY(!record.propertyIsValid("DepthBlwTransducerFathoms"));
        // A field without a property of its name is left out.
        QVERIFY(!record.propertyIsValid("Feet"));
        QVERIFY(!record.property("Feet").isValid());

        // Once the prefixed property is valid, the handler prefers it: 7.5 goes to
        // DBT_DepthBlwTransducerMeters and the plain property keeps 12.3.
        record.setPropertyValid("DBT_DepthBlwTransducerMeters", true);
        std::unique_ptr<NmeaMessage> next = parsed("SD", "DBT", ",f,7.5,M,,F");
        QVERIFY(next);
        handler.handleReceivedMessage(next.get());
        QCOMPARE(record.getDBT_DepthBlwTransducerMeters(), 7.5);
        QCOMPARE(record.getDepthBlwTransducerMeters(), 12.3);
        // The empty feet field is invalid, so the property is not written and no second change
        // signal is sent.
        QCOMPARE(feetChanged.size(), 1);
        QCOMPARE(record.getDepthBlwTransducerFeet(), 40.4);
    }

    // The outgoing sentence takes feet 40.4 from its valid property and meters 12.3 from the valid
    // prefixed property, not the plain 99.0. The fathoms field is empty because that property
    // holds 2 but was never marked valid.
    void recordSending()
    {
        CopyRulesDepthRecord record;
        record.setDepthBlwTransducerFeet(40.4);
        record.setPropertyValid("DepthBlwTransducerFeet", true);
        record.setDepthBlwTransducerMeters(99.0);
        record.setPropertyValid("DepthBlwTransducerMeters", true);
        record.setDBT_DepthBlwTransducerMeters(12.3);
        record.setPropertyValid("DBT_DepthBlwTransducerMeters", true);
        record.setDepthBlwTransducerFathoms(2);
        NmeaHandler handler(&record, "DBT", false, nullptr, false, false, false);
        QCOMPARE(handler.getMessageStringsList(), QList<QString>({"$SDDBT,40.4,f,12.3,M,,F*28\r\n"}));
    }

    // A current value that the field refuses goes out as an invalid field.
    void recordValueRefusedByField()
    {
        CopyRulesAlertRecord record;
        record.setAlertIdentifier(12345678);
        record.setPropertyValid("AlertIdentifier", true);
        record.setAlertCommand("A");
        record.setPropertyValid("AlertCommand", true);
        NmeaHandler handler(&record, "ACN", false, nullptr, false, false, false);
        std::unique_ptr<NmeaMessage> message = parsed("SD", "ACN", ",,77,,Q,C");
        QVERIFY(message);

        // The record's 12345678 is refused by the identifier field, so that field goes out
        // invalid, while AlertCommand carries A.
        handler.prepareMessageForSending(message.get());
        QVERIFY(!message->field("AlertIdentifier")->isValid());
        QVERIFY(message->field("AlertCommand")->isValid());
        QCOMPARE(message->field("AlertCommand")->getStringValue(), QString("A"));

        // The validity flag set earlier still holds, so changing only the value to 3002 is enough
        // to refill the same message with a valid identifier.
        record.setAlertIdentifier(3002);
        handler.prepareMessageForSending(message.get());
        QVERIFY(message->field("AlertIdentifier")->isValid());
        QCOMPARE(message->field("AlertIdentifier")->getStringValue(), QString("3002"));
    }

    // One sentence per object, in list order, from one sentence object: a
    // field the next object lacks keeps the value of the object before.
    void oneSentencePerObject()
    {
        CopyRulesDepthStore first;
        first.getDepthBlwTransducerMeters()->setStringValue("5.0");
        first.getTransducerPosition()->setStringValue("F");
        CopyRulesDepthOnlyStore second;
        second.getDepthBlwTransducerMeters()->setStringValue("7.5");

        // Just after construction the handler points at the first object in the list.
        NmeaMultiObjectHandler handler({&first, &second}, "DPT", false, nullptr, true, false);
        QCOMPARE(handler.getObject(), &first);
        QCOMPARE(handler.getMessageStringsList(),
                 QList<QString>({"$PZRWDPT,5.0,,,,,F*22\r\n", "$PZRWDPT,7.5,,,,,F*25\r\n"}));
        // Producing the strings steps through the list, leaving both getObject and
        // getOutput_object at the last object instead of back at the first.
        QCOMPARE(handler.getObject(), &second);
        QCOMPARE(handler.getOutput_object(), &second);
    }

    void simpleHandlers()
    {
        CopyRulesDepthRecord runtime;
        // HandlerDat is bound to a record, yet the type and flags checked below describe a plain,
        // non-periodic, non-proprietary SD sentence.
        HandlerDat dat(nullptr, &runtime);
        QCOMPARE(dat.getType(), QString("DAT"));
        QCOMPARE(dat.mnemonic_code(), QString("SD"));
        QVERIFY(!dat.isProprietary() && !dat.getIs_sent_periodically() && !dat.forwardToAndFromCu());
        QVERIFY(!dat.isJustForwarded());
        std::unique_ptr<NmeaMessage> message = parsed("SD", "DAT", "1.5,2.5,,,,,,,");
        QVERIFY(message);
        // Depths come from our own transducer only: a received DAT leaves the record alone.
        runtime.setDepthKeel(7.0);
        // The value is set but marked invalid, so the checks after receipt show that neither the
        // value nor its validity was touched.
        runtime.setPropertyValid("DepthKeel", false);
        dat.handleReceivedMessage(message.get());
        QCOMPARE(runtime.getDepthKeel(), 7.0);
        QVERIFY(!runtime.propertyIsValid("DepthKeel"));

        // HandlerAck has no bound object and reports itself as only forwarded.
        HandlerAck ack(nullptr);
        QCOMPARE(ack.getType(), QString("ACK"));
        QVERIFY(ack.isJustForwarded());
        QVERIFY(!ack.getObject());
        QVERIFY(!ack.isProprietary() && !ack.getIs_sent_periodically() && !ack.forwardToAndFromCu());
    }
};

ES_TEST(HandlerCopyRulesTest)
#include "handlercopyrulestest.moc"
