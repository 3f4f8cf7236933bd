/*
 * Tests for EsTransducerSetup covering its factory values, its static gain, model and frequency
 * lookup tables, and how a stored combined gain is split into a sensor gain and a software gain.
 * Each test builds its own setup object and watches the shared SerializableClass::emitter(). Its
 * signalEmitString carries setting texts for the peer program, and its signalMarkString carries
 * mark texts. Texts are compared after textsOf strips any junction-box stamp. Where the two roles
 * behave differently, the expectation branches on SystemInformation::isSoftwareJB, so the same
 * test passes on either role.
 */
#include "nmea/signalemitter.h"
#include "settings/estransducersetup.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// The junction box stamps its single-property texts: "Range(123)=3".
QString withoutStamp(QString text)
{
    // Removes every parenthesised run of digits, so "Range(123)=3" becomes "Range=3". A text
    // without a stamp comes back unchanged.
    return text.remove(QRegularExpression(QStringLiteral("\\(\\d+\\)")));
}

QStringList textsOf(const QSignalSpy& spy)
{
    // Takes the first argument of each recorded emission in the order it was emitted, so list
    // comparisons also check the order of the texts.
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts.append(withoutStamp(arguments.at(0).toString()));
    return texts;
}

bool isJunctionBox()
{
    // Read from the singleton at each call, so tests run against whichever role the process has.
    return SystemInformation::instance().isSoftwareJB();
}

// The start of every single-property text of the object named "TransducerSetup1". The field name
// and value follow it.
const QString kPrefix = QStringLiteral("Type_Setup,SingleProperty,TransducerSetup1,");
}

// Tables, the split of the combined gain and the mark texts of one channel.
class TransducerSetupTest : public QObject
{
    Q_OBJECT
private slots:
    // One line shows every field's factory value in declaration order.
    void defaultsInFieldOrder()
    {
        // The object name passed here appears in every text the object sends, which is why kPrefix
        // names "TransducerSetup1".
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        setup.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        // The expected line follows declaration order, so adding, removing or reordering a field
        // changes this string.
        QCOMPARE(setup.serializeProperties(),
                 QString("Type_Setup,Position=0,Draft=2.00,Offset=0.00,PartNumber=3,SensorFrequency=1,"
                         "SensorFrequencyLow=1,SensorFrequencyHigh=1,SwitchToLowFreqBelowRange=5,ApprovedPrimary=0,"
                         "UseInDeepOrShallowWater=2,MaxRange=3,Range=6,MaxPowerPercentage=100,PowerPercentage=50,"
                         "LowFreqMinSnr=37.00,HighFreqMinSnr=37.00,SensorGain=0,SoftwareGain=1,CombinedGain=1,"
                         "SensorOutputPower=500,SensorPulseWidth=500,SensorSampleNumber=2500,"
                         "SensorSamplingResolution=20,BlankingDistanceInCm=150,UserSetBlankingDistance=150,"
                         "SensorStartingPosition=0,SensorUltrasonicSpeed=1500,TvgPercentage=65,TvgValue=13.00,"
                         "OutputImpMatchCapacitor=0"));
        // CombinedGain=1 in the line above is an index, and combined index 1 has factor 1.0 in the
        // gain table below.
        QCOMPARE(setup.getCombinedGain_value(), 1.0f);
        QCOMPARE(setup.getFrequency_in_kHz(), 50);
    }

    // Each row gives an index, the sensor-gain factor at that index, where that sensor index sits
    // in the combined table, and the combined-gain factor at the same index. Indices -1, 12 and
    // 1000 fall outside both tables and give factor 1 and combined index 1. Indices 10 and 11 are
    // outside the sensor table but inside the combined one. For example, sensor index 1 has factor
    // 10 and sits at combined index 4, whose factor is also 10.
    void gainTables_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("sensorFactor");
        QTest::addColumn<int>("combinedIndexOfSensor");
        QTest::addColumn<float>("combinedFactor");
        QTest::newRow("-1") << -1 << 1.0f << 1 << 1.0f;
        QTest::newRow("0") << 0 << 1.0f << 1 << 0.25f;
        QTest::newRow("1") << 1 << 10.0f << 4 << 1.0f;
        QTest::newRow("2") << 2 << 20.0f << 5 << 3.0f;
        QTest::newRow("3") << 3 << 30.0f << 6 << 6.0f;
        QTest::newRow("4") << 4 << 40.0f << 7 << 10.0f;
        QTest::newRow("5") << 5 << 60.0f << 8 << 20.0f;
        QTest::newRow("6") << 6 << 80.0f << 9 << 30.0f;
        QTest::newRow("7") << 7 << 120.0f << 10 << 40.0f;
        QTest::newRow("8") << 8 << 157.0f << 11 << 60.0f;
        // Sensor index 9, factor 0.25, maps to combined index 0, the only entry below factor 1.
        QTest::newRow("9") << 9 << 0.25f << 0 << 80.0f;
        QTest::newRow("10") << 10 << 1.0f << 1 << 120.0f;
        QTest::newRow("11") << 11 << 1.0f << 1 << 157.0f;
        QTest::newRow("12") << 12 << 1.0f << 1 << 1.0f;
        QTest::newRow("1000") << 1000 << 1.0f << 1 << 1.0f;
    }
    void gainTables()
    {
        QFETCH(int, index);
        QFETCH(float, sensorFactor);
        QFETCH(int, combinedIndexOfSensor);
        QFETCH(float, combinedFactor);
        QCOMPARE(EsTransducerSetup::getSensorGain_value_fromIndex(index), sensorFactor);
        QCOMPARE(EsTransducerSetup::getCombinedGainIndex_from_SensorGainIndex(index), combinedIndexOfSensor);
        QCOMPARE(EsTransducerSetup::getCombinedGain_value_fromIndex(index), combinedFactor);
        // The sensor gain's place in the combined table has the same factor.
        if (index >= 0 && index <= 9)
            QCOMPARE(EsTransducerSetup::getCombinedGain_value_fromIndex(combinedIndexOfSensor), sensorFactor);
    }

    // Only indices 0 and 1 have a nonzero frequency. Indices -1 and 9 are outside the table and
    // give "NA" and 0.
    void modelAndFrequencyTables_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("kHz");
        QTest::newRow("-1") << -1 << "NA" << 0;
        QTest::newRow("0") << 0 << "TDA200" << 200;
        QTest::newRow("1") << 1 << "TDB200" << 50;
        QTest::newRow("2") << 2 << "TDA200s" << 0;
        QTest::newRow("3") << 3 << "TDA050" << 0;
        QTest::newRow("5") << 5 << "TDB50200" << 0;
        QTest::newRow("6") << 6 << "TDC6027" << 0;
        QTest::newRow("7 without underscore") << 7 << "Other200" << 0;
        QTest::newRow("8 without underscore") << 8 << "Other50" << 0;
        QTest::newRow("9") << 9 << "NA" << 0;
    }
    void modelAndFrequencyTables()
    {
        QFETCH(int, index);
        QFETCH(QString, model);
        QFETCH(int, kHz);
        QCOMPARE(EsTransducerSetup::getTransducerType_fromIndex(index), model);
        QCOMPARE(EsTransducerSetup::getFrequency_in_kHz_fromIndex(index), kHz);
    }

    // The split runs on the combined gain now stored, with the flag telling
    // whether the previous one needed the software gain.
    void gainSplit_data()
    {
        // Columns: the combined index stored first, the combined index stored next, the sensor and
        // software gains set in between, and the gains expected after the split. In "1 -> 3 (x6)",
        // combined index 3 has factor 6, so the sensor gain goes to index 0 (factor 1) and the
        // software gain to 6. Rows whose new index is outside 2 and 3 keep the software gain when
        // the flag is false ("1 -> 0": 4 stays 4). They reset it to 1 when the flag is true ("2 ->
        // 5").
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("combined");
        QTest::addColumn<int>("sensorBefore");
        QTest::addColumn<int>("softwareBefore");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("software");
        QTest::newRow("1 -> 3 (x6)") << 1 << 3 << 0 << 1 << 0 << 6;
        QTest::newRow("5 -> 2 (x3)") << 5 << 2 << 2 << 1 << 0 << 3;
        QTest::newRow("3 -> 2 keeps sensor") << 3 << 2 << 0 << 6 << 0 << 3;
        QTest::newRow("1 -> 0 keeps software") << 1 << 0 << 0 << 4 << 9 << 4;
        QTest::newRow("2 -> 5 resets software") << 2 << 5 << 0 << 3 << 2 << 1;
        QTest::newRow("3 -> 1") << 3 << 1 << 0 << 6 << 0 << 1;
        QTest::newRow("1 -> 4") << 1 << 4 << 0 << 1 << 1 << 1;
        QTest::newRow("1 -> 11") << 1 << 11 << 0 << 1 << 8 << 1;
        QTest::newRow("out of range 12 acts as factor 1") << 4 << 12 << 1 << 1 << 0 << 1;
        QTest::newRow("out of range -1 after x6") << 3 << -1 << 0 << 6 << 0 << 1;
    }
    void gainSplit()
    {
        QFETCH(int, previous);
        QFETCH(int, combined);
        QFETCH(int, sensorBefore);
        QFETCH(int, softwareBefore);
        QFETCH(int, sensor);
        QFETCH(int, software);
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        // Storing the previous index may derive gains on the junction box, so the sensor and
        // software gains are set afterwards to put the intended starting values in place.
        setup.setCombinedGain_WithoutMarkSignal(previous);
        setup.setSensorGain(sensorBefore);
        setup.setSoftwareGain(softwareBefore);
        setup.setCombinedGain_WithoutMarkSignal(combined);
        // Combined indices 2 and 3 (factors 3 and 6) have no sensor counterpart and need a
        // software gain, which is what the flag tells the split.
        setup.updateSensorAndSoftwareGains(previous == 2 || previous == 3);
        QCOMPARE(setup.getSensorGain(), sensor);
        QCOMPARE(setup.getSoftwareGain(), software);
    }

    // From consistent gains, every step keeps sensor x software = combined.
    void splitKeepsProductOfFactors()
    {
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        setup.setCombinedGain_WithoutMarkSignal(1);
        setup.setSensorGain(0);
        setup.setSoftwareGain(1);
        // The steps pass through both software-only entries, the 0.25 entry, the top entry (index
        // 11, factor 157) and back to factor 1. Each step starts from the gains the previous step
        // produced, so the gains stay consistent.
        const int steps[] = {2, 3, 0, 11, 3, 4, 2, 1, 5, 0};
        for (int next : steps) {
            const int previous = setup.getCombinedGain();
            setup.setCombinedGain_WithoutMarkSignal(next);
            setup.updateSensorAndSoftwareGains(previous == 2 || previous == 3);
            // The products are exact in float for these factors, for example 1 × 6 = 6 and 0.25 ×
            // 1 = 0.25, so QCOMPARE needs no tolerance.
            QCOMPARE(EsTransducerSetup::getSensorGain_value_fromIndex(setup.getSensorGain()) * setup.getSoftwareGain(),
                     EsTransducerSetup::getCombinedGain_value_fromIndex(next));
        }
    }

    void splitSendsEachChange()
    {
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        setup.setCombinedGain_WithoutMarkSignal(3);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // With the flag false, the split for combined index 3 sends the sensor gain first and then
        // the software gain 6.
        setup.updateSensorAndSoftwareGains(false);
        QCOMPARE(textsOf(sent), QStringList({kPrefix + "SensorGain=0", kPrefix + "SoftwareGain=6"}));
        sent.clear();
        setup.setCombinedGain_WithoutMarkSignal(7);
        // Clearing after storing discards any texts the store itself produced, so only the split's
        // texts are compared.
        sent.clear();
        // With the flag true, the software reset to 1 comes first. The sensor gain then goes to
        // index 4, because combined index 7 has factor 40, the factor of sensor index 4.
        setup.updateSensorAndSoftwareGains(true);
        QCOMPARE(textsOf(sent), QStringList({kPrefix + "SoftwareGain=1", kPrefix + "SensorGain=4"}));
    }

    // The junction box derives the gains whenever the combined gain is
    // stored; the display only stores and announces it.
    void storingCombinedGainByRole()
    {
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        // The starting gains do not match combined index 3, so the display role's unchanged values
        // (5 and 1) are easy to tell apart from the junction box's derived ones.
        setup.setSensorGain(5);
        setup.setSoftwareGain(1);
        QSignalSpy changed(&setup, &EsTransducerSetup::CombinedGainChanged);
        QSignalSpy marks(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        setup.setCombinedGain_WithoutMarkSignal(3);
        // Exactly one change announcement and no mark text, on either role.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(marks.count(), 0);
        QCOMPARE(setup.getSensorGain(), isJunctionBox() ? 0 : 5);
        QCOMPARE(setup.getSoftwareGain(), isJunctionBox() ? 6 : 1);
        setup.setCombinedGain_WithoutMarkSignal(6);
        // Combined index 6 has factor 30, the factor of sensor index 3.
        QCOMPARE(setup.getSensorGain(), isJunctionBox() ? 3 : 5);
        // Software gain 1 on both roles: the display never touched it, and on the junction box
        // moving away from index 3 resets it.
        QCOMPARE(setup.getSoftwareGain(), 1);
    }

    // Writes through the property system, as when a received setting is
    // applied: every write announces, only a change makes a mark.
    void marksOnlyOnChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("mark");
        QTest::newRow("Range changed") << "Range" << 6 << 3 << true;
        QTest::newRow("Range unchanged") << "Range" << 6 << 6 << false;
        QTest::newRow("PartNumber changed") << "PartNumber" << 3 << 0 << true;
        QTest::newRow("PartNumber unchanged") << "PartNumber" << 3 << 3 << false;
        QTest::newRow("PowerPercentage changed") << "PowerPercentage" << 50 << 80 << true;
        QTest::newRow("TvgPercentage changed") << "TvgPercentage" << 65 << 40 << true;
        QTest::newRow("TvgPercentage unchanged") << "TvgPercentage" << 65 << 65 << false;
        QTest::newRow("CombinedGain changed") << "CombinedGain" << 1 << 5 << true;
        QTest::newRow("CombinedGain unchanged") << "CombinedGain" << 5 << 5 << false;
        QTest::newRow("SensorPulseWidth is no mark") << "SensorPulseWidth" << 500 << 900 << false;
        QTest::newRow("MaxRange is no mark") << "MaxRange" << 3 << 5 << false;
    }
    void marksOnlyOnChange()
    {
        QFETCH(QString, field);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, mark);
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        const QByteArray name = field.toLatin1();
        // The starting value is written before the spies exist, so only the second write is
        // counted.
        QVERIFY(setup.setProperty(name, before));
        QSignalSpy marks(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        // Qt's SIGNAL() macro marks a signal signature with the leading "2", so this builds a text
        // such as "2RangeChanged(int)" that selects each row's notify signal by name.
        QSignalSpy changed(&setup, QByteArray("2" + name + "Changed(int)").constData());
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QVERIFY(setup.setProperty(name, after));
        QCOMPARE(setup.property(name).toInt(), after);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(textsOf(marks), mark ? QStringList(kPrefix + field + "=" + QString::number(after)) : QStringList());
        // A received value applied here is not sent back to the peer.
        QVERIFY(!textsOf(sent).contains(kPrefix + field + "=" + QString::number(after)));
    }

    void automaticGainMarkIsFlagged()
    {
        EsTransducerSetup setup(nullptr, "TransducerSetup1");
        // Sets the starting value before the spies are created.
        setup.setCombinedGain(1);
        QSignalSpy marks(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        QSignalSpy changed(&setup, &EsTransducerSetup::CombinedGainChanged);
        setup.setCombinedGainFromAutoFunction(5);
        // The second write repeats the same value: it still announces a change but adds no mark,
        // and the only mark carries the "_auto" suffix.
        setup.setCombinedGainFromAutoFunction(5);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(textsOf(marks), QStringList(kPrefix + "CombinedGain=5_auto"));
        // The mark is not the setting's text to the peer program: the
        // automatic function sends that itself.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        setup.setCombinedGainFromAutoFunction(6);
        QVERIFY(!textsOf(sent).contains(kPrefix + "CombinedGain=6"));
    }

    void junctionBoxMarkCarriesStamp()
    {
        if (!isJunctionBox())
            QSKIP("only the junction box stamps its texts");
        // A second channel, so the expected text names "TransducerSetup2". The pattern requires a
        // digit stamp between the field name and "=4".
        EsTransducerSetup setup(nullptr, "TransducerSetup2");
        QSignalSpy marks(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        setup.setRange(4);
        QCOMPARE(marks.count(), 1);
        QVERIFY(QRegularExpression("^Type_Setup,SingleProperty,TransducerSetup2,Range\\(\\d+\\)=4$")
                    .match(marks.at(0).at(0).toString())
                    .hasMatch());
    }
};

ES_TEST(TransducerSetupTest)
#include "transducersetuptest.moc"
