/*
 * Checks the display and transceiver supply voltages on a timer and drives the power-failure and
 * power-reduction alert evaluators. After the start delay each tick reads one board voltage in
 * turn, zeroes the junction-box values and zeroes the transceiver values if no block has come in
 * for long enough. Then it updates the failure and band counters, reports both alerts and emits
 * dataForDisplayReady. Transceiver voltages arrive separately through TKA100_voltagesReceived, and
 * followPingingSettings keeps the pinging flag in step with the channel and system-mode settings.
 */
#include "system/es_voltagemonitor.h"

#include "alerts/simpleconditionevaluator.h"
#include "hardware/voltagemeasurements.h"
#include "settings/esalertsetup.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"

#include <QDebug>
#include <QTimer>
#include <QtEndian>

namespace
{
const int kPingingOn = 0;
const int kNormalMode = 0;
// Block values are little-endian 16-bit counts of 1/20 V: 480 is 24.0 V.
const float kVoltageBlockUnit = 20.0f;
const QString kVoltageCondition = QStringLiteral("VoltageMeasurement");

// A failed board read keeps the last value: its sentinel is never a voltage.
float boardReading(float reading, float last)
{
    if (VoltageMeasurements::isValidMeasurement(reading))
        return reading;
    qDebug() << "Board supply voltage could not be read, keeping" << last;
    return last;
}

float blockVolts(const QByteArray& block, int offset)
{
    // Reads two bytes at the offset; the caller checks the block length first.
    return float(qFromLittleEndian<quint16>(block.constData() + offset)) / kVoltageBlockUnit;
}
} // namespace

// This index is static, so the rotation is shared by all monitor instances.
int ES_VoltageMonitor::s_boardMeasurementIndex = 0;

ES_VoltageMonitor::ES_VoltageMonitor(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_powerFailure(new SimpleConditionEvaluator(QStringLiteral("AlertPowerFailure"), kVoltageCondition, this))
    , m_powerReduction(new SimpleConditionEvaluator(QStringLiteral("AlertPowerReduction"), kVoltageCondition, this))
{
    connect(m_timer, &QTimer::timeout, this, &ES_VoltageMonitor::measureAndReport);
    // The supplies settle after power-up before the first look.
    QTimer::singleShot(kStartDelayMs, this, &ES_VoltageMonitor::startMeasurements);
}

ES_VoltageMonitor::~ES_VoltageMonitor()
{
    m_timer->stop();
}

void ES_VoltageMonitor::startMeasurements()
{
    m_timer->start(kIntervalMs);
}

void ES_VoltageMonitor::measureAndReport()
{
    readBoardVoltage();
    // These are cleared on every tick, and nothing here sets them again.
    m_junctionBox24V = 0.0f;
    m_junctionBox5V = 0.0f;
    m_junctionBox3V3 = 0.0f;
    ageTransceiverVoltages();
    checkPowerFailure();
    checkPowerReduction();
    emit dataForDisplayReady();
}

void ES_VoltageMonitor::readBoardVoltage()
{
    const int index = s_boardMeasurementIndex;
    // Rotates 3V3, 5V, 24V, so each board voltage is refreshed every third tick; the index moves
    // on even without a measurement object.
    s_boardMeasurementIndex = (index + 1) % 3;
    if (!m_voltageMeasurements)
        return;
    if (index == 0)
        m_display3V3 = boardReading(m_voltageMeasurements->get_3V3_Measurement(), m_display3V3);
    else if (index == 1)
        m_display5V = boardReading(m_voltageMeasurements->get_5V_Measurement(), m_display5V);
    else
        m_display24V = boardReading(m_voltageMeasurements->get_24V_Measurement(), m_display24V);
}

void ES_VoltageMonitor::ageTransceiverVoltages()
{
    // After more than kTransceiverSilentTicks ticks without a block, the transceiver voltages drop
    // to zero, which the failure check then counts as low.
    if (++m_ticksWithoutTransceiverVoltages <= kTransceiverSilentTicks)
        return;
    m_transceiver30V = 0.0f;
    m_transceiver5V = 0.0f;
    m_transceiverPowerSupply = 0.0f;
    m_transceiverTransmitDC = 0.0f;
    m_ticksWithoutTransceiverVoltages = 0;
    // Silent as long as a missing transceiver may be: now it counts as one.
    m_awaitingTransceiver = false;
}

void ES_VoltageMonitor::TKA100_voltagesReceived(QByteArray raw_voltages)
{
    // A short block is dropped without resetting the silence count.
    if (raw_voltages.size() < kTransceiverBlockSize) {
        qDebug() << "Transceiver voltage block too short:" << raw_voltages.size() << "bytes";
        return;
    }
    // Layout: offset 0 holds 5 V, 2 the power supply, 4 the transmit DC and 6 the 30 V supply.
    m_transceiver5V = blockVolts(raw_voltages, 0);
    m_transceiverPowerSupply = blockVolts(raw_voltages, 2);
    m_transceiverTransmitDC = blockVolts(raw_voltages, 4);
    m_transceiver30V = blockVolts(raw_voltages, 6);
    m_ticksWithoutTransceiverVoltages = 0;
    m_awaitingTransceiver = false;
}

void ES_VoltageMonitor::setTransceiverPinging(bool pinging)
{
    // Acts only when pinging turns on, not on every call.
    if (pinging && !m_transceiverPinging) {
        // Give the transceiver the time it has at start before its silence counts.
        m_awaitingTransceiver = true;
        m_ticksWithoutTransceiverVoltages = 0;
    }
    m_transceiverPinging = pinging;
}

bool ES_VoltageMonitor::isTransceiverPinging(const ESTestScreenSetup* testScreen, const ESKX40Setup* kx40)
{
    // A channel value equal to kPingingOn means that channel pings; the system must also report
    // kNormalMode.
    const bool channelPinging
        = testScreen->getCh1PingingOn() == kPingingOn || testScreen->getCh2PingingOn() == kPingingOn;
    return channelPinging && kx40->getSystemInNormalOrStandbyMode() == kNormalMode;
}

void ES_VoltageMonitor::followPingingSettings(ESTestScreenSetup* testScreen, ESKX40Setup* kx40)
{
    // The lambda is connected with this monitor as context and runs once at once, so the flag is
    // right before any setting changes.
    auto update = [this, testScreen, kx40] { setTransceiverPinging(isTransceiverPinging(testScreen, kx40)); };
    connect(testScreen, &ESTestScreenSetup::Ch1PingingOnChanged, this, update);
    connect(testScreen, &ESTestScreenSetup::Ch2PingingOnChanged, this, update);
    connect(kx40, &ESKX40Setup::SystemInNormalOrStandbyModeChanged, this, update);
    update();
}

// Below the low limit counts towards failed, above the high limit towards ok;
// a reading between the two limits changes nothing.
void ES_VoltageMonitor::countFailure(float volts, StateCounters& counters, bool& supplyOk, int limit)
{
    // Needs limit consecutive low readings to mark a supply failed and limit consecutive high
    // readings to mark it ok again; a reading between kFailureLow and kFailureHigh neither counts
    // nor resets.
    if (volts < kFailureLow) {
        counters.towardsGood = 0;
        if (++counters.towardsBad >= limit) {
            supplyOk = false;
            counters.towardsBad = 0;
        }
    } else if (volts > kFailureHigh) {
        counters.towardsBad = 0;
        if (++counters.towardsGood >= limit) {
            supplyOk = true;
            counters.towardsGood = 0;
        }
    }
}

// An out-of-band reading leaves the in-band count as it is.
void ES_VoltageMonitor::countBand(float volts, StateCounters& counters, bool& inBand, int limit)
{
    // Needs limit consecutive out-of-band readings to mark the supply out of band; an in-band
    // reading clears that streak and counts towards in band.
    if (volts < kBandLow || volts > kBandHigh) {
        if (++counters.towardsBad >= limit) {
            inBand = false;
            counters.towardsBad = 0;
        }
        return;
    }
    counters.towardsBad = 0;
    if (++counters.towardsGood >= limit) {
        inBand = true;
        counters.towardsGood = 0;
    }
}

void ES_VoltageMonitor::resetTransceiverCounters()
{
    // Only the counters are cleared; the ok and in-band flags keep their last state.
    m_transceiverFailure = StateCounters();
    m_transceiverBand = StateCounters();
}

void ES_VoltageMonitor::checkPowerFailure()
{
    countFailure(m_display24V, m_displayFailure, m_displaySupplyOk, m_displayCountLimit);
    // When the transceiver is not judged, its streaks restart and its flags keep their last value.
    if (isTransceiverJudged())
        countFailure(m_transceiverPowerSupply, m_transceiverFailure, m_transceiverSupplyOk, m_transceiverCountLimit);
    else
        resetTransceiverCounters();

    if (m_displaySupplyOk && m_transceiverSupplyOk) {
        report(m_powerFailure, QString(), true);
        return;
    }
    // Names the failed supply: "Display" when only the display failed, "Transceiver" when only the
    // transceiver did, "All" for both.
    QString supply = QStringLiteral("All");
    if (m_transceiverSupplyOk)
        supply = QStringLiteral("Display");
    else if (m_displaySupplyOk)
        supply = QStringLiteral("Transceiver");
    report(m_powerFailure, QStringLiteral("Power Fail-") + supply + QStringLiteral(" 24V < 12V"), false);
}

void ES_VoltageMonitor::checkPowerReduction()
{
    // Clearing here also resets the failure counter, which checkPowerFailure updated earlier on
    // the same tick.
    if (isTransceiverJudged())
        countBand(m_transceiverPowerSupply, m_transceiverBand, m_transceiverInBand, m_transceiverCountLimit);
    else
        resetTransceiverCounters();
    countBand(m_display24V, m_displayBand, m_displayInBand, m_displayCountLimit);

    // A text is empty while its voltage is inside the band, and report then leaves the evaluator's
    // text unchanged.
    const QString display = reductionText(QStringLiteral("Display"), m_display24V);
    const QString transceiver = reductionText(QStringLiteral("Transceiver"), m_transceiverPowerSupply);
    const QString all = allSuppliesReductionText(m_display24V, m_transceiverPowerSupply);

    // With no power failure, or with the failure alert switched off, any out-of-band supply raises
    // the reduction alert.
    if (m_powerFailure->isConditionStateNormal() || isPowerFailureAlertOff()) {
        if (m_displayInBand && m_transceiverInBand)
            report(m_powerReduction, QString(), true);
        else if (m_transceiverInBand)
            report(m_powerReduction, display, false);
        else if (m_displayInBand)
            report(m_powerReduction, transceiver, false);
        else
            report(m_powerReduction, all, false);
        return;
    }
    // A supply that has failed is left to the failure alert.
    if (m_displaySupplyOk && !m_transceiverSupplyOk && !m_displayInBand)
        report(m_powerReduction, display, false);
    else if (!m_displaySupplyOk && m_transceiverSupplyOk && !m_transceiverInBand)
        report(m_powerReduction, transceiver, false);
    else
        report(m_powerReduction, all, true);
}

// Empty between the band limits: the text is then left as it is.
QString ES_VoltageMonitor::reductionText(const QString& supply, float volts)
{
    const QString prefix = QStringLiteral("Power Reduction-") + supply;
    if (volts < kBandLow)
        return prefix + QStringLiteral(" 24V < 21V");
    if (volts > kBandHigh)
        return prefix + QStringLiteral(" 24V > 30V");
    return QString();
}

QString ES_VoltageMonitor::allSuppliesReductionText(float display, float transceiver)
{
    const bool bothLow = display < kBandLow && transceiver < kBandLow;
    const bool bothHigh = display > kBandHigh && transceiver > kBandHigh;
    // "All" gets a text only when both supplies lie on the same side of the band, and the limit
    // named follows the display voltage.
    return bothLow || bothHigh ? reductionText(QStringLiteral("All"), display) : QString();
}

// The text goes to the evaluator before its state, so that a raised alert
// carries it.
void ES_VoltageMonitor::report(SimpleConditionEvaluator* evaluator, const QString& text, bool normal)
{
    // An empty text keeps whatever text the evaluator already holds.
    if (!text.isEmpty())
        evaluator->changeAlertText(text);
    evaluator->setConditionStateNormal(normal);
}

bool ES_VoltageMonitor::isPowerFailureAlertOff()
{
    // An alert ID of 0 counts as the failure alert being off.
    return ESDataClass::instance()->getESSetup()->getAlertSetup()->getAlertPowerFailureID() == 0;
}
