/*
 * Checks two settings records through their Qt class-info definitions rather than only through
 * their getters. For the test-screen setup it covers the state after construction, setters that
 * emit on every write and store values unchecked, and the date-time validator read out of the
 * class info and run as an anchored regular expression. For the bottom bars it checks that item
 * and label lists match in count and that each item is a name-and-owner pair.
 */
#include "settings/esbottombars.h"
#include "settings/estestscreensetup.h"
#include "settings/propertydefinition.h"
#include "testregistry.h"

#include <QMetaClassInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Reads one class-info value by name. An absent entry gives an empty string, so a check then fails
// on its comparison rather than crashing.
QString definitionOf(const QMetaObject& meta, const char* name)
{
    const int index = meta.indexOfClassInfo(name);
    return index < 0 ? QString() : QString::fromUtf8(meta.classInfo(index).value());
}

// The date-time check as the regular-expression validator applies it: the
// whole text must match.
bool dateTimeAccepted(const QString& text)
{
    // Takes the validator field out of the CounterResetDateTime definition; both date-time fields
    // are checked to share it further down.
    const QString validator =
        PropertyDefinition::value(definitionOf(ESTestScreenSetup::staticMetaObject, "CounterResetDateTime"), "validator");
    // Strips the "regex;" prefix by its length and anchors the rest, so "01-01-2015-00-00x" would
    // not match.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(validator.mid(QString("regex;").size())));
    // A pattern that does not compile counts as rejecting, so a broken definition fails the
    // accepted rows.
    return pattern.isValid() && pattern.match(text).hasMatch();
}
}

// The test-screen setup's construction, setters and date-time definitions.
class TestScreenSetupTest : public QObject
{
    Q_OBJECT
private slots:
    // Constructed with no default pass, so the date-time fields are still empty and the mirror
    // switch is 0.
    void freshRecordBeforeDefaults()
    {
        ESTestScreenSetup setup(nullptr, "TestScreenSetup");
        QCOMPARE(setup.m_date_time_format, QString("dd-MM-yyyy-hh-mm"));
        QCOMPARE(setup.getCounterResetDateTime(), QString());
        QCOMPARE(setup.getTransceiverRebootDateTime(), QString());
        QCOMPARE(setup.getNmea1MirrorToOutput(), 0);
        // The stamp format gives texts the definition accepts.
        QVERIFY(dateTimeAccepted(QDateTime(QDate(2024, 2, 29), QTime(23, 59)).toString(setup.m_date_time_format)));
    }

    // Command fields rely on an emission per write, and the setters check nothing.
    void settersEmitEveryWriteUnchecked()
    {
        ESTestScreenSetup setup(nullptr, "TestScreenSetup");
        QSignalSpy singlePing(&setup, &ESTestScreenSetup::Ch1SinglePingChanged);
        setup.setCh1SinglePing(1);
        // The same value written twice still emits twice.
        setup.setCh1SinglePing(1);
        QCOMPARE(singlePing.count(), 2);
        // The second emission carries the written value as its first argument.
        QCOMPARE(singlePing.at(1).at(0).toInt(), 1);

        setup.setChangePageOnScreen(2);
        QCOMPARE(setup.getChangePageOnScreen(), 2);
        // A negative page is stored as given, with no range check.
        setup.setChangePageOnScreen(-1);
        QCOMPARE(setup.getChangePageOnScreen(), -1);

        QSignalSpy stamp(&setup, &ESTestScreenSetup::TransceiverRebootDateTimeChanged);
        setup.setTransceiverRebootDateTime("05-03-2026-14-07");
        QCOMPARE(stamp.count(), 1);
        QCOMPARE(stamp.at(0).at(0).toString(), QString("05-03-2026-14-07"));
    }

    // The pattern itself encodes the calendar: month lengths, 29 February only in leap years,
    // hours 0 to 23 and minutes 0 to 59.
    void dateTimeDefinition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("default") << "01-01-2015-00-00" << true;
        QTest::newRow("29 Feb of a leap year") << "29-02-2016-00-00" << true;
        // 2000 is a leap year because it divides by 400, although it also divides by 100.
        QTest::newRow("29 Feb of 2000") << "29-02-2000-12-30" << true;
        // 2015 does not divide by 4, so its February has 28 days.
        QTest::newRow("29 Feb of a common year") << "29-02-2015-00-00" << false;
        QTest::newRow("31 Apr") << "31-04-2020-10-00" << false;
        QTest::newRow("hour 24") << "01-01-2020-24-00" << false;
        QTest::newRow("minute 60") << "01-01-2020-10-60" << false;
        QTest::newRow("not a date") << "yesterday" << false;
    }
    void dateTimeDefinition()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(dateTimeAccepted(text), accepted);
    }

    void bothDateTimeDefinitionsDifferOnlyByName()
    {
        QString reset = definitionOf(ESTestScreenSetup::staticMetaObject, "CounterResetDateTime");
        QString reboot = definitionOf(ESTestScreenSetup::staticMetaObject, "TransceiverRebootDateTime");
        // Makes sure the definition really holds the date pattern, so the comparison below cannot
        // pass on two empty texts.
        QVERIFY(reset.contains("\\b((((([0-1]?\\d)|(2[0-8]))-"));
        // Both strings are changed in place: each field's own name becomes X, and everything else
        // must then be identical.
        QCOMPARE(reset.replace("CounterResetDateTime", "X"), reboot.replace("TransceiverRebootDateTime", "X"));
    }
};

// The bottom-bar table the display reads by key.
class BottomBarsTest : public QObject
{
    Q_OBJECT
private slots:
    void itemsAndLabelsMatch_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("A") << "A";
        QTest::newRow("B") << "B";
        QTest::newRow("C") << "C";
    }
    void itemsAndLabelsMatch()
    {
        QFETCH(QString, page);
        const QMetaObject& meta = ESBottomBars::staticMetaObject;
        // For both kinds on this page, every item must have a label, and every item must be
        // exactly a name and an owner separated by one comma.
        for (const QString& kind : {QString("SetupInformation"), QString("RangeSetupInformation")}) {
            const QStringList items = definitionOf(meta, qPrintable(kind + page)).split(';');
            const QStringList labels = definitionOf(meta, qPrintable(kind + "ToDisplay" + page)).split(';');
            QCOMPARE(items.size(), labels.size());
            for (const QString& item : items)
                QCOMPARE(item.split(',').size(), 2);
        }
        // Page labels are checked for count and for their ends: ten in all, from "Gain" to "None".
        const QStringList labels = definitionOf(meta, qPrintable("SetupInformationToDisplay" + page)).split(';');
        QCOMPARE(labels.size(), 10);
        QCOMPARE(labels.first(), QString("Gain"));
        QCOMPARE(labels.last(), QString("None"));
    }

    void pageCNamesBothChannels()
    {
        const QMetaObject& meta = ESBottomBars::staticMetaObject;
        // Page C names both channels in one owner, joined by "_|_".
        QCOMPARE(definitionOf(meta, "RangeSetupInformationC"), QString("Range,TransducerSetup1_|_TransducerSetup2"));
        const QStringList items = definitionOf(meta, "SetupInformationC").split(';');
        QCOMPARE(items.at(0), QString("CombinedGain,TransducerSetup1_|_TransducerSetup2"));
        QCOMPARE(items.at(3), QString("PicSpeed,RuntimeScreenSetupC"));
        QCOMPARE(items.at(5), QString("AlertDeep,AlertSetup"));
        QCOMPARE(definitionOf(meta, "SetupInformationB").split(';').at(2), QString("PowerPercentage,TransducerSetup2"));
    }

    // No fields: the default pass and the runtime line have nothing to do.
    void recordWithoutFields()
    {
        ESBottomBars bars(nullptr, "ESBottomBars");
        // The count includes QObject's objectName, so 1 means the record declares no property of
        // its own.
        QCOMPARE(bars.metaObject()->propertyCount(), 1);
        // An empty argument must go through the default pass without touching any field.
        bars.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(bars.typeTag(), QString("Type_Runtime"));
    }
};

ES_TEST(TestScreenSetupTest)
ES_TEST(BottomBarsTest)
#include "testscreenandbottombarstest.moc"
