/*
 * Tests JBAuxController on a fake four-pin board, with pin levels read back from value files in a
 * temporary GPIO tree. Each test picks port functions through ESAUXSetup, builds the controller on
 * AuxBoardPins and then drives it: through the output functions object, through the board's
 * interrupt signal or through setting changes. Results are checked as pin file contents, as spied
 * controller and input-function signals, as alert states, and as the mask that
 * ESCommunicationInformation publishes. init builds the pin directories, resets the settings,
 * disables every port and sets the input low. cleanup resets the settings again.
 */
#include "alerts/alertscontroller.h"
#include "alerts/basicalert.h"
#include "alerts/junctionboxsystemalerts.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/systemalerts.h"
#include "auxio/es_auxinputfunctions.h"
#include "auxio/es_auxoutputfunctions.h"
#include "auxio/jbauxcontroller.h"
#include "hardware/gpiocontainer.h"
#include "junctionboxsettings.h"
#include "settings/esauxsetup.h"
#include "settings/esalertsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/signalextender.h"
#include "system/rootpath.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace JunctionBoxSettings;

namespace
{
// AUX setup choice indexes.
const int kOutPingPlus = 1;
const int kOutPingMinus = 2;
const int kOutDeepAlarmMinus = 8;
const int kOutDeepAlrBeepPlus = 9;
const int kOutReadyToPingPlus = 21;
const int kOutDisabled = 23;
// Index 0 is a real choice, not "none": with it on AuxOutput1, AX2 still reads "0" when no power
// failure is raised.
const int kOutPowerFailure = 0;
const int kRelayDeepAlarmPlus = 3;
const int kRelayDisabled = 9;
const int kInAckCatBPlus = 0;
const int kInAckAllMinus = 3;
const int kInSilencePlus = 4;
const int kInSynchPlus = 6;
const int kInMuteMinus = 11;
const int kInDisabled = 14;

// A board with the four aux ports on pins of their own: three outputs and
// one input, in bit order.
class AuxBoardPins : public GpioContainer
{
public:
    AuxBoardPins()
        : m_pins{ GPIO("AX1", "201", 0), GPIO("AX2", "202", 0), GPIO("AX3", "203", 0), GPIO("AX4", "204", 1) }
    {
    }
    GPIO* getGPIOpinByAuxName(const QString& auxName) override
    {
        // Ports and pins are paired by position, so m_ports and m_pins must stay in the same
        // order. An unknown port name gives nullptr.
        const int index = m_ports.indexOf(auxName);
        return index < 0 ? nullptr : &m_pins[index];
    }
    QList<GPIO> getAuxPinList() const override { return m_pins; }
    // Reverse lookup from a pin name such as "AX4" to its port name. Any other name gives
    // "No_Aux".
    QString getGpioAuxName(const QString& name) const override
    {
        for (int i = 0; i < m_pins.size(); ++i) {
            if (m_pins.at(i).name() == name)
                return m_ports.at(i);
        }
        return QStringLiteral("No_Aux");
    }

private:
    QList<GPIO> m_pins;
    const QStringList m_ports{ "AuxOutput1", "AuxOutput2", "AuxOutput3Relay", "AuxInput4" };
};

QString pinValue(const QString& pin)
{
    // The file path is "pio" plus the pin name plus "/value" under the resolved GPIO folder. A
    // missing file gives an empty string, so the comparison fails instead of the test crashing.
    QFile file(RootPath::resolve(GPIO::gpioFolder() + "/pio" + pin + "/value"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}

void setInputLevel(bool high)
{
    const QString path = RootPath::resolve(GPIO::gpioFolder() + "/pioAX4/value");
    // The directory may not exist yet, so it is made before the write. A failed open ends only
    // this helper, through QVERIFY, and marks the test as failed.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(high ? "1\n" : "0\n");
}

ESAUXSetup* aux()
{
    return setup()->getAUXSetup();
}

// Each setter takes effect alone and at once, as outputsFollowTheirFunctionWithPolarity shows for
// AuxOutput1.
void assign(int output1, int output2, int relay, int input)
{
    aux()->setAuxOutput1(output1);
    aux()->setAuxOutput2(output2);
    aux()->setAuxOutput3Relay(relay);
    aux()->setAuxInput4(input);
}

ES_AuxOutputFunctions* outputsOf(JBAuxController& controller)
{
    return static_cast<ES_AuxOutputFunctions*>(controller.outputFunctions());
}
} // namespace

// The junction box's aux ports: output pins driven from their assigned
// functions with polarity, input pin changes as function events (the alert
// commands acting on the junction box's own alerts), and the published pin
// mask, on a temporary GPIO tree.
class JbAuxControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Pin directories must exist before the controller opens their value files. E24, E23 and
        // D18 are made as well as the four aux pins.
        for (const char* pin : { "AX1", "AX2", "AX3", "AX4", "E24", "E23", "D18" })
            QDir().mkpath(RootPath::resolve(GPIO::gpioFolder() + "/pio" + pin));
        resetToDefaults();
        // Every test starts with no port assigned and the input low, so only its own assign call
        // gives ports a function.
        assign(kOutDisabled, kOutDisabled, kRelayDisabled, kInDisabled);
        setInputLevel(false);
    }
    void cleanup() { resetToDefaults(); }

    void outputsFollowTheirFunctionWithPolarity()
    {
        AuxBoardPins pins;
        // The Minus choice is active low: with no deep alarm, AX1 reads "1". The Plus relay reads
        // "0".
        assign(kOutDeepAlarmMinus, kOutPowerFailure, kRelayDeepAlarmPlus, kInDisabled);
        JBAuxController controller(&pins);
        QCOMPARE(pinValue("AX1"), QString("1"));
        QCOMPARE(pinValue("AX2"), QString("0"));
        QCOMPARE(pinValue("AX3"), QString("0"));

        // Both AX1 and AX3 carry the deep alarm, so one raise flips both of them, each by its own
        // polarity.
        outputsOf(controller)->raiseAlertDeep();
        QCOMPARE(pinValue("AX1"), QString("0"));
        QCOMPARE(pinValue("AX3"), QString("1"));
        outputsOf(controller)->clearAlertDeep();
        QCOMPARE(pinValue("AX1"), QString("1"));

        // A new assignment re-drives the outputs at once.
        outputsOf(controller)->raiseAlertDeep();
        // The deep alarm is still raised here. A disabled output drives "0" whatever the function
        // state.
        aux()->setAuxOutput1(kOutDisabled);
        QCOMPARE(pinValue("AX1"), QString("0"));
    }

    void aChangeDrivesOnlyThePortsAssignedItsFunction()
    {
        AuxBoardPins pins;
        assign(kOutPingPlus, kOutPingMinus, kRelayDisabled, kInDisabled);
        JBAuxController controller(&pins);
        // The relay is set high by hand. It must still read "1" after the ping change, because a
        // disabled port is left undriven.
        pins.getGPIOpinByAuxName("AuxOutput3Relay")->setState(true);
        outputsOf(controller)->pingPulseStateChanged(true);
        QCOMPARE(pinValue("AX1"), QString("1"));
        QCOMPARE(pinValue("AX2"), QString("0"));
        QCOMPARE(pinValue("AX3"), QString("1"));

        aux()->setAuxOutput2(kOutDeepAlrBeepPlus);
        // Only AX2 now carries the beep. AX1 keeps the "1" that the earlier ping pulse gave it.
        outputsOf(controller)->deepAlertBeepChanged(true);
        QCOMPARE(pinValue("AX2"), QString("1"));
        QCOMPARE(pinValue("AX1"), QString("1"));
    }

    void inputEdgesBecomeFunctionEventsWithPolarity()
    {
        AuxBoardPins pins;
        assign(kOutDisabled, kOutDisabled, kRelayDisabled, kInMuteMinus);
        JBAuxController controller(&pins);
        QSignalSpy events(&controller, &JBAuxController::inputFunctionChanged);
        QSignalSpy mute(static_cast<ES_AuxInputFunctions*>(controller.InputFunctions()),
                        &ES_AuxInputFunctions::auxMuteSensorChanged);
        // With MuteMinus, a low level means active. The event carries the function name and true,
        // and the input functions pass it on as a mute sensor change.
        emit pins.signalAuxInterrupt("AX4", false);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0), QList<QVariant>({ "MuteIn", true }));
        QCOMPARE(mute.at(0).at(0).toBool(), true);

        // Once the input is disabled, an interrupt on AX4 gives no event, so the count stays at 1.
        aux()->setAuxInput4(kInDisabled);
        emit pins.signalAuxInterrupt("AX4", true);
        QCOMPARE(events.size(), 1);
    }

    void inputCommandsReachTheAlerts_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("level");
        QTest::addColumn<int>("shallow");
        QTest::addColumn<int>("deep");
        // The shallow-water alarm is category A, the deep-water warning category B.
        QTest::newRow("ack B and C, active high") << kInAckCatBPlus << true << int(AlertEnums::ActiveUnacknowledged)
                                                  << int(AlertEnums::ActiveAcknowledged);
        QTest::newRow("ack all, active low") << kInAckAllMinus << false << int(AlertEnums::ActiveAcknowledged)
                                             << int(AlertEnums::ActiveAcknowledged);
        QTest::newRow("silence") << kInSilencePlus << true << int(AlertEnums::ActiveSilenced)
                                 << int(AlertEnums::ActiveSilenced);
        // A Plus input at a low level is inactive, so neither alert changes from its raised state.
        QTest::newRow("silence input going inactive") << kInSilencePlus << false
                                                      << int(AlertEnums::ActiveUnacknowledged)
                                                      << int(AlertEnums::ActiveUnacknowledged);
    }

    void inputCommandsReachTheAlerts()
    {
        QFETCH(int, input);
        QFETCH(bool, level);
        QFETCH(int, shallow);
        QFETCH(int, deep);
        setup()->getAlertSetup()->setAlertDeepID(1);
        JunctionBoxSystemAlerts alerts(nullptr);
        alerts.setupSystemAlerts(0);
        AuxBoardPins pins;
        assign(kOutDisabled, kOutDisabled, kRelayDisabled, input);
        JBAuxController controller(&pins);
        // Runs after the controller is built, so the connections it makes can include the
        // controller's input functions.
        SignalExtender::getInstance()->updateConnections();
        AlertsController* list = alerts.systemAlerts()->alertsController();
        list->getAlertByName("AlarmShallow")->raiseAlert("Depth");
        list->getAlertByName("AlertDeep")->raiseAlert("Depth");

        emit pins.signalAuxInterrupt("AX4", level);
        QCOMPARE(int(list->getAlertByName("AlarmShallow")->basicAlert()->alertState()), shallow);
        QCOMPARE(int(list->getAlertByName("AlertDeep")->basicAlert()->alertState()), deep);
        // The action source is checked only in rows where the input changed the deep alert.
        if (deep != int(AlertEnums::ActiveUnacknowledged))
            QCOMPARE(list->getAlertByName("AlertDeep")->actionSource(), QString("AuxInput"));
    }

    void assigningAnInputReportsItsPresentState()
    {
        AuxBoardPins pins;
        JBAuxController controller(&pins);
        QSignalSpy current(&controller, &JBAuxController::auxInputFunctionChanged);
        // With the input already low, assigning a Minus function reports it active at once,
        // without any interrupt.
        setInputLevel(false);
        aux()->setAuxInput4(kInMuteMinus);
        QCOMPARE(current.last(), QList<QVariant>({ "MuteIn", true }));
        setInputLevel(true);
        // A high level on a Plus input is active too, so the report is again true.
        aux()->setAuxInput4(kInSynchPlus);
        QCOMPARE(current.last(), QList<QVariant>({ "SynchIn", true }));
    }

    void pinMaskIsPublishedAfterEveryUpdate()
    {
        AuxBoardPins pins;
        assign(kOutPingPlus, kOutDisabled, kRelayDisabled, kInDisabled);
        JBAuxController controller(&pins);
        setInputLevel(true);
        QSignalSpy mask(ESDataClass::instance()->getCommunicationInformation(),
                        &ESCommunicationInformation::AuxStatesChanged);
        outputsOf(controller)->pingPulseStateChanged(true);
        // Bit 0 is AX1, driven high by the Plus ping, and bit 3 is the AX4 input at its high
        // level: 0b0001 | 0b1000 = 0b1001.
        QCOMPARE(mask.last().at(0).toInt(), 0b1001);
        outputsOf(controller)->pingPulseStateChanged(true);
        emit pins.signalAuxInterrupt("AX4", true);
        // Three publishes come from the two ping updates and the interrupt, even though no bit
        // changed between them.
        QCOMPARE(mask.size(), 3);
        QCOMPARE(mask.last().at(0).toInt(), 0b1001);
    }

    void readyToPingWithSynchInSendsOneSynchEventAfterStartUp()
    {
        AuxBoardPins pins;
        assign(kOutReadyToPingPlus, kOutDisabled, kRelayDisabled, kInSynchPlus);
        JBAuxController controller(&pins);
        QSignalSpy events(&controller, &JBAuxController::inputFunctionChanged);
        // Only ReadyToPing together with SynchIn starts this timer. Restarting it at 1 ms keeps
        // the test short while the same timeout path still runs.
        QVERIFY(controller.startupTimer()->isActive());
        QCOMPARE(controller.startupTimer()->interval(), JBAuxController::kReadyToPingStartupMs);
        controller.startupTimer()->start(1);
        QVERIFY(events.wait(30000));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0), QList<QVariant>({ "SynchIn", true }));
    }

    void aBoardWithoutAuxPinsIsSkipped()
    {
        // A plain GpioContainer has no aux pins, so no startup timer runs and the mask stays 0
        // even with ports assigned.
        GpioContainer pins;
        assign(kOutPingPlus, kOutDisabled, kRelayDisabled, kInMuteMinus);
        JBAuxController controller(&pins);
        QVERIFY(!controller.startupTimer()->isActive());
        outputsOf(controller)->pingPulseStateChanged(true);
        QCOMPARE(ESDataClass::instance()->getCommunicationInformation()->getAuxStates(), 0);
    }
};

ES_TEST_JUNCTIONBOX(JbAuxControllerTest)
#include "jbauxcontrollertest.moc"
