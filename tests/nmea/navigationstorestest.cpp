/*
 * Checks the navigation stores and the per-channel records that handlers copy into. It covers
 * field counts, starting validity, rules taken from the definitions, channel choice, and the
 * derived values: signed degrees, UTC and local date-time, and data validity. The helpers reach
 * fields generically. fieldsOf reads each property as a ValidatedProperty pointer, tick plays
 * timer ticks by calling increaseValidityCounter by name, and definitions reads class info so that
 * records can be compared with sentence classes. The tests rely on each field being owned by its
 * store, starting invalid and expiring after its validity limit.
 */
#include "nmea/dtmdata.h"
#include "nmea/ggadata.h"
#include "nmea/gsadata.h"
#include "nmea/messages/msgdtm.h"
#include "nmea/messages/msggga.h"
#include "nmea/messages/msggsa.h"
#include "nmea/messages/msgrmc.h"
#include "nmea/messages/msgvevidpt.h"
#include "nmea/messages/msgzda.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeaoutputdata.h"
#include "nmea/rmcdata.h"
#include "nmea/vevidatdata.h"
#include "nmea/vevidptdata.h"
#include "nmea/zdadata.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "testregistry.h"

#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// A static_cast with no type check: callers must pass a field that really is a float field, as
// setZda and signedDegrees do.
ValidatedFloatProperty* floatField(ValidatedProperty* field)
{
    return static_cast<ValidatedFloatProperty*>(field);
}

ValidatedIntProperty* intField(ValidatedProperty* field)
{
    return static_cast<ValidatedIntProperty*>(field);
}

ValidatedStringProperty* stringField(ValidatedProperty* field)
{
    return static_cast<ValidatedStringProperty*>(field);
}

QList<ValidatedProperty*> fieldsOf(const QObject* store)
{
    QList<ValidatedProperty*> fields;
    const QMetaObject* meta = store->metaObject();
    // Starts at 1 to skip QObject's own objectName at index 0; every later property is read as a
    // ValidatedProperty pointer.
    for (int i = 1; i < meta->propertyCount(); ++i)
        fields.append(meta->property(i).read(store).value<ValidatedProperty*>());
    return fields;
}

// One tick of the shared validity timer, for one field.
void tick(ValidatedProperty* field, int times = 1)
{
    // DirectConnection runs the slot at once in this thread, so the counter has moved by the time
    // each call returns.
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(field, "increaseValidityCounter", Qt::DirectConnection);
}

// setValue makes each field valid, which dateTimeValidity relies on when it expects valid data
// right after this call.
void setZda(ZdaData* zda, double utc, int day, int month, int year, int hours, int minutes)
{
    floatField(zda->getUtc())->setValue(utc);
    intField(zda->getDay())->setValue(day);
    intField(zda->getMonth())->setValue(month);
    intField(zda->getYear())->setValue(year);
    intField(zda->getLocalHoursOffset())->setValue(hours);
    intField(zda->getLocalMinutesOffset())->setValue(minutes);
}

// The field names and definition texts of a class, in field order.
QList<QPair<QString, QString>> definitions(const QMetaObject& meta)
{
    QList<QPair<QString, QString>> list;
    // Class info entries come in declaration order, so comparing two of these lists also compares
    // field order.
    for (int i = 0; i < meta.classInfoCount(); ++i)
        list.append({QString::fromLatin1(meta.classInfo(i).name()), QString::fromLatin1(meta.classInfo(i).value())});
    return list;
}

// Compares names only, for records that keep a sentence's field names but not its definition
// texts.
QStringList names(const QMetaObject& meta)
{
    QStringList list;
    for (const auto& entry : definitions(meta))
        list.append(entry.first);
    return list;
}

} // namespace

// Lets const QMetaObject* be used as a QTest data column.
Q_DECLARE_METATYPE(const QMetaObject*)

class NavigationStoresTest : public QObject
{
    Q_OBJECT
private slots:
    void storesHaveTheirFieldsAllInvalid_data()
    {
        QTest::addColumn<QObject*>("store");
        QTest::addColumn<int>("fields");
        // Each count is the number of properties fieldsOf finds, which excludes objectName.
        QTest::newRow("navigation") << static_cast<QObject*>(new NmeaData(this)) << 55;
        QTest::newRow("output") << static_cast<QObject*>(new NmeaOutputData(this)) << 50;
        QTest::newRow("date and time") << static_cast<QObject*>(new ZdaData(this)) << 6;
        QTest::newRow("GSA") << static_cast<QObject*>(new GsaData(this)) << 18;
        QTest::newRow("RMC") << static_cast<QObject*>(new RmcData(this)) << 13;
        QTest::newRow("DTM") << static_cast<QObject*>(new DtmData(this)) << 8;
        QTest::newRow("proprietary depth") << static_cast<QObject*>(new VeviDptData(this)) << 6;
        QTest::newRow("GGA") << static_cast<QObject*>(new GgaData(this)) << 14;
        QTest::newRow("speed-log data") << static_cast<QObject*>(new VeviDatData(this)) << 8;
    }

    // Also the fields with a default value: a store holds nothing until written.
    void storesHaveTheirFieldsAllInvalid()
    {
        QFETCH(QObject*, store);
        QFETCH(int, fields);
        const QList<ValidatedProperty*> all = fieldsOf(store);
        QCOMPARE(all.size(), fields);
        for (ValidatedProperty* field : all) {
            // Each field must exist, be a child of the store it came from and start invalid,
            // whatever its default.
            QVERIFY(field);
            QCOMPARE(field->parent(), store);
            QVERIFY(!field->isValid());
        }
    }

    void fieldRulesComeFromTheDefinitions()
    {
        NmeaData store;
        // Validity limits differ by field and by store: 15 for UtcOfPosition here, 10 for Latitude
        // and 20 in the output store.
        QCOMPARE(store.getUtcOfPosition()->getValidityLimit(), 15);
        QCOMPARE(store.getLatitude()->getValidityLimit(), 10);
        QVERIFY(qobject_cast<ValidatedIntProperty*>(store.getNumberOfSatellitesInUse()));
        QVERIFY(qobject_cast<ValidatedStringProperty*>(store.getHDT_HeadingTrueString()));
        // An invalid field that may not be null is sent as its default.
        QCOMPARE(store.getStatusWaterSpeed()->getStringValue(), QString("V"));
        // DepthBlwKeelMeters has no such default and reads as empty while invalid.
        QCOMPARE(store.getDepthBlwKeelMeters()->getStringValue(), QString());
        QCOMPARE(NmeaOutputData::instance()->getUtcOfPosition()->getValidityLimit(), 20);
        // instance returns the same object on every call for both stores.
        QCOMPARE(NmeaOutputData::instance(), NmeaOutputData::instance());
        QCOMPARE(NmeaData::instance(), NmeaData::instance());

        // Values expire after their limit like sentence fields.
        floatField(store.getUtcOfPosition())->setValue(123456.0);
        // With a limit of 15, fifteen ticks leave the value valid and the sixteenth expires it.
        tick(store.getUtcOfPosition(), 15);
        QVERIFY(store.getUtcOfPosition()->isValid());
        tick(store.getUtcOfPosition());
        QVERIFY(!store.getUtcOfPosition()->isValid());
    }

    // Handlers copy by name, so a per-channel record must carry its
    // sentence's field names (and, for the plain records, its definitions).
    void recordsMatchTheirSentences_data()
    {
        QTest::addColumn<const QMetaObject*>("record");
        QTest::addColumn<const QMetaObject*>("sentence");
        QTest::addColumn<bool>("sameDefinitions");
        QTest::newRow("GSA") << &GsaData::staticMetaObject << &MsgGsa::staticMetaObject << true;
        QTest::newRow("RMC") << &RmcData::staticMetaObject << &MsgRmc::staticMetaObject << true;
        QTest::newRow("DTM") << &DtmData::staticMetaObject << &MsgDtm::staticMetaObject << true;
        QTest::newRow("GGA") << &GgaData::staticMetaObject << &MsgGga::staticMetaObject << true;
        QTest::newRow("proprietary DPT") << &VeviDptData::staticMetaObject << &MsgVeviDpt::staticMetaObject
                                         << true;
        // The ZDA record shares field names with MsgZda but not the definition texts.
        QTest::newRow("ZDA") << &ZdaData::staticMetaObject << &MsgZda::staticMetaObject << false;
    }

    void recordsMatchTheirSentences()
    {
        QFETCH(const QMetaObject*, record);
        QFETCH(const QMetaObject*, sentence);
        QFETCH(bool, sameDefinitions);
        if (sameDefinitions)
            QCOMPARE(definitions(*record), definitions(*sentence));
        else
            QCOMPARE(names(*record), names(*sentence));
    }

    void constructionAndChannels()
    {
        NmeaData store;
        QVERIFY(store.getDateTimeObject());
        QCOMPARE(store.getDateTimeObject()->parent(), &store);
        // VeviDtp objects are children of the store, and channels 2 and 7 give the same object; no
        // VeviDat object exists by default.
        QCOMPARE(store.getVeviDtpObject(1)->parent(), &store);
        QCOMPARE(store.getVeviDtpObject(2), store.getVeviDtpObject(7));
        QVERIFY(!store.getVeviDatObject());

        const QList<QPair<QObject*, QObject*>> channels = {
            {store.getGsaObject(1), store.getGsaObject(2)},
            {store.getRmcObject(1), store.getRmcObject(2)},
            {store.getZdaObject(1), store.getZdaObject(2)},
            {store.getDtmObject(1), store.getDtmObject(2)}};
        // Each channel pair holds two distinct objects with no parent, unlike the date-time
        // object, which the store owns.
        for (const auto& pair : channels) {
            QVERIFY(pair.first && pair.second);
            QVERIFY(pair.first != pair.second);
            QVERIFY(!pair.first->parent());
        }
        QVERIFY(store.getZdaObject(1) != store.getDateTimeObject());
        QVERIFY(store.getZdaObject(2) != store.getDateTimeObject());
        // Every channel number other than 1 is channel 2.
        QCOMPARE(store.getGsaObject(0), store.getGsaObject(2));
        QCOMPARE(store.getRmcObject(-1), store.getRmcObject(2));
        QCOMPARE(store.getZdaObject(3), store.getZdaObject(2));
        QCOMPARE(store.getDtmObject(0), store.getDtmObject(2));
    }

    void channelOfSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("channel");
        // Only the exact text Serial_1 maps to channel 1; other ports, other letter case, a
        // prefix, the network and an empty source all give 2.
        QTest::newRow("serial 1") << "Serial_1" << 1;
        QTest::newRow("serial 2") << "Serial_2" << 2;
        QTest::newRow("serial 3") << "Serial_3" << 2;
        QTest::newRow("network") << "UDP" << 2;
        QTest::newRow("additional serial 1") << "Add_Serial_1" << 2;
        QTest::newRow("no source") << "" << 2;
        QTest::newRow("other case") << "serial_1" << 2;
    }

    void channelOfSource()
    {
        QFETCH(QString, source);
        QFETCH(int, channel);
        QCOMPARE(NmeaData::channelOfSource(source), channel);
    }

    void signedDegrees_data()
    {
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("hemisphere");
        QTest::addColumn<double>("degrees");
        // 5930.5 is 59 degrees 30.5 minutes, so 59 + 30.5/60 = 59.50833. Of the cases shown, only
        // upper-case N gives a positive latitude; S, an empty hemisphere and n give the negative
        // value.
        QTest::newRow("south") << true << 5930.5 << "S" << -59.50833;
        QTest::newRow("north") << true << 5930.5 << "N" << 59.50833;
        QTest::newRow("no hemisphere") << true << 5930.5 << "" << -59.50833;
        QTest::newRow("lower-case north") << true << 5930.5 << "n" << -59.50833;
        // 1045.25 gives 10 + 45.25/60 = 10.754167, positive for E and negative for W.
        QTest::newRow("east") << false << 1045.25 << "E" << 10.754167;
        QTest::newRow("west") << false << 1045.25 << "W" << -10.754167;
        // 17959.99 gives 179 + 59.99/60 = 179.99983.
        QTest::newRow("far east") << false << 17959.99 << "E" << 179.99983;
    }

    void signedDegrees()
    {
        QFETCH(bool, latitude);
        QFETCH(double, value);
        QFETCH(QString, hemisphere);
        QFETCH(double, degrees);
        NmeaData store;
        floatField(latitude ? store.getLatitude() : store.getLongitude())->setValue(value);
        stringField(latitude ? store.getNorthOrSouth() : store.getEastOrWest())->setValue(hemisphere);
        const float result = latitude ? store.getLatitudeDegreesSigned() : store.getLongitudeDegreesSigned();
        // The result is a float, so it is compared within 1e-5 rather than exactly.
        QVERIFY2(qAbs(result - degrees) < 1e-5, qPrintable(QString::number(result, 'f', 7)));
    }

    // The value is used whether valid or not.
    void signedDegreesOfAnExpiredValue()
    {
        NmeaData store;
        floatField(store.getLatitude())->setValue(4500.0);
        stringField(store.getNorthOrSouth())->setValue("N");
        // 4500.0 N is 45 degrees 0 minutes, and the result is exactly 45.0f even after the field
        // is marked invalid.
        store.getLatitude()->setValid(false);
        QCOMPARE(store.getLatitudeDegreesSigned(), 45.0f);
    }

    void utcDateTime_data()
    {
        QTest::addColumn<double>("utc");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDateTime>("expected");
        // utc is read as hhmmss.ss: 123456.78 gives 12:34:56, and the hundredths are dropped.
        QTest::newRow("fraction dropped") << 123456.78 << 5 << 6 << 2020
                                          << QDateTime(QDate(2020, 6, 5), QTime(12, 34, 56, 0), Qt::UTC);
        QTest::newRow("midnight") << 0.0 << 1 << 1 << 2021 << QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("last second") << 235959.99 << 31 << 12 << 2019
                                     << QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59), Qt::UTC);
        // An hour of 24, a minute or second of 60, a negative or huge time, and an impossible date
        // each give an invalid QDateTime.
        QTest::newRow("hour 24") << 240000.0 << 5 << 6 << 2020 << QDateTime();
        QTest::newRow("minute 60") << 126000.0 << 5 << 6 << 2020 << QDateTime();
        QTest::newRow("second 60") << 123460.0 << 5 << 6 << 2020 << QDateTime();
        QTest::newRow("negative") << -1.0 << 5 << 6 << 2020 << QDateTime();
        QTest::newRow("huge") << 1e12 << 5 << 6 << 2020 << QDateTime();
        QTest::newRow("30 February") << 120000.0 << 30 << 2 << 2020 << QDateTime();
        QTest::newRow("month 13") << 120000.0 << 1 << 13 << 2020 << QDateTime();
    }

    void utcDateTime()
    {
        QFETCH(double, utc);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDateTime, expected);
        ZdaData zda;
        setZda(&zda, utc, day, month, year, 0, 0);
        const QDateTime result = zda.getUtcDateTime();
        // For invalid cases only validity is compared; a valid result must equal the expected
        // value, be in UTC and have zero milliseconds.
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(result, expected);
            QCOMPARE(result.timeSpec(), Qt::UTC);
            QCOMPARE(result.time().msec(), 0);
        }
    }

    void localZone_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("localValid");
        // The minutes take the sign of the hours. For -5 and 30 the zone is -19800 s, and the
        // returned offset is its negation, 19800. With 0 hours, 30 minutes count as positive,
        // giving -1800.
        QTest::newRow("-5:30") << -5 << 30 << 19800 << true;
        QTest::newRow("0:30") << 0 << 30 << -1800 << true;
        QTest::newRow("+5:45") << 5 << 45 << -20700 << true;
        QTest::newRow("UTC") << 0 << 0 << 0 << true;
        QTest::newRow("-14") << -14 << 0 << 50400 << true;
        // An offset of 15 hours either way is still computed, but the local date-time is invalid;
        // -14 hours is accepted.
        QTest::newRow("+15") << 15 << 0 << -54000 << false;
        QTest::newRow("-15") << -15 << 0 << 54000 << false;
    }

    void localZone()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, offset);
        QFETCH(bool, localValid);
        ZdaData zda;
        setZda(&zda, 123456.0, 5, 6, 2020, hours, minutes);
        QCOMPARE(zda.getUtcToLocSecsOffset(), offset);
        const QDateTime local = zda.getLocalDateTime();
        QCOMPARE(local.isValid(), localValid);
        if (localValid) {
            // The local date-time is the same instant as the UTC one, carrying offset as
            // offsetFromUtc. Its clock time is therefore 12:34:56 moved by offset seconds; for
            // example, 19800 gives 18:04:56.
            QCOMPARE(local.offsetFromUtc(), offset);
            QCOMPARE(local, zda.getUtcDateTime());
            QCOMPARE(local.time(), QTime(12, 34, 56).addSecs(offset));
        }
    }

    void dateTimeValidity()
    {
        ZdaData zda;
        QVERIFY(!zda.isDataValid());
        setZda(&zda, 123456.0, 5, 6, 2020, 0, 0);
        QVERIFY(zda.isDataValid());
        // isDataValid follows the month field: fifteen ticks keep it valid, the sixteenth expires
        // it, and writing a new value makes it valid again.
        tick(zda.getMonth(), 15);
        QVERIFY(zda.isDataValid());
        tick(zda.getMonth());
        QVERIFY(!zda.getMonth()->isValid());
        QVERIFY(!zda.isDataValid());
        intField(zda.getMonth())->setValue(7);
        QVERIFY(zda.isDataValid());
    }

    void speedLogDataOnlyAnnounces()
    {
        VeviDatData data;
        QSignalSpy spy(&data, &VeviDatData::updateAvailable);
        // For this store, updateCalculatedValues emits updateAvailable exactly once.
        data.updateCalculatedValues();
        QCOMPARE(spy.count(), 1);
    }
};

ES_TEST(NavigationStoresTest)
#include "navigationstorestest.moc"
