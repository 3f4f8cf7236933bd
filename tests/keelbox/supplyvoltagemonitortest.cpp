/*
 * Tests ES_VoltageMonitor, the junction box supply monitor. It reads board ADC files under the
 * test root one channel per tick in the order 3.3 V, 5 V and 24 V. It decodes the transceiver's
 * block of four little-endian 16-bit values at 0.05 V per count. Two alert evaluators judge power
 * failure below 12 V and power reduction outside 21 to 30 V, and their texts are caught by signal
 * spies. Monitor drives each tick by sending a voltage block and then calling measureAndReport.
 * Whether the transceiver is judged depends on its pinging state, which init and cleanup reset.
 */
#include "alerts/simpleconditionevaluator.h"
#include "hardware/voltagemeasurements.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "system/es_voltagemonitor.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <memory>

namespace
{
const QString kAdc = QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage");
// Volts per count of a 12-bit ADC with a 3.3 V reference.
const float kAdcVolt = 3.3f / 4095.0f;

ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

// Writes an ADC channel file that reads back as the given voltage.
void writeBoardVolts(const QString& channel, float divider, float volts)
{
    // The raw count is the voltage divided by volts per count and the divider. For example, 24 V
    // with divider 12.020409 gives about 2477.6 counts, written with six decimals.
    const QByteArray raw = QByteArray::number(double(volts / (kAdcVolt * divider)), 'f', 6);
    QVERIFY(EsTest::writeBoardFile(kAdc + channel + "_raw", raw + '\n'));
}

QByteArray voltageBlock(quint16 fiveVolt, quint16 powerSupply, quint16 transmitDC, quint16 thirtyVolt)
{
    // The block is zero-filled to its full size, and the four values sit at byte offsets 0, 2, 4
    // and 6.
    QByteArray block(ES_VoltageMonitor::kTransceiverBlockSize, '\0');
    const quint16 values[] = { fiveVolt, powerSupply, transmitDC, thirtyVolt };
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint16>(values[i], block.data() + 2 * i);
    return block;
}

QList<float> volts(const QString& text)
{
    QList<float> list;
    // Splits on spaces and skips empty parts, so "11.0 11.0 12.5" gives three readings.
    for (const QString& value : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << value.toFloat();
    return list;
}

// A monitor on an ADC tree under the test root, with a transceiver that sends
// its voltage block before every tick unless told to stay silent.
struct Monitor {
    VoltageMeasurements measurements;
    std::unique_ptr<ES_VoltageMonitor> monitor;
    // Sent as counts of 0.05 V, so 24 V goes out as 480.
    float transceiverSupply = 24.0f;
    bool transceiverSends = true;
    // The spies are declared after monitor because their initializers read it, so monitor must
    // already be constructed.
    QSignalSpy failureTexts;
    QSignalSpy reductionTexts;

    Monitor()
        : monitor(createMonitor(measurements))
        , failureTexts(monitor->powerFailureEvaluator(), &AlertConditionEvaluator::setAlertText)
        , reductionTexts(monitor->powerReductionEvaluator(), &AlertConditionEvaluator::setAlertText)
    {
    }

    static ES_VoltageMonitor* createMonitor(VoltageMeasurements& measurements)
    {
        // The board files must exist before the monitor is created. They hold 3.3 V, 5 V and 24 V.
        writeBoardVolts("6", 1.3316327f, 3.3f);
        writeBoardVolts("10", 2.0f, 5.0f);
        writeBoardVolts("11", 12.020409f, 24.0f);
        auto* monitor = new ES_VoltageMonitor;
        monitor->setVoltageMeasurements(&measurements);
        return monitor;
    }

    void tick()
    {
        if (transceiverSends)
            monitor->TKA100_voltagesReceived(voltageBlock(100, quint16(qRound(transceiverSupply * 20)), 480, 600));
        monitor->measureAndReport();
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick();
    }
    // The board's 24 V changes; the ticks up to its next reading pass.
    void setDisplay24V(float value)
    {
        writeBoardVolts("11", 12.020409f, value);
        bool read = false;
        while (!read) {
            // The board rotation is static and shared by all monitors, so the loop waits until the
            // next tick reads channel 11 and then runs that tick.
            read = ES_VoltageMonitor::nextBoardMeasurement() == 2;
            tick();
        }
    }

    bool failureNormal() const { return monitor->powerFailureEvaluator()->isConditionStateNormal(); }
    bool reductionNormal() const { return monitor->powerReductionEvaluator()->isConditionStateNormal(); }
    // With no emission this is a null string, which the reduction rows compare against "".
    static QString last(const QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }
    QString failureText() const { return last(failureTexts); }
    QString reductionText() const { return last(reductionTexts); }
};
} // namespace

// The supply voltage monitor of the junction box: board voltages in rotation,
// the transceiver's voltage block, power failure with hysteresis, power
// reduction outside 21..30 V, and no judging of a transceiver that is not
// pinging.
class SupplyVoltageMonitorTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        setup()->getAlertSetup()->setAlertPowerFailureID(0);
        setup()->getTestScreenSetup()->setCh1PingingOn(0);
        // A value of 0 switches pinging on, so only channel 1 pings, and mode 0 is normal rather
        // than standby.
        setup()->getTestScreenSetup()->setCh2PingingOn(1);
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(0);
    }
    void cleanup() { init(); }

    void startsMeasuringAfterItsDelay()
    {
        Monitor m;
        // The timer is idle until startMeasurements is called.
        QVERIFY(!m.monitor->measurementTimer()->isActive());
        m.monitor->startMeasurements();
        QVERIFY(m.monitor->measurementTimer()->isActive());
        QCOMPARE(m.monitor->measurementTimer()->interval(), ES_VoltageMonitor::kIntervalMs);
        QSignalSpy ready(m.monitor.get(), &ES_VoltageMonitor::dataForDisplayReady);
        m.monitor->measureAndReport();
        QCOMPARE(ready.count(), 1);
    }

    void boardVoltagesInRotation()
    {
        Monitor m;
        // Ticks until the shared rotation is back at the 3.3 V channel, so the next three ticks
        // read 3.3 V, 5 V and 24 V in turn.
        while (ES_VoltageMonitor::nextBoardMeasurement() != 0)
            m.tick();
        writeBoardVolts("6", 1.3316327f, 3.2f);
        writeBoardVolts("10", 2.0f, 4.9f);
        writeBoardVolts("11", 12.020409f, 23.0f);
        m.tick();
        QVERIFY(qAbs(m.monitor->CU_3V3() - 3.2f) < 0.001f);
        // Only the 3.3 V channel was read on this tick, so 5 V and 24 V keep their earlier values.
        // The junction box values stay 0.
        QCOMPARE(m.monitor->CU_5V(), 5.0f);
        QVERIFY(qAbs(m.monitor->CU_24V() - 24.0f) < 0.001f);
        QCOMPARE(m.monitor->JB_24V(), 0.0f);
        QCOMPARE(m.monitor->JB_5V(), 0.0f);
        QCOMPARE(m.monitor->JB_3V3(), 0.0f);
        m.tick();
        QVERIFY(qAbs(m.monitor->CU_5V() - 4.9f) < 0.001f);
        QVERIFY(qAbs(m.monitor->CU_24V() - 24.0f) < 0.001f);
        m.tick();
        QVERIFY(qAbs(m.monitor->CU_24V() - 23.0f) < 0.001f);
        QCOMPARE(ES_VoltageMonitor::nextBoardMeasurement(), 0);
    }

    void failedBoardReadKeepsTheLastValue()
    {
        Monitor m;
        m.setDisplay24V(23.0f);
        // Six ticks include two reads of the broken file; both fail, and the 23 V read before is
        // kept without any failure.
        QVERIFY(EsTest::writeBoardFile(kAdc + "11_raw", "not a number\n"));
        m.ticks(6);
        QVERIFY(qAbs(m.monitor->CU_24V() - 23.0f) < 0.001f);
        QVERIFY(m.failureNormal());
    }

    void transceiverBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<float>("fiveVolt");
        QTest::addColumn<float>("powerSupply");
        QTest::addColumn<float>("transmitDC");
        QTest::addColumn<float>("thirtyVolt");
        // 0x0064 is 100 counts, which is 5 V at 0.05 V per count.
        QTest::newRow("0x0064 as power supply is 5 V") << voltageBlock(0, 0x0064, 0, 0) << 0.0f << 5.0f << 0.0f << 0.0f;
        QTest::newRow("four values in their order")
            << voltageBlock(101, 481, 502, 603) << 5.05f << 24.05f << 25.1f << 30.15f;
        // 0x0100 is 256 counts, or 12.8 V, which shows the low byte comes first; 0xFFFF gives
        // 3276.75 V.
        QTest::newRow("little-endian high byte")
            << voltageBlock(0x0100, 0, 0, 0xFFFF) << 12.8f << 0.0f << 0.0f << 3276.75f;
    }
    void transceiverBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(float, fiveVolt);
        QFETCH(float, powerSupply);
        QFETCH(float, transmitDC);
        QFETCH(float, thirtyVolt);
        Monitor m;
        m.monitor->TKA100_voltagesReceived(block);
        QCOMPARE(m.monitor->TKA100_5V(), fiveVolt);
        QCOMPARE(m.monitor->TKA100_PowSupply(), powerSupply);
        QCOMPARE(m.monitor->TKA100_TransmitDCvoltage(), transmitDC);
        QCOMPARE(m.monitor->TKA100_30V(), thirtyVolt);
    }

    void shortVoltageBlockIsIgnored()
    {
        Monitor m;
        // Seven bytes fall short of the block size, so the block is dropped and the start values
        // of 24 V and 30 V remain.
        m.monitor->TKA100_voltagesReceived(::voltageBlock(100, 100, 100, 100).left(7));
        QCOMPARE(m.monitor->TKA100_PowSupply(), 24.0f);
        QCOMPARE(m.monitor->TKA100_30V(), 30.0f);
    }

    void silentTransceiverReadsZeroAtTheEleventhTick()
    {
        Monitor m;
        m.transceiverSends = false;
        // Ten silent ticks keep the start values; the eleventh tick sets all four values to 0.
        m.ticks(10);
        QCOMPARE(m.monitor->TKA100_PowSupply(), 24.0f);
        QCOMPARE(m.monitor->TKA100_5V(), 5.0f);
        m.tick();
        QCOMPARE(m.monitor->TKA100_PowSupply(), 0.0f);
        QCOMPARE(m.monitor->TKA100_5V(), 0.0f);
        QCOMPARE(m.monitor->TKA100_TransmitDCvoltage(), 0.0f);
        QCOMPARE(m.monitor->TKA100_30V(), 0.0f);
        // While pinging, the zeroed values are the first of three low readings.
        m.tick();
        QVERIFY(m.failureNormal());
        m.tick();
        QVERIFY(!m.failureNormal());
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Transceiver 24V < 12V"));
        // With the failure alert off, it is a reduction as well.
        QVERIFY(!m.reductionNormal());
        QCOMPARE(m.reductionText(), QStringLiteral("Power Reduction-Transceiver 24V < 21V"));
    }

    void failureHysteresis_data()
    {
        QTest::addColumn<QString>("readings");
        QTest::addColumn<bool>("normal");
        // Per the rows, 11.0 counts as low, 11.5, 11.8 and 12.0 count neither way, and 12.5 counts
        // toward clearing. Three lows raise the failure and three highs clear it. A neutral
        // reading interrupts neither count, while a low reading restarts the clearing.
        QTest::newRow("two low, then high") << "11.0 11.0 12.5" << true;
        QTest::newRow("three low") << "11.0 11.0 11.0" << false;
        QTest::newRow("11.5 is not low") << "11.5 11.5 11.5" << true;
        QTest::newRow("12.0 neither resets nor counts") << "11.0 11.0 12.0 11.0" << false;
        QTest::newRow("12.0 does not clear") << "11.0 11.0 11.0 12.0 12.0 12.0" << false;
        QTest::newRow("two above 12 do not clear") << "11.0 11.0 11.0 12.5 12.5" << false;
        QTest::newRow("three above 12 clear") << "11.0 11.0 11.0 12.5 12.5 12.5" << true;
        QTest::newRow("11.8 between neither resets") << "11.0 11.0 11.0 12.5 11.8 12.5 12.5" << true;
        QTest::newRow("11.8 between nor advances") << "11.0 11.0 11.0 12.5 11.8 12.5" << false;
        QTest::newRow("a low reading restarts clearing") << "11.0 11.0 11.0 12.5 12.5 11.0 12.5 12.5" << false;
    }
    void failureHysteresis()
    {
        QFETCH(QString, readings);
        QFETCH(bool, normal);
        Monitor m;
        for (float reading : volts(readings)) {
            m.transceiverSupply = reading;
            m.tick();
        }
        QCOMPARE(m.failureNormal(), normal);
        // The supply check agrees with the failure evaluator in every row.
        QCOMPARE(m.monitor->isTransceiverSupplyOk(), normal);
        if (!normal)
            QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Transceiver 24V < 12V"));
    }

    void displayFailureAndBoth()
    {
        Monitor m;
        // The display value is read on one tick and judged on each tick after it, so the third
        // tick from the read raises the failure.
        m.setDisplay24V(11.0f);
        m.ticks(1);
        QVERIFY(m.failureNormal());
        m.tick();
        QVERIFY(!m.failureNormal());
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Display 24V < 12V"));
        QSignalSpy raised(m.monitor->powerFailureEvaluator(), &AlertConditionEvaluator::raiseAlert);
        m.transceiverSupply = 11.0f;
        m.ticks(3);
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-All 24V < 12V"));
        // Adding the transceiver changes only the text to "All"; the alert is not raised a second
        // time.
        QCOMPARE(raised.count(), 0);
        m.setDisplay24V(24.0f);
        m.ticks(3);
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Transceiver 24V < 12V"));
        QSignalSpy cleared(m.monitor->powerFailureEvaluator(), &AlertConditionEvaluator::clearAlert);
        m.transceiverSupply = 24.0f;
        m.ticks(3);
        QVERIFY(m.failureNormal());
        // Clearing takes three good transceiver readings and sends clearAlert once.
        QCOMPARE(cleared.count(), 1);
    }

    // The display value is read first, then three ticks with the transceiver
    // value follow; an empty text means none was given to the alert.
    void reduction_data()
    {
        QTest::addColumn<int>("failureAlertId");
        QTest::addColumn<float>("display");
        QTest::addColumn<float>("transceiver");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<QString>("text");
        QTest::newRow("21.0 is inside") << 0 << 24.0f << 21.0f << true << "";
        QTest::newRow("30.0 is inside") << 0 << 24.0f << 30.0f << true << "";
        QTest::newRow("both above 30") << 0 << 31.0f << 31.0f << false << "Power Reduction-All 24V > 30V";
        QTest::newRow("both below 21") << 0 << 20.0f << 20.0f << false << "Power Reduction-All 24V < 21V";
        QTest::newRow("display above 30") << 0 << 30.1f << 24.0f << false << "Power Reduction-Display 24V > 30V";
        QTest::newRow("display below 21") << 0 << 20.9f << 24.0f << false << "Power Reduction-Display 24V < 21V";
        QTest::newRow("transceiver above 30")
            << 0 << 24.0f << 30.1f << false << "Power Reduction-Transceiver 24V > 30V";
        QTest::newRow("transceiver below 21")
            << 0 << 24.0f << 20.9f << false << "Power Reduction-Transceiver 24V < 21V";
        QTest::newRow("one above, one below keeps the text")
            << 0 << 31.0f << 19.0f << false << "Power Reduction-Display 24V > 30V";
        // With the failure alert off (id 0), a supply at 11 V below 12 also counts as a reduction.
        QTest::newRow("alert off: a failed supply counts")
            << 0 << 24.0f << 11.0f << false << "Power Reduction-Transceiver 24V < 21V";
        // With the failure alert on (id 1), a supply that counts as failed is left out of the
        // reduction.
        QTest::newRow("failed transceiver left out") << 1 << 24.0f << 11.0f << true << "";
        QTest::newRow("failed transceiver, display high")
            << 1 << 31.0f << 11.0f << false << "Power Reduction-Display 24V > 30V";
        QTest::newRow("failed display, transceiver high")
            << 1 << 11.0f << 31.0f << false << "Power Reduction-Transceiver 24V > 30V";
        // Both supplies are failed, so the reduction stays normal, but its text is still set.
        QTest::newRow("both failed: normal, with the text")
            << 1 << 11.0f << 11.0f << true << "Power Reduction-All 24V < 21V";
    }
    void reduction()
    {
        QFETCH(int, failureAlertId);
        QFETCH(float, display);
        QFETCH(float, transceiver);
        QFETCH(bool, normal);
        QFETCH(QString, text);
        setup()->getAlertSetup()->setAlertPowerFailureID(failureAlertId);
        Monitor m;
        m.setDisplay24V(display);
        m.transceiverSupply = transceiver;
        m.ticks(3);
        QCOMPARE(m.reductionNormal(), normal);
        QCOMPARE(m.reductionText(), text);
    }

    void backInBandAfterFewerReadings()
    {
        Monitor m;
        m.transceiverSupply = 24.0f;
        m.ticks(2); // in-band count 2
        m.transceiverSupply = 31.0f;
        m.ticks(3);
        // Three ticks out of band are enough to leave the band.
        QVERIFY(!m.monitor->isTransceiverInBand());
        m.transceiverSupply = 24.0f;
        m.tick();
        // A single in-band tick brings the transceiver back into band.
        QVERIFY(m.monitor->isTransceiverInBand());
        QVERIFY(m.reductionNormal());
    }

    void noTransceiverFailureWhileNotPinging()
    {
        Monitor m;
        m.monitor->setTransceiverPinging(false);
        m.transceiverSends = false;
        // When not pinging, the silent transceiver reads 0 after its eleventh tick, yet neither
        // alert judges it and no failure text is sent.
        m.ticks(30);
        QCOMPARE(m.monitor->TKA100_PowSupply(), 0.0f);
        QVERIFY(m.failureNormal());
        QVERIFY(m.reductionNormal());
        QVERIFY(m.failureTexts.isEmpty());
        // The board supply is still judged.
        m.setDisplay24V(11.0f);
        // The read tick plus two more are three low display readings.
        m.ticks(2);
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Display 24V < 12V"));
    }

    void resumedPingingWaitsForTheTransceiver()
    {
        Monitor m;
        m.monitor->setTransceiverPinging(false);
        m.transceiverSends = false;
        m.ticks(11);
        m.monitor->setTransceiverPinging(true);
        // After pinging resumes, a transceiver that stays silent is not judged at once.
        QVERIFY(!m.monitor->isTransceiverJudged());
        m.ticks(10);
        QVERIFY(m.failureNormal());
        // Silent as long as a missing transceiver may be at start: now it counts.
        m.ticks(1);
        QVERIFY(m.monitor->isTransceiverJudged());
        m.ticks(3);
        // Three ticks after judging starts, the zero readings count as three lows.
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Transceiver 24V < 12V"));
    }

    void resumedPingingJudgesTheFirstBlock()
    {
        Monitor m;
        m.monitor->setTransceiverPinging(false);
        m.transceiverSends = false;
        m.ticks(11);
        m.monitor->setTransceiverPinging(true);
        m.transceiverSends = true;
        m.transceiverSupply = 11.0f;
        // A block arriving after pinging resumes starts judging at once, so three low blocks raise
        // the failure without waiting.
        m.ticks(3);
        QCOMPARE(m.failureText(), QStringLiteral("Power Fail-Transceiver 24V < 12V"));
    }

    void failureIsHeldWhilePingingIsOff()
    {
        Monitor m;
        m.transceiverSupply = 11.0f;
        m.ticks(3);
        QVERIFY(!m.failureNormal());
        m.monitor->setTransceiverPinging(false);
        m.transceiverSupply = 24.0f;
        // Good readings while not pinging do not clear the failure; three good ticks after pinging
        // resumes do.
        m.ticks(5);
        QVERIFY(!m.failureNormal());
        m.monitor->setTransceiverPinging(true);
        m.ticks(3);
        QVERIFY(m.failureNormal());
    }

    void followsThePingingSettings_data()
    {
        QTest::addColumn<int>("ch1");
        QTest::addColumn<int>("ch2");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pinging");
        QTest::newRow("channel 1 on") << 0 << 1 << 0 << true;
        QTest::newRow("channel 2 on") << 1 << 0 << 0 << true;
        QTest::newRow("both off") << 1 << 1 << 0 << false;
        QTest::newRow("standby") << 0 << 0 << 1 << false;
    }
    void followsThePingingSettings()
    {
        QFETCH(int, ch1);
        QFETCH(int, ch2);
        QFETCH(int, mode);
        QFETCH(bool, pinging);
        ESTestScreenSetup* testScreen = setup()->getTestScreenSetup();
        ESKX40Setup* kx40 = setup()->getKX40Setup();
        Monitor m;
        // After this, the monitor follows changes to the two setups; the initial settings in init
        // already make it judge the transceiver.
        m.monitor->followPingingSettings(testScreen, kx40);
        QVERIFY(m.monitor->isTransceiverJudged());
        testScreen->setCh1PingingOn(ch1);
        testScreen->setCh2PingingOn(ch2);
        kx40->setSystemInNormalOrStandbyMode(mode);
        // Pinging means channel 1 or channel 2 is on while the system is not in standby.
        QCOMPARE(ES_VoltageMonitor::isTransceiverPinging(testScreen, kx40), pinging);
        // A block arrives with every ping, so judging starts again at once.
        m.monitor->TKA100_voltagesReceived(::voltageBlock(100, 480, 480, 600));
        QCOMPARE(m.monitor->isTransceiverJudged(), pinging);
    }
};

ES_TEST_JUNCTIONBOX(SupplyVoltageMonitorTest)
#include "supplyvoltagemonitortest.moc"
