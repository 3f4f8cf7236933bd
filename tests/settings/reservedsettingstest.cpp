/*
 * Tests records kept for features the system does not use: the calibration point's choice among
 * three speed pairs, the sea-trial commands that fire on every write, the temperature history's
 * fixed-length text, the system type's own folder, and a round trip through text for each record.
 * The round trip builds two records from one factory, gives both their defaults, sets every enum
 * field of one to 1, and reads its text into the other until both texts agree.
 */
#include "settings/calibrationsetup.h"
#include "settings/displaysystemtypesetup.h"
#include "settings/esport1messagessetup.h"
#include "settings/esport2messagessetup.h"
#include "settings/esport3messagessetup.h"
#include "settings/esportssetup.h"
#include "settings/espredefinedparametersets.h"
#include "settings/esportudpmessagessetup.h"
#include "settings/satelliteinfoserializabledata.h"
#include "settings/seatestcommands.h"
#include "settings/seatestcontainer.h"
#include "settings/seatestruntime.h"
#include "settings/speedcalibrationpoint.h"
#include "settings/speedcalibrationsetup.h"
#include "settings/systemtypesetup.h"
#include "settings/temperaturehistory.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// Registers the factory type so a QTest data column can hold it.
Q_DECLARE_METATYPE(std::function<SerializableClass*()>)

// The settings records kept for features this system does not provide: the
// logic they carry, and that each builds and keeps its fields through its text.
class ReservedSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void pointSourceChoosesThePairInUse_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("seaTest");
        QTest::addColumn<double>("manual");
        QTest::addColumn<int>("used");
        QTest::addColumn<double>("real");

        // Pairs: default 3/3.5, sea trial x/x+1, manual y/y+2.
        QTest::newRow("default") << 0 << 1 << 10.0 << 20.0 << 0 << 3.0;
        QTest::newRow("sea trial not done") << 1 << 0 << 10.0 << 20.0 << 0 << 3.0;
        QTest::newRow("sea trial good") << 1 << 1 << 10.0 << 20.0 << 1 << 10.0;
        // The real speed must exceed 0.001: at 0.001 the point falls back to the default pair, at
        // 0.0011 it keeps the manual one.
        QTest::newRow("sea trial at threshold") << 1 << 1 << 0.001 << 20.0 << 0 << 3.0;
        // Source 7 with status 2 still ends on the sea-trial pair.
        QTest::newRow("other value selects sea trial") << 7 << 2 << 10.0 << 20.0 << 1 << 10.0;
        QTest::newRow("manual") << 2 << 0 << 10.0 << 20.0 << 2 << 20.0;
        QTest::newRow("manual at threshold") << 2 << 0 << 10.0 << 0.001 << 0 << 3.0;
        QTest::newRow("manual just above threshold") << 2 << 0 << 10.0 << 0.0011 << 2 << 0.0011;
    }

    void pointSourceChoosesThePairInUse()
    {
        QFETCH(int, source);
        QFETCH(int, status);
        QFETCH(double, seaTest);
        QFETCH(double, manual);
        QFETCH(int, used);
        QFETCH(double, real);

        SpeedCalibrationPoint point(nullptr, "SpeedCalibPoint1");
        point.setDefRealStw(3.0);
        point.setDefMeasStw(3.5);
        point.setStRealStw(seaTest);
        point.setStMeasStw(seaTest + 1.0);
        point.setStResultStatus(status);
        point.setManRealStw(manual);
        point.setManMeasStw(manual + 2.0);
        point.setPointSource(source);

        QCOMPARE(point.currentlyUsedPointSource(), used);
        QCOMPARE(point.getRealStw(), real);
        // The pairs were built with measured minus real of 0.5 for default, 1.0 for sea trial and
        // 2.0 for manual, so the offset shows which pair is in use.
        const double measuredOffset = used == 0 ? 0.5 : used == 1 ? 1.0 : 2.0;
        QCOMPARE(point.getMeasStw(), real + measuredOffset);
    }

    void pairChangesReachThePairInUseOnly()
    {
        SpeedCalibrationPoint point(nullptr, "SpeedCalibPoint1");
        point.setDefRealStw(3.0);
        QCOMPARE(point.getRealStw(), 3.0);

        point.setManRealStw(12.0);
        point.setManMeasStw(13.0);
        point.setPointSource(2);
        QCOMPARE(point.getRealStw(), 12.0);
        point.setDefRealStw(4.0); // not in use: RealStw stays
        QCOMPARE(point.getRealStw(), 12.0);
        point.setManRealStw(15.0); // in use: follows at once
        QCOMPARE(point.getRealStw(), 15.0);
        // 0 is not above the threshold, so the default pair, now 4.0, takes over.
        point.setManRealStw(0.0); // no longer measured: back to the default pair
        QCOMPARE(point.currentlyUsedPointSource(), 0);
        QCOMPARE(point.getRealStw(), 4.0);
    }

    void calibrationPointsStartOnTheirDefaultSpeeds()
    {
        SpeedCalibrationSetup setup(nullptr, "SpeedCalibSetup");
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        const SpeedCalibrationPoint* points[] = {setup.getSpeedCalibPoint1(), setup.getSpeedCalibPoint2(),
                                                 setup.getSpeedCalibPoint3(), setup.getSpeedCalibPoint4(),
                                                 setup.getSpeedCalibPoint5()};
        // The five points start at 3 and step by 5: 3, 8, 13, 18 and 23, for both real and
        // measured speeds.
        double expected = 3.0;
        for (const SpeedCalibrationPoint* point : points) {
            QCOMPARE(point->getDefRealStw(), expected);
            QCOMPARE(point->getDefMeasStw(), expected);
            QCOMPARE(point->getRealStw(), expected);
            expected += 5.0;
        }
    }

    void seaTestCommandFiresOnEveryExecute()
    {
        SeaTestCommands commands(nullptr, "SeaTestCmds");
        QSignalSpy command(&commands, &SeaTestCommands::StartSeaTestCommand);
        QSignalSpy changed(&commands, &SeaTestCommands::StartSeaTestChanged);

        // Each write of 1 fires both signals and the field drops back to 0, so a second write of 1
        // fires again.
        commands.setStartSeaTest(1);
        commands.setStartSeaTest(1);
        QCOMPARE(command.count(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(commands.getStartSeaTest(), 0);

        commands.setStartSeaTest(0); // the held value: nothing
        QCOMPARE(changed.count(), 2);
        // Writing through the meta-object behaves the same: accepted, and it reads back 0.
        QVERIFY(commands.setProperty("EndSeaTest", 1));
        QCOMPARE(commands.property("EndSeaTest").toInt(), 0);
    }

    void temperatureHistoryPadsAtTheFront()
    {
        TemperatureHistory history(nullptr, "TempHistory");
        QSignalSpy changed(&history, &TemperatureHistory::ValuesChanged);
        // A single value fills the last place and every earlier place holds -1.
        history.setValues("12.5");
        QCOMPARE(changed.count(), 1);
        const QList<float> values = history.getHistory();
        QCOMPARE(values.size(), history.getPointsCount());
        QCOMPARE(values.last(), 12.5f);
        QCOMPARE(values.first(), -1.0f);
        QVERIFY(history.getValues().startsWith("-1<-1<"));
        QVERIFY(history.getValues().endsWith("-1<12.5"));

        // Writing the same text again emits nothing.
        history.setValues(history.getValues()); // unchanged: nothing
        QCOMPARE(changed.count(), 1);
        history.setValues("<1.0<x<2.0");
        // "x" reads as -1; mid(97) gives the last three entries only because the history holds 100
        // of them.
        QCOMPARE(history.getHistory().mid(97), (QList<float>{1.0f, -1.0f, 2.0f}));
    }

    void temperatureHistoryStaysBoundedAndIsSaved()
    {
        TemperatureHistory history(nullptr, "TempHistory");
        // After "NA" the history is not padded, and 250 appends still leave it below
        // getPointsCount, so old values are dropped.
        history.setValues("NA");
        for (int i = 0; i < 250; ++i)
            history.appendTemperatureValue(float(i % 30));
        QVERIFY(history.getHistory().size() < history.getPointsCount());
        // The last append was 249 % 30 = 9, written as "9.0" at the end of the text.
        QCOMPARE(history.getHistory().last(), float(249 % 30));
        QCOMPARE(history.getValues().split('<', Qt::SkipEmptyParts).size(), history.getHistory().size());
        QVERIFY(history.getValues().endsWith("<9.0"));
        // Appending values writes the record's file in the setup folder.
        QVERIFY(!EsTest::readBoardFile("/opt/Setup_Files/TKA100/" + history.fileName()).isEmpty());
    }

    void systemTypeLivesInItsOwnFolder()
    {
        SystemTypeSetup setup(nullptr, "SystemTypeSetup");
        setup.setWqmQv7SelectedSystemType(2);
        const QString elsewhere = RootPath::resolve("/media/usb/");
        // The folder given is ignored: the file goes to directory() only.
        setup.writeToFile(elsewhere);
        QVERIFY(!QFile::exists(elsewhere + setup.fileName()));
        QVERIFY(QFile::exists(setup.directory() + setup.fileName()));

        SystemTypeSetup reread(nullptr, "SystemTypeSetup");
        reread.readFromFile(elsewhere, {});
        // Reading from the other folder still gives 2, so reading uses the record's own folder
        // too.
        QCOMPARE(reread.getWqmQv7SelectedSystemType(), 2);
    }

    void everyRecordKeepsItsFieldsThroughItsText_data()
    {
        using Make = std::function<SerializableClass*()>;
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<bool>("hasValues");
        // hasValues defaults to true; only rows that pass false stop after the field count.
        auto row = [](const char* name, Make make, int fields, bool hasValues = true) {
            QTest::newRow(name) << make << fields << hasValues;
        };
        row("system type", [] { return new SystemTypeSetup(nullptr, "SystemTypeSetup"); }, 1);
        row("display system type", [] { return new DisplaySystemTypeSetup(nullptr, "DisplaySystemTypeSetup"); }, 1);
        row("calibration", [] { return new CalibrationSetup(nullptr, "CalibrationSetup"); }, 4);
        row("sea trial", [] { return new SeaTestContainer(nullptr, "SeaTestContainer"); }, 5);
        row("sea-trial runtime", [] { return new SeaTestRuntime(nullptr, "SeaTestRuntime"); }, 3);
        row("ports", [] { return new ESPortsSetup(nullptr, "ESPortsSetup"); }, 3);
        row("port 1 sentences", [] { return new ESPort1MessagesSetup(nullptr, "ESPort1MessagesSetup"); }, 10);
        row("port 2 sentences", [] { return new ESPort2MessagesSetup(nullptr, "ESPort2MessagesSetup"); }, 10);
        row("port 3 sentences", [] { return new ESPort3MessagesSetup(nullptr, "ESPort3MessagesSetup"); }, 10);
        row("UDP sentences", [] { return new ESPortUDPMessagesSetup(nullptr, "ESPortUDPMessagesSetup"); }, 10);
        // Its sets were never given fields: it only builds.
        row("parameter sets", [] { return new EsPredefinedParameterSets(nullptr, "EsPredefinedParameterSets"); },
            13, false);
        row("satellites", [] { return new SatelliteInfoSerializableData(nullptr, "SatelliteInfo"); }, 2);
    }

    void everyRecordKeepsItsFieldsThroughItsText()
    {
        using Make = std::function<SerializableClass*()>;
        QFETCH(Make, make);
        QFETCH(int, fieldCount);
        QFETCH(bool, hasValues);
        std::unique_ptr<SerializableClass> source(make());
        std::unique_ptr<SerializableClass> copy(make());
        const QMetaObject* meta = source->metaObject();
        // propertyOffset skips inherited properties, so this counts only the fields the class
        // declares itself.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), fieldCount);
        if (!hasValues)
            return;

        // Both records take their defaults first, so after the enum changes they differ only in
        // those fields.
        source->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        copy->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        changeEveryEnumField(source.get());
        QString text = source->serializeProperties();
        QVERIFY(copy->deserializeProperties(text, 0));
        // The copy's text must equal the source's once it has read it.
        QCOMPARE(copy->serializeProperties(), source->serializeProperties());
    }

private:
    // Moves every enum field of the tree off its default, so the text carries
    // values a fresh record does not already hold.
    static void changeEveryEnumField(SerializableClass* record)
    {
        // Only writable int properties with a class info entry of the same name whose definition
        // has "type=enum" are set to 1.
        const QMetaObject* meta = record->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int info = meta->indexOfClassInfo(property.name());
            if (info < 0 || property.userType() != QMetaType::Int || !property.isWritable())
                continue;
            if (QString::fromUtf8(meta->classInfo(info).value()).contains("type=enum"))
                property.write(record, 1);
        }
        // Children are walked the same way, so nested records take part in the round trip.
        for (SerializableClass* child : record->serializableChildren())
            changeEveryEnumField(child);
    }
};

ES_TEST(ReservedSettingsTest)

#include "reservedsettingstest.moc"
