#pragma once

#include <QObject>
#include <QStringList>

class AuxInputFunctions;
class AuxOutputFunctions;
class ESAUXSetup;
class GpioContainer;
class QTimer;

// Connects the logical auxiliary functions to the junction box's aux ports:
// drives each output pin from its assigned output function with the
// assignment's polarity, turns input pin changes into input function events,
// and publishes the levels of all aux pins as one bit mask.
class JBAuxController : public QObject
{
    Q_OBJECT
public:
    static const int kReadyToPingStartupMs = 10000;

    explicit JBAuxController(GpioContainer* gpioContainer, QObject* parent = nullptr);
    ~JBAuxController() override;

    AuxOutputFunctions* outputFunctions() const { return m_outputFunctions; }
    AuxInputFunctions* InputFunctions() const { return m_inputFunctions; }
    void setOutputFunctions(AuxOutputFunctions* functions);
    void setInputFunctions(AuxInputFunctions* functions);

    // The function assigned to a port, "No_f" for an unknown port.
    QString assignedFunction(const QString& port) const;
    void setReadyToPingOnStartup();
    // Runs when a ready-to-ping output and a synch input are assigned at start-up.
    QTimer* startupTimer() const { return m_startupTimer; }
    static void adjustInputFcnName_and_State(QString& name, bool& state);

signals:
    void inputFunctionChanged(QString function_name, bool new_state);
    void auxInputFunctionChanged(QString new_function_name, bool state);

public slots:
    void updateOutputs(QString function_name, bool output_state);
    void refreshAllOutputs(int unused_int);
    void refreshAll();
    void readAuxStates();
    void inputInterruptReceived(QString source, bool state);
    void refreshAllInputs();

private:
    // Drives the port's pin at the state, inverted for a "-" assignment;
    // a port without a pin is skipped.
    void drivePort(const QString& port, const QString& function, bool state);

    GpioContainer* m_gpioContainer;
    AuxOutputFunctions* m_outputFunctions = nullptr;
    AuxInputFunctions* m_inputFunctions = nullptr;
    ESAUXSetup* m_auxSetup;
    QStringList m_outputPorts{ "AuxOutput1", "AuxOutput2", "AuxOutput3Relay" };
    QStringList m_inputPorts{ "AuxInput4" };
    QTimer* m_startupTimer;
};
