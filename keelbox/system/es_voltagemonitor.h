#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class ESKX40Setup;
class ESTestScreenSetup;
class QTimer;
class SimpleConditionEvaluator;
class VoltageMeasurements;

// Watches the supply voltages of the board and of the transceiver. Every
// measurement tick reads one of the board's voltages in rotation, ages the
// transceiver's voltages (taken from its measurement records), drives the
// power failure (below 11.5 V, back above 12 V) and power reduction (outside
// 21..30 V) alerts with three readings in a row, and tells that new values
// are ready for the display.
//
// A transceiver that is not pinging sends no records, so its voltages drop
// to 0 without saying anything about its supply: while neither channel pings,
// or the unit is in standby, the transceiver supply is not judged (its alert
// states are held), and after pinging resumes it is judged again from its
// first voltage block, or once it has stayed silent as long as a missing
// transceiver may at start.
class ES_VoltageMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 10000;
    static constexpr int kIntervalMs = 2000;
    static constexpr float kFailureLow = 11.5f;
    static constexpr float kFailureHigh = 12.0f;
    static constexpr float kBandLow = 21.0f;
    static constexpr float kBandHigh = 30.0f;
    // Ticks a transceiver may stay silent before its voltages read 0.
    static constexpr int kTransceiverSilentTicks = 10;
    static constexpr int kTransceiverBlockSize = 8;

    explicit ES_VoltageMonitor(QObject* parent = nullptr);
    ~ES_VoltageMonitor() override;

    // Display (board) values.
    float CU_24V() const { return m_display24V; }
    float CU_5V() const { return m_display5V; }
    float CU_3V3() const { return m_display3V3; }
    // Junction-box values: the display and the junction box share one board here.
    float JB_24V() const { return m_junctionBox24V; }
    float JB_5V() const { return m_junctionBox5V; }
    float JB_3V3() const { return m_junctionBox3V3; }
    // Transceiver values.
    float TKA100_30V() const { return m_transceiver30V; }
    float TKA100_5V() const { return m_transceiver5V; }
    float TKA100_PowSupply() const { return m_transceiverPowerSupply; }
    float TKA100_TransmitDCvoltage() const { return m_transceiverTransmitDC; }

    VoltageMeasurements* voltageMeasurements() const { return m_voltageMeasurements; }
    void setVoltageMeasurements(VoltageMeasurements* measurements) { m_voltageMeasurements = measurements; }

    // Keeps the transceiver's judging in step with the pinging of both
    // channels and the normal/standby mode, from their current values on.
    void followPingingSettings(ESTestScreenSetup* testScreen, ESKX40Setup* kx40);
    static bool isTransceiverPinging(const ESTestScreenSetup* testScreen, const ESKX40Setup* kx40);

    // State for the owner's wiring and for inspection.
    bool isDisplaySupplyOk() const { return m_displaySupplyOk; }
    bool isTransceiverSupplyOk() const { return m_transceiverSupplyOk; }
    bool isDisplayInBand() const { return m_displayInBand; }
    bool isTransceiverInBand() const { return m_transceiverInBand; }
    bool isTransceiverJudged() const { return m_transceiverPinging && !m_awaitingTransceiver; }
    SimpleConditionEvaluator* powerFailureEvaluator() const { return m_powerFailure; }
    SimpleConditionEvaluator* powerReductionEvaluator() const { return m_powerReduction; }
    QTimer* measurementTimer() const { return m_timer; }
    // The board voltage the next tick reads: 0 = 3.3 V, 1 = 5 V, 2 = 24 V.
    static int nextBoardMeasurement() { return s_boardMeasurementIndex; }

signals:
    void dataForDisplayReady();

public slots:
    void measureAndReport();
    void startMeasurements();
    void TKA100_voltagesReceived(QByteArray raw_voltages);
    void setTransceiverPinging(bool pinging);

private:
    // Consecutive readings needed to change one yes/no state of a supply.
    struct StateCounters {
        int towardsBad = 0;
        int towardsGood = 0;
    };

    void readBoardVoltage();
    void ageTransceiverVoltages();
    void checkPowerFailure();
    void checkPowerReduction();
    void resetTransceiverCounters();
    static void countFailure(float volts, StateCounters& counters, bool& supplyOk, int limit);
    static void countBand(float volts, StateCounters& counters, bool& inBand, int limit);
    static QString reductionText(const QString& supply, float volts);
    static QString allSuppliesReductionText(float display, float transceiver);
    static void report(SimpleConditionEvaluator* evaluator, const QString& text, bool normal);
    static bool isPowerFailureAlertOff();

    static int s_boardMeasurementIndex;

    QTimer* m_timer = nullptr;
    VoltageMeasurements* m_voltageMeasurements = nullptr;
    SimpleConditionEvaluator* m_powerFailure = nullptr;
    SimpleConditionEvaluator* m_powerReduction = nullptr;
    float m_display24V = 24.0f;
    float m_display5V = 5.0f;
    float m_display3V3 = 3.3f;
    float m_junctionBox24V = 24.0f;
    float m_junctionBox5V = 5.0f;
    float m_junctionBox3V3 = 3.3f;
    float m_transceiver30V = 30.0f;
    float m_transceiver5V = 5.0f;
    float m_transceiverPowerSupply = 24.0f;
    float m_transceiverTransmitDC = 24.0f;
    StateCounters m_displayFailure;
    StateCounters m_transceiverFailure;
    StateCounters m_transceiverBand;
    StateCounters m_displayBand;
    int m_displayCountLimit = 3;
    int m_transceiverCountLimit = 3;
    bool m_displaySupplyOk = true;
    bool m_transceiverSupplyOk = true;
    bool m_displayInBand = true;
    bool m_transceiverInBand = true;
    int m_ticksWithoutTransceiverVoltages = 0;
    bool m_transceiverPinging = true;
    // Pinging resumed and no voltage block has come since.
    bool m_awaitingTransceiver = false;
};
