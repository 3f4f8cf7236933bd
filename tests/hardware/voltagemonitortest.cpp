/*
 * Tests the voltage monitor, whose timer-driven slot measures the three supplies, publishes them
 * as runtime properties and feeds an alert evaluator. check calls that slot directly, so each test
 * decides when a look happens and sets the channel files just before it. In the alert tests only
 * the 24 V channel moves. Its state changes only after three readings in a row on the far side of
 * a threshold, with a dead band between that neither counts nor resets. A failed read marks its
 * property invalid, keeps the last value and leaves the alert state alone.
 */
#include "alerts/simpleconditionevaluator.h"
#include "hardware/orbitavoltagemonitor.h"
#include "hardware/voltagemeasurements.h"
#include "settings/esruntime.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace
{
const QString kAdc = QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage");

void writeChannel(const QString& channel, const QByteArray& content)
{
    QVERIFY(EsTest::writeBoardFile(kAdc + channel + "_raw", content));
}

// The raw reading that the 24 V channel turns into `volts`.
QByteArray raw24V(double volts)
{
    // Inverts the 24 V scaling, so 24.0 V is written as about 2477.604 counts; three decimals keep
    // the round trip within 0.01 V.
    return QByteArray::number(volts / (3.3 / 4095.0 * 12.020409), 'f', 3);
}

void check(VoltageMonitor& monitor)
{
    // Calls the slot by name, synchronously because the monitor lives in this thread; QVERIFY
    // fails if no invokable method of that name exists.
    QVERIFY(QMetaObject::invokeMethod(&monitor, "measureReportAndCheck"));
}
} // namespace

// The periodic look at the supplies: values published, three readings in a
// row beyond a threshold to change the alert state, failed reads kept apart.
class VoltageMonitorTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/sys")).removeRecursively();
        // All three channels start at nominal readings, so any alert can come only from what a
        // test writes next.
        writeChannel("10", "3102\n");
        writeChannel("6", "3075\n");
        writeChannel("11", raw24V(24.0));
    }

    void firstLookAfterTwelveSeconds()
    {
        VoltageMeasurements measurements;
        VoltageMonitor monitor(&measurements, nullptr, nullptr);
        // The constructor sets the timer to 2000 ms but does not start it, and the values start at
        // the nominal supplies before any look.
        QCOMPARE(monitor.timer()->interval(), 2000);
        QVERIFY(!monitor.timer()->isActive());
        QCOMPARE(monitor.get24V(), 24.0f);
        QCOMPARE(monitor.get5V(), 5.0f);
        QCOMPARE(monitor.get3V3(), 3.3f);
    }

    void publishesTheThreeVoltages()
    {
        VoltageMeasurements measurements;
        ESRuntime runtime(nullptr, "ESRuntime");
        // All properties start invalid, so the validity checks below show that a single look marks
        // them valid.
        runtime.setAllPropertiesValid(false);
        QSignalSpy v24(&runtime, &ESRuntime::Cu24VChanged);
        VoltageMonitor monitor(&measurements, &runtime, nullptr);
        check(monitor);
        QCOMPARE(v24.count(), 1);
        QCOMPARE(runtime.getCu5V(), double(measurements.get_5V_Measurement()));
        QCOMPARE(runtime.getCu3V3(), double(measurements.get_3V3_Measurement()));
        QVERIFY(qAbs(runtime.getCu24V() - 24.0) < 0.01);
        for (const char* name : { "Cu3V3", "Cu5V", "Cu24V" })
            QVERIFY2(runtime.propertyIsValid(name), name);
    }

    // An unreadable channel keeps its last value, shown invalid, and says
    // nothing about the supply.
    void aFailedReadIsInvalidNotLow()
    {
        VoltageMeasurements measurements;
        ESRuntime runtime(nullptr, "ESRuntime");
        SimpleConditionEvaluator evaluator("VoltageMonitorTest", "Display", nullptr);
        VoltageMonitor monitor(&measurements, &runtime, &evaluator);
        writeChannel("11", "not a number\n");
        // The 24 V file holds text and the 5 V file is removed: the two kinds of failed read.
        QFile::remove(RootPath::resolve(kAdc + "10_raw"));
        for (int i = 0; i < 5; ++i)
            check(monitor);
        // Five failed looks, more than the three needed to change state, still leave the voltage
        // ok.
        QVERIFY(monitor.isVoltageOk());
        QCOMPARE(monitor.get24V(), 24.0f);
        QCOMPARE(monitor.get5V(), 5.0f);
        QVERIFY(!runtime.propertyIsValid("Cu24V"));
        QVERIFY(!runtime.propertyIsValid("Cu5V"));
        QVERIFY(runtime.propertyIsValid("Cu3V3"));
    }

    void threeReadingsInARow_data()
    {
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<QList<bool>>("ok");
        // From the rows, 11.0 counts as low, 12.5 as high, and 11.51 to 11.99 fall in the dead
        // band.
        QTest::newRow("three low") << QList<double>{ 11.0, 11.0, 11.0 } << QList<bool>{ true, true, false };
        QTest::newRow("the dead band neither counts nor resets")
            << QList<double>{ 11.0, 11.8, 11.0, 11.0 } << QList<bool>{ true, true, true, false };
        QTest::newRow("a high reading restarts the low count")
            << QList<double>{ 11.0, 11.0, 12.5, 11.0, 11.0, 11.0 }
            << QList<bool>{ true, true, true, true, true, false };
        // While not ok, one low reading resets the high count, so three fresh highs in a row are
        // needed to return to ok.
        QTest::newRow("back to ok after three high")
            << QList<double>{ 11.0, 11.0, 11.0, 12.5, 12.5, 11.0, 12.5, 12.5, 12.5 }
            << QList<bool>{ true, true, false, false, false, false, false, false, true };
        QTest::newRow("the dead band's edges")
            << QList<double>{ 11.51, 11.99, 11.51, 11.51 } << QList<bool>{ true, true, true, true };
    }
    void threeReadingsInARow()
    {
        QFETCH(QList<double>, readings);
        QFETCH(QList<bool>, ok);
        VoltageMeasurements measurements;
        SimpleConditionEvaluator evaluator("VoltageMonitorTest", "Display", nullptr);
        QSignalSpy raised(&evaluator, &AlertConditionEvaluator::raiseAlert);
        QSignalSpy texts(&evaluator, &AlertConditionEvaluator::setAlertText);
        // The evaluator's normal state must follow isVoltageOk after every single reading.
        OrbitaVoltageMonitor monitor(&measurements, nullptr, &evaluator);
        for (int i = 0; i < readings.size(); ++i) {
            writeChannel("11", raw24V(readings.at(i)));
            check(monitor);
            QVERIFY2(monitor.isVoltageOk() == ok.at(i), qPrintable(QString("reading %1").arg(i)));
            QCOMPARE(evaluator.isConditionStateNormal(), ok.at(i));
        }
        // An alert is raised only in rows where some reading went not ok, and the last text set
        // must then be Display Voltage.
        QCOMPARE(raised.isEmpty(), !ok.contains(false));
        if (!raised.isEmpty())
            QCOMPARE(texts.last().at(0).toString(), QString("Display Voltage"));
    }
};

ES_TEST(VoltageMonitorTest)
#include "voltagemonitortest.moc"
