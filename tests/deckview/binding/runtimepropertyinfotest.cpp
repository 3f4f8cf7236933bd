/*
 * Drives RuntimePropertyInfo and RuntimeEnumPropertyInfo the way measurements and page choices
 * reach them. Values arrive through BindingRuntime::receive and are checked against the text,
 * signals and validator state they produce. Writes go out through SerializableClass's static
 * emitter rather than into the record. The selector slots build an ESRuntimeScreenSetup named
 * after a page letter, populate its validity, store a raw index and read back the property, label,
 * source object and list length the info resolves. Display unit choices are reset around every
 * slot because options() is shared.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "binding/runtimeenumpropertyinfo.h"
#include "binding/runtimepropertyinfo.h"
#include "settings/esruntimescreensetup.h"

#include <QTest>

using namespace BindingTest;

// Measured values as texts with units, "-/-" while invalid; and the choices
// of what each runtime page shows.
class RuntimePropertyInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    void showsReceivedValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("depthUnit");
        QTest::addColumn<int>("speedUnit");
        QTest::addColumn<QString>("text");

        // Depth texts keep one decimal, and a unit choice converts the already rounded metres.
        // 12.34 shows as 12.3 m, and 12.3 × 3.2808 = 40.35 ft gives 40.4, where 12.34 would give
        // 40.5.
        QTest::newRow("depth with one decimal") << "DepthBelowKeel" << QVariant(12.34) << 0 << 0 << "12.3 m";
        QTest::newRow("depth in feet from the shown metres") << "DepthBelowKeel" << QVariant(12.34) << 1 << 0
                                                             << "40.4 ft";
        // 12.3 m / 1.8288 = 6.73 fm, shown as 6.7. 40 m is 131.2 ft, at least 100, so no decimals.
        QTest::newRow("depth in fathoms") << "DepthBelowKeel" << QVariant(12.34) << 2 << 0 << "6.7 fm";
        QTest::newRow("feet above 100 without decimals") << "DepthBelowKeel" << QVariant(40.0) << 1 << 0 << "131 ft";
        QTest::newRow("speed in knots") << "SpeedOverGround" << QVariant(10.0) << 0 << 0 << "10.0 kn";
        QTest::newRow("speed in m/s") << "SpeedOverGround" << QVariant(10.0) << 0 << 1 << "5.1 m/s";
        QTest::newRow("speed in mi/h") << "SpeedOverGround" << QVariant(10.0) << 0 << 2 << "11.5 mi/h";
        // Distance follows neither unit choice and keeps three decimals: 1.23456 becomes 1.235 NM.
        QTest::newRow("distance keeps its unit") << "Distance" << QVariant(1.23456) << 1 << 2 << "1.235 NM";
        // Positions are degrees times 100 plus minutes, so 5830.5 gives 58 degrees and 30.5
        // minutes. With 123 degrees the minutes 45.6 lose their decimal and round to 46, and a
        // negative value is shown without its sign.
        QTest::newRow("position") << "LatitudePosition" << QVariant(5830.5) << 0 << 0 << "58\u00b030.5'";
        QTest::newRow("position above 100 degrees") << "LatitudePosition" << QVariant(12345.6) << 0 << 0
                                                    << "123\u00b046'";
        QTest::newRow("negative position") << "LatitudePosition" << QVariant(-5830.5) << 0 << 0 << "58\u00b030.5'";
        // Headings are padded to three digits and followed by a blank and the degree sign.
        QTest::newRow("heading padded") << "Heading" << QVariant(5.0) << 0 << 0 << "005 \u00b0";
        // A text that is not a number is shown as received, followed by a blank.
        QTest::newRow("text that is not a number") << "DateText" << QVariant("2024-03-05") << 0 << 0
                                                   << "2024-03-05 ";
    }
    void showsReceivedValue()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, depthUnit);
        QFETCH(int, speedUnit);
        BindingRuntime record;
        const QByteArray name = field.toLatin1();
        RuntimePropertyInfo info(definitionOf(record, name.constData()), &record);
        QSignalSpy texts(&info, &PropertyInfo::textChanged);
        // Before anything is received, the text is the invalid marker -/-.
        QCOMPARE(info.text(), QStringLiteral("-/-"));

        // Units are chosen before the value arrives, so the text is built in the final units; the
        // last textChanged must carry that same text.
        options()->setScalesDepth(depthUnit);
        options()->setScalesSpeed(speedUnit);
        record.receive(name.constData(), value);
        QTEST(info.text(), "text");
        QTEST(texts.last().at(0).toString(), "text");
    }

    void emitsOnChangeOfValueOrValidity()
    {
        BindingRuntime record;
        RuntimePropertyInfo info(definitionOf(record, "DepthBelowKeel"), &record);
        QSignalSpy values(&info, &PropertyInfo::valueChanged);
        QSignalSpy integrity(&info, &PropertyInfo::integrityChanged);

        // Receiving 8.0 twice changes the value once, and validity changes once, from unset to
        // valid.
        record.receive("DepthBelowKeel", 8.0);
        record.receive("DepthBelowKeel", 8.0);
        QCOMPARE(values.count(), 1);
        QCOMPARE(integrity.count(), 1);
        // Marking the field invalid and setting the same 8.0 still emits valueChanged, and the
        // text falls back to -/-.
        record.setPropertyValid(QStringLiteral("DepthBelowKeel"), false);
        record.setDepthBelowKeel(8.0);
        QCOMPARE(values.count(), 2);
        QCOMPARE(info.text(), QStringLiteral("-/-"));
    }

    void valueOkFollowsValidator()
    {
        BindingRuntime record;
        RuntimePropertyInfo info(definitionOf(record, "Supply"), &record);
        // Supply starts not OK. 20.0 still lies outside the validator's range and emits nothing;
        // 24.0 turns it OK, and 20.5 turns it back.
        QVERIFY(!info.isValueOk());
        QSignalSpy ok(&info, &PropertyInfo::valueOkChanged);

        record.receive("Supply", 20.0);
        QCOMPARE(ok.count(), 0);
        record.receive("Supply", 24.0);
        record.receive("Supply", 20.5);
        QCOMPARE(ok.count(), 2);
        QCOMPARE(ok.at(0).at(0).toBool(), true);
        QCOMPARE(ok.at(1).at(0).toBool(), false);
    }

    // A reset goes to the junction box; the local value waits for its answer.
    void sendsWithoutWritingLocally()
    {
        BindingRuntime record;
        RuntimePropertyInfo info(definitionOf(record, "Distance"), &record);
        record.receive("Distance", 12.5);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy texts(&info, &PropertyInfo::textChanged);

        // Writing 0 in the default unit sends one string ending in ,Distance=0 and shows 0 NM,
        // while the record keeps 12.5.
        info.setValueInDefaultUnit(QStringLiteral("0"));
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.first().at(0).toString().endsWith(QStringLiteral(",Distance=0")));
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("0 NM"));
        QCOMPARE(record.getDistance(), 12.5);
    }

    void selectsRuntimeInformation_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("connector");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("choices");

        // stored is the raw index written into the field. Information fields offer 23 choices, the
        // second bottom bar 10, and the first bottom bar on page C only Range.
        QTest::newRow("A, shallow alarm") << "A" << "Information1" << 9 << "1" << "AlarmShallow" << "Alarm Shallow"
                                          << "AlertSetup" << 23;
        QTest::newRow("A, rate of turn") << "A" << "Information1" << 7 << "2" << "ROT" << "ROT \u00b0/min"
                                         << "ESRuntime" << 23;
        // An index of 40 lies beyond the 23 choices, yet it still resolves to DepthSurface.
        QTest::newRow("A, stored value outside the list") << "A" << "Information2" << 40 << "1" << "DepthSurface"
                                                          << "DPTH Blw Surface" << "ESRuntime" << 23;
        // On page B, gain comes from TransducerSetup2 whichever connector is asked and is labelled
        // without a channel. On page C the label reads Gain Ch1 and the object follows the
        // connector.
        QTest::newRow("B, gain on either connector") << "B" << "Information3" << 13 << "1" << "CombinedGain"
                                                     << "Gain" << "TransducerSetup2" << 23;
        QTest::newRow("C, gain on connector 1") << "C" << "Information3" << 13 << "1" << "CombinedGain"
                                                << "Gain Ch1" << "TransducerSetup1" << 23;
        QTest::newRow("C, gain on connector 2") << "C" << "Information3" << 13 << "2" << "CombinedGain"
                                                << "Gain Ch1" << "TransducerSetup2" << 23;
        // PicSpeed resolves to the page's own setup object, RuntimeScreenSetupC.
        QTest::newRow("C, picture speed of the page") << "C" << "Information5" << 15 << "2" << "PicSpeed"
                                                      << "Pic Speed" << "RuntimeScreenSetupC" << 23;
        QTest::newRow("A, bottom bar none") << "A" << "BottomBar2" << 9 << "1" << "None" << "None"
                                            << "OtherLocalSettings" << 10;
        QTest::newRow("C, range bar on connector 2") << "C" << "BottomBar1" << 0 << "2" << "Range" << "Range"
                                                     << "TransducerSetup2" << 1;
    }
    void selectsRuntimeInformation()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(QString, connector);
        // The object name picks the page: RuntimeScreenSetup followed by A, B or C.
        ESRuntimeScreenSetup record(nullptr, QStringLiteral("RuntimeScreenSetup") + page);
        record.populateValidityHash(true);
        const QByteArray name = field.toLatin1();
        record.setProperty(name.constData(), stored);
        RuntimeEnumPropertyInfo info(definitionOf(record, name.constData()), &record);

        QTEST(info.getCurrentEnumInDefaultUnit(), "property");
        QTEST(info.getCurrentEnumInCurrentUnitToDisplay(), "shown");
        QTEST(info.getNameOfSourceObjectOfCurrentProperty(connector), "object");
        QTEST(info.getEnumListInDefaultUnit().size(), "choices");
        // The list never offers the per-channel DepthSurfaceCh1 entry.
        QVERIFY(!info.getEnumListInDefaultUnit().contains(QStringLiteral("DepthSurfaceCh1")));
    }

    void rangeBarStepsToItsOnlyChoice()
    {
        ESRuntimeScreenSetup record(nullptr, QStringLiteral("RuntimeScreenSetupA"));
        record.populateValidityHash(true);
        RuntimeEnumPropertyInfo info(definitionOf(record, "BottomBar1"), &record);
        QSignalSpy values(&info, &PropertyInfo::valueChanged);

        // Stepping forward from the only choice wraps back to index 0 and still emits Range.
        info.goToNextEnum(false);
        QCOMPARE(info.getCurrentIndex(), 0);
        QCOMPARE(values.last().at(0).toString(), QStringLiteral("Range"));
    }
};

ES_TEST(RuntimePropertyInfoTest)
#include "runtimepropertyinfotest.moc"
