/*
 * Checks that the sentence classes in NmeaBaseFactory's standard and proprietary creator tables
 * agree with their own metadata and with NmeaSamples. Every definition string must build a field
 * of the matching type. The samples must cover exactly the registered keys. Each sample must
 * survive parse and rebuild unchanged. XDR, the error table and GSV each get behaviour tests of
 * their own. Fields are matched to Qt meta-properties and class infos by position.
 */
#include "nmea/messages/msggsv.h"
#include "nmea/messages/msgvevierrortable.h"
#include "nmea/messages/msgxdr.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "sentencesamples.h"
#include "settings/settingserror.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "testregistry.h"

#include <QMetaClassInfo>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTest>

namespace {

// Splits on single spaces and returns the text between the first and second '=' of the token whose
// text before the first '=' equals key. For "type=float defaultValue=0" and key "type" it returns
// "float". A missing key gives a null QString, which the callers treat like empty.
QString definitionValue(const QString& definition, const QString& key)
{
    for (const QString& token : definition.split(' ')) {
        if (token.section('=', 0, 0) == key)
            return token.section('=', 1, 1);
    }
    return QString();
}

} // namespace

class SentenceClassesTest : public QObject
{
    Q_OBJECT
private slots:
    // Every definition text of every registered class builds its field.
    void definitionsParse()
    {
        int classes = 0;
        // Both tables are walked. Proprietary classes are created with the talker PZRW and
        // standard ones with SD.
        for (const bool proprietary : {false, true}) {
            const NmeaBaseFactory::CreatorHash* table =
                proprietary ? NmeaBaseFactory::getHashProprietary() : NmeaBaseFactory::getHashStandard();
            for (auto it = table->cbegin(); it != table->cend(); ++it) {
                const QString what = it.key() + (proprietary ? " (proprietary)" : "");
                QScopedPointer<NmeaMessage> message;
                // Building a class may throw SettingsError on a bad definition. It is caught here
                // so that the failure names the class instead of aborting the run.
                try {
                    message.reset(it.value()(proprietary ? "PZRW" : "SD"));
                } catch (const SettingsError& error) {
                    QFAIL(qPrintable(what + ": " + error.message()));
                }
                ++classes;
                const QMetaObject* meta = message->metaObject();
                // Property 0 is QObject's objectName, so declared property i pairs with class info
                // i-1 and field i-1. This requires one class info per declared property, in the
                // same order.
                for (int i = 1; i < meta->propertyCount(); ++i) {
                    const QString name = meta->property(i).name();
                    const QString definition = meta->classInfo(i - 1).value();
                    ValidatedProperty* field = message->field(i - 1);
                    QVERIFY2(field, qPrintable(what + " " + name));
                    const QString type = definitionValue(definition, "type");
                    // Only "float" and "int" map to numeric field classes. Any other type,
                    // including a definition with no type at all, must yield a string field.
                    if (type == "float")
                        QVERIFY2(qobject_cast<ValidatedFloatProperty*>(field), qPrintable(what + " " + name));
                    else if (type == "int")
                        QVERIFY2(qobject_cast<ValidatedIntProperty*>(field), qPrintable(what + " " + name));
                    else
                        QVERIFY2(qobject_cast<ValidatedStringProperty*>(field), qPrintable(what + " " + name));
                    // A field with a regular-expression validator must have a pattern that
                    // compiles. Fields with other validators or with none are not checked.
                    if (auto* regex = qobject_cast<QRegularExpressionValidator*>(field->validator()))
                        QVERIFY2(regex->regularExpression().isValid(), qPrintable(what + " " + name));
                    const QString defaultValue = definitionValue(definition, "defaultValue");
                    // A field with a default must start valid, print exactly that default, and
                    // accept it back without error. This proves the default satisfies the field's
                    // own rules.
                    if (!defaultValue.isEmpty()) {
                        QVERIFY2(field->isValid(), qPrintable(what + " " + name));
                        QCOMPARE(field->getStringValue(), defaultValue);
                        QCOMPARE(field->setStringValue(defaultValue), ValidatedPropertyErrorType::NoError);
                    }
                }
            }
        }
        // The count spans both tables. Since the samples must match the registrations key for key,
        // NmeaSamples::all() also has 66 entries, and adding a registration means changing both.
        QCOMPARE(classes, 66);
    }

    void samplesCoverEveryRegistration()
    {
        QSet<QString> standard, proprietary;
        for (const NmeaSamples::Sample& sample : NmeaSamples::all())
            (sample.talker == "PZRW" ? proprietary : standard).insert(sample.key);
        QCOMPARE(standard, QSet<QString>(NmeaBaseFactory::getHashStandard()->keyBegin(),
                                         NmeaBaseFactory::getHashStandard()->keyEnd()));
        QCOMPARE(proprietary, QSet<QString>(NmeaBaseFactory::getHashProprietary()->keyBegin(),
                                            NmeaBaseFactory::getHashProprietary()->keyEnd()));
    }

    // Parsed, then rebuilt from the field values alone, a sentence reads the same.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sentence");
        for (const NmeaSamples::Sample& sample : NmeaSamples::all())
            QTest::newRow(qPrintable(sample.talker + " " + sample.key)) << sample.talker << sample.key << sample.sentence();
    }
    void roundTrip()
    {
        QFETCH(QString, talker);
        QFETCH(QString, key);
        QFETCH(QString, sentence);
        QCOMPARE(NmeaMessage::validateMessage(sentence), 0);
        // The body is the text after the first comma and before the '*'. For
        // "$HEHDT,274.1,T*hh\r\n" it is "274.1,T".
        const QString body = sentence.mid(sentence.indexOf(',') + 1).section('*', 0, 0);
        QScopedPointer<NmeaMessage> parsed(NmeaBaseFactory::createInstance(talker, key));
        QVERIFY(parsed);
        QCOMPARE(parsed->deserializeParameters(body), 0);
        // Parsing must reproduce the input exactly, checksum and line end included.
        QCOMPARE(parsed->getCompleteMessage(), sentence);
        // A class with no fields has nothing to clone, so the rebuild step is skipped.
        if (parsed->fieldCount() == 0)
            return;
        QScopedPointer<NmeaMessage> rebuilt(NmeaBaseFactory::createInstance(talker, key));
        // The rebuilt object receives only field values. An equal result therefore shows that the
        // output depends on the fields alone.
        rebuilt->cloneProperties(parsed.data());
        QCOMPARE(rebuilt->getCompleteMessage(), sentence);
    }

    // A group is kept only when it has four parts: type D, unit M, a finite non-negative number
    // and a non-empty identifier. Any other group is skipped, and parsing still returns 0. For
    // "D,6.0,F,Fwd,D,1.0,M,Aft" only Aft with 1.0 survives. A trailing group of fewer than four
    // parts is ignored.
    void xdrKeepsDistanceGroups_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<float>>("values");
        QTest::newRow("forward draft") << "D,1.85,M,Draft_Fwd" << QStringList{"Draft_Fwd"} << QList<float>{1.85f};
        QTest::newRow("two groups") << "D,1.5,M,Aft,D,2.5,M,Port" << QStringList{"Aft", "Port"}
                                    << QList<float>{1.5f, 2.5f};
        QTest::newRow("feet skipped") << "D,6.0,F,Fwd,D,1.0,M,Aft" << QStringList{"Aft"} << QList<float>{1.0f};
        QTest::newRow("pressure skipped") << "P,1.0,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("negative skipped") << "D,-1.0,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("empty value skipped") << "D,,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("empty identifier skipped") << "D,1.0,M," << QStringList{} << QList<float>{};
        QTest::newRow("letters skipped") << "D,abc,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("nan skipped") << "D,nan,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("inf skipped") << "D,inf,M,Fwd" << QStringList{} << QList<float>{};
        QTest::newRow("trailing parts ignored") << "D,2.0,M,Aft,D,3.0" << QStringList{"Aft"} << QList<float>{2.0f};
        QTest::newRow("fewer than four parts") << "D,2.0,M" << QStringList{} << QList<float>{};
        QTest::newRow("empty body") << "" << QStringList{} << QList<float>{};
        QTest::newRow("large value kept") << "D,80,M,Fwd" << QStringList{"Fwd"} << QList<float>{80.0f};
    }
    void xdrKeepsDistanceGroups()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, ids);
        QFETCH(QList<float>, values);
        MsgXdr xdr("II");
        QCOMPARE(xdr.deserializeParameters(body), 0);
        QCOMPARE(xdr.getTransducerIdList(), ids);
        QCOMPARE(xdr.getMeasurementValueList(), values);
        // The type and unit lists hold one "D" or "M" per kept group, so their length follows the
        // identifiers.
        QCOMPARE(xdr.getMeasurementTypeList(), QStringList(QVector<QString>(ids.size(), "D").toList()));
        QCOMPARE(xdr.getMeasurementUnitList(), QStringList(QVector<QString>(ids.size(), "M").toList()));
    }

    void errorTableWritesIdsThenCounts()
    {
        // Eight identifiers and eight counts are given, and each -1 is written as an empty field.
        // The third argument does not appear in the body.
        MsgVeviErrortable table({70, 71, -1, 73, 74, 75, 76, 77}, {0, 5, 0, -1, 0, 0, 0, 9}, "ignored");
        const QString body = table.serializeParameters();
        // All identifiers come first and then all counts, which makes 8 + 8 = 16 fields.
        QCOMPARE(body, QString("70,71,,73,74,75,76,77,0,5,0,,0,0,0,9"));
        QCOMPARE(body.split(',').size(), 16);
        QVERIFY(table.getCompleteMessage().startsWith("$PZRWERRORTABLE,70,71,,73,"));
        QCOMPARE(NmeaMessage::validateMessage(table.getCompleteMessage()), 0);

        // A single identifier with count -1 gives "84," with an empty trailing field, not just
        // "84".
        MsgVeviErrortable lastCount({84}, {-1}, QString());
        QCOMPARE(lastCount.serializeParameters(), QString("84,"));
        MsgVeviErrortable empty("SD");
        // The talker stays PZRW even when SD is passed in.
        QCOMPARE(empty.getId(), QString("PZRW"));
        QCOMPARE(empty.serializeParameters(), QString());
    }

    void gsvBlocks()
    {
        MsgGsv full("GP");
        // After 3, 1 and 11 come four blocks of satellite values and a final signal identifier of
        // 1. getIntList shows each block as its four values followed by that identifier.
        QCOMPARE(full.deserializeParameters("3,1,11,3,3,111,0,4,15,270,0,6,1,10,0,13,6,292,0,1"), 0);
        QCOMPARE(full.messageSatelliteCount(), 4);
        QCOMPARE(full.getIntList(), QList<int>({3, 3, 111, 0, 1, 4, 15, 270, 0, 1, 6, 1, 10, 0, 1, 13, 6, 292, 0, 1}));

        // Two satellites: the signal identifier lands in the third block,
        // which is absent and so dropped.
        MsgGsv two("GP");
        QCOMPARE(two.deserializeParameters("3,3,11,3,3,111,42,4,15,270,0,1"), 0);
        QCOMPARE(two.messageSatelliteCount(), 2);
        // 42 stays as the first block's fourth value. Each block ends in 0 because no signal
        // identifier was read.
        QCOMPARE(two.getIntList(), QList<int>({3, 3, 111, 42, 0, 4, 15, 270, 0, 0}));
        QVERIFY(!two.getGSV_SatelliteID_3()->isValid());

        MsgGsv none("GP");
        // An object that has not been parsed reports no satellites and an empty list.
        QCOMPARE(none.messageSatelliteCount(), 0);
        QCOMPARE(none.getIntList(), QList<int>());
    }
};

ES_TEST(SentenceClassesTest)
#include "sentenceclassestest.moc"
