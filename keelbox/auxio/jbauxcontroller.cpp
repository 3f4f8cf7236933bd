/*
 * Drives the AUX output pins and reports the AUX input pins through the auxiliary function tables.
 * Each port's assigned function name comes from the AUX setup's class info and property. An output
 * change from the table is written to every port assigned that function, each at its own polarity.
 * Pin interrupts become input function events, with a '-' assignment inverting the level. After
 * each refresh or event, the pin levels are packed into a bitmask and sent as AuxStates, and a
 * start-up timer can send one synch event when ready-to-ping is paired with a synch input.
 */
#include "jbauxcontroller.h"

#include "auxio/es_auxinputfunctions.h"
#include "auxio/es_auxoutputfunctions.h"
#include "hardware/gpio.h"
#include "hardware/gpiocontainer.h"
#include "settings/esauxsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/propertydefinition.h"

#include <QTimer>

namespace
{
// These are the same choice indexes as the AUX setup lists; 6 to 9 cover the four synch-in choices
// of input 4.
const int kReadyToPingPlus = 21;
const int kReadyToPingMinus = 22;
const int kFirstSynchInChoice = 6;
const int kLastSynchInChoice = 9;

// Any '-' in the name counts, for example "Ping-".
bool inverts(const QString& function)
{
    return function.contains(QLatin1Char('-'));
}

// Drops one trailing sign: "SynchIn+" gives "SynchIn", and "Disabled" is unchanged.
QString withoutTrailingSign(QString name)
{
    if (name.endsWith(QLatin1Char('+')) || name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return name;
}
} // namespace

JBAuxController::JBAuxController(GpioContainer* gpioContainer, QObject* parent)
    : QObject(parent)
    , m_gpioContainer(gpioContainer)
    , m_auxSetup(ESDataClass::instance()->getESSetup()->getAUXSetup())
    , m_startupTimer(new QTimer(this))
{
    m_startupTimer->setSingleShot(true);
    m_startupTimer->setInterval(kReadyToPingStartupMs);
    // One synchronisation event after start-up, whatever the input's level.
    connect(m_startupTimer, &QTimer::timeout, this, [this] {
        // Reads the first input port, so at least one input port is needed when the timer fires.
        emit inputFunctionChanged(withoutTrailingSign(assignedFunction(m_inputPorts.first())), true);
    });
    connect(m_auxSetup, &ESAUXSetup::AuxOutput1Changed, this, &JBAuxController::refreshAllOutputs);
    connect(m_auxSetup, &ESAUXSetup::AuxOutput2Changed, this, &JBAuxController::refreshAllOutputs);
    connect(m_auxSetup, &ESAUXSetup::AuxOutput3RelayChanged, this, &JBAuxController::refreshAllOutputs);
    connect(m_auxSetup, &ESAUXSetup::AuxInput4Changed, this, &JBAuxController::refreshAllInputs);
    connect(m_gpioContainer, &GpioContainer::signalAuxInterrupt, this, &JBAuxController::inputInterruptReceived);
    // Both tables are created without a parent; the destructor deletes them.
    setOutputFunctions(new ES_AuxOutputFunctions);
    setInputFunctions(new ES_AuxInputFunctions);
    setReadyToPingOnStartup();
}

JBAuxController::~JBAuxController()
{
    delete m_outputFunctions;
    delete m_inputFunctions;
}

void JBAuxController::setOutputFunctions(AuxOutputFunctions* functions)
{
    // The old table is only disconnected, not deleted.
    if (m_outputFunctions) {
        disconnect(m_outputFunctions, &AuxOutputFunctions::functionOutputChanged, this,
                   &JBAuxController::updateOutputs);
        disconnect(m_outputFunctions, &AuxOutputFunctions::refreshAll, this, &JBAuxController::refreshAll);
    }
    m_outputFunctions = functions;
    connect(m_outputFunctions, &AuxOutputFunctions::functionOutputChanged, this, &JBAuxController::updateOutputs);
    connect(m_outputFunctions, &AuxOutputFunctions::refreshAll, this, &JBAuxController::refreshAll);
    // The pins take the new table's states at once.
    refreshAllOutputs(0);
}

void JBAuxController::setInputFunctions(AuxInputFunctions* functions)
{
    if (m_inputFunctions) {
        disconnect(this, &JBAuxController::inputFunctionChanged, m_inputFunctions,
                   &AuxInputFunctions::inputFunctionChanged);
        disconnect(this, &JBAuxController::auxInputFunctionChanged, m_inputFunctions,
                   &AuxInputFunctions::currentFunctionChanged);
    }
    m_inputFunctions = functions;
    connect(this, &JBAuxController::inputFunctionChanged, m_inputFunctions, &AuxInputFunctions::inputFunctionChanged);
    connect(this, &JBAuxController::auxInputFunctionChanged, m_inputFunctions,
            &AuxInputFunctions::currentFunctionChanged);
}

QString JBAuxController::assignedFunction(const QString& port) const
{
    // Unknown ports and out-of-range indexes give "No_f", which matches no name in either function
    // table.
    if (!m_outputPorts.contains(port) && !m_inputPorts.contains(port))
        return QStringLiteral("No_f");
    const QMetaObject* meta = m_auxSetup->metaObject();
    const QString definition
        = QString::fromUtf8(meta->classInfo(meta->indexOfClassInfo(port.toLatin1().constData())).value());
    const QStringList choices
        = PropertyDefinition::listItems(PropertyDefinition::value(definition, QStringLiteral("enumList")));
    // The property holds the choice index; for example, 21 picks the 22nd name of the port's
    // enumList.
    const int index = m_auxSetup->property(port.toLatin1().constData()).toInt();
    return index >= 0 && index < choices.size() ? choices.at(index) : QStringLiteral("No_f");
}

void JBAuxController::drivePort(const QString& port, const QString& function, bool state)
{
    GPIO* pin = m_gpioContainer->getGPIOpinByAuxName(port);
    // A port with no pin is skipped; a '-' assignment drives the opposite level, so "Ping-" with
    // state true sets the pin false.
    if (pin)
        pin->setState(inverts(function) ? !state : state);
}

// The int is ignored so that the setup's changed signals can connect directly.
void JBAuxController::refreshAllOutputs(int)
{
    for (const QString& port : m_outputPorts) {
        const QString function = assignedFunction(port);
        drivePort(port, function, m_outputFunctions->getFunctionsState(function));
    }
    readAuxStates();
}

void JBAuxController::refreshAll()
{
    refreshAllOutputs(0);
}

void JBAuxController::updateOutputs(QString function_name, bool output_state)
{
    // Table names end in '+', so "Ping+" becomes "Ping" and matches ports assigned "Ping+" or
    // "Ping-", each at its own polarity.
    if (function_name.contains(QLatin1Char('+')))
        function_name.chop(1);
    for (const QString& port : m_outputPorts) {
        const QString function = assignedFunction(port);
        if (withoutTrailingSign(function) == function_name)
            drivePort(port, function, output_state);
    }
    readAuxStates();
}

void JBAuxController::refreshAllInputs()
{
    for (const QString& port : m_inputPorts) {
        QString function = assignedFunction(port);
        GPIO* pin = m_gpioContainer->getGPIOpinByAuxName(port);
        // A missing pin reads as low.
        bool level = pin && pin->getState();
        adjustInputFcnName_and_State(function, level);
        // Reports both the assignment and the level, so the input functions can release an old
        // assignment.
        emit auxInputFunctionChanged(function, level);
    }
    readAuxStates();
}

void JBAuxController::inputInterruptReceived(QString source, bool state)
{
    QString function = assignedFunction(m_gpioContainer->getGpioAuxName(source));
    // Unlike refreshAllInputs, a Disabled input sends nothing.
    if (function != QLatin1String("Disabled")) {
        adjustInputFcnName_and_State(function, state);
        emit inputFunctionChanged(function, state);
    }
    readAuxStates();
}

void JBAuxController::adjustInputFcnName_and_State(QString& name, bool& state)
{
    // For example, "MuteIn-" at level true becomes "MuteIn" with state false.
    if (name.endsWith(QLatin1Char('-'))) {
        state = !state;
        name.chop(1);
    } else if (name.endsWith(QLatin1Char('+'))) {
        name.chop(1);
    }
}

void JBAuxController::readAuxStates()
{
    int mask = 0;
    const QList<GPIO> pins = m_gpioContainer->getAuxPinList();
    for (int i = 0; i < pins.size(); ++i) {
        GPIO pin = pins.at(i);
        // Bit i follows the i-th AUX pin, so pins 0 and 2 high give 5.
        if (pin.getState())
            mask |= 1 << i;
    }
    ESCommunicationInformation* information = ESDataClass::instance()->getCommunicationInformation();
    // The write emits AuxStatesChanged, also when the mask did not change.
    information->setAuxStates(mask);
    information->serializeSinglePropertyWithoutAckRequest(QStringLiteral("AuxStates"));
}

void JBAuxController::setReadyToPingOnStartup()
{
    const bool readyToPingOut = m_auxSetup->getAuxOutput1() == kReadyToPingPlus
                                || m_auxSetup->getAuxOutput1() == kReadyToPingMinus
                                || m_auxSetup->getAuxOutput2() == kReadyToPingPlus
                                || m_auxSetup->getAuxOutput2() == kReadyToPingMinus;
    const int input = m_auxSetup->getAuxInput4();
    // Only ready-to-ping on output 1 or 2, together with a synch-in choice on input 4, arms the
    // timer.
    if (readyToPingOut && input >= kFirstSynchInChoice && input <= kLastSynchInChoice)
        m_startupTimer->start();
}
