/*
 * Fills the input function table and turns input events into signals. Acknowledge and silence
 * requests go to the alert list through connections registered by name with the SignalExtender,
 * while synch and mute states go to the pinging functions. currentFunctionChanged tracks the
 * assigned function and feeds inputFunctionChanged.
 */
#include "es_auxinputfunctions.h"

#include "settings/signalextender.h"

namespace
{
const QString kObjectName = QStringLiteral("AuxInputFunctions");
const QString kAlertList = QStringLiteral("AlertsController");
} // namespace

ES_AuxInputFunctions::ES_AuxInputFunctions(QObject* parent)
    : AuxInputFunctions(parent)
{
    m_source = QStringLiteral("AuxInput");
    m_function_names = QStringList{ "AckCatBAlr", "AckAllAlr", "SilenceAlr", "SynchIn",
                                    "SynchInNoAlr", "MuteIn", "MuteNoAlr", "Disabled" };
    m_current_function = QStringLiteral("AckCatBAlr");

    SignalExtender* extender = SignalExtender::getInstance();
    extender->registerObject(kObjectName, this);
    // The leading 2 and 1 mark signal and slot signatures the way Qt's SIGNAL and SLOT macros do;
    // the receiver is given by name, not by pointer.
    extender->registerConnection(kObjectName, QStringLiteral("2auxAckAlertsCatB(QString)"), kAlertList,
                                 QStringLiteral("1ackCatB_and_CatC_Alerts(QString)"), Qt::AutoConnection);
    extender->registerConnection(kObjectName, QStringLiteral("2auxAckAlertsAll(QString)"), kAlertList,
                                 QStringLiteral("1ackAllAlerts(QString)"), Qt::AutoConnection);
    extender->registerConnection(kObjectName, QStringLiteral("2auxSilenceAlerts(QString)"), kAlertList,
                                 QStringLiteral("1silenceAllAlerts(QString)"), Qt::AutoConnection);
}

void ES_AuxInputFunctions::inputFunctionChanged(QString function_name, bool new_state)
{
    // Acknowledge and silence act on the active edge only; a false state does nothing for them.
    if (function_name == QLatin1String("AckCatBAlr")) {
        if (new_state)
            emit auxAckAlertsCatB(m_source);
    } else if (function_name == QLatin1String("AckAllAlr")) {
        if (new_state)
            emit auxAckAlertsAll(m_source);
    } else if (function_name == QLatin1String("SilenceAlr")) {
        if (new_state)
            emit auxSilenceAlerts(m_source);
    } else if (function_name == QLatin1String("SynchIn") || function_name == QLatin1String("SynchInNoAlr")) {
        emit auxSynchInChanged(new_state);
    } else if (function_name == QLatin1String("MuteIn")) {
        emit auxMuteSensorChanged(new_state);
    } else if (function_name == QLatin1String("MuteNoAlr")) {
        emit auxMuteSensorWithoutAlertChanged(new_state);
    }
}

// Switching from MuteIn to SynchIn first emits auxMuteSensorChanged(false), then
// auxSynchInChanged(state); "Disabled" and unknown names emit nothing.
void ES_AuxInputFunctions::currentFunctionChanged(QString const& new_fuction, bool state)
{
    if (new_fuction != m_current_function) {
        inputFunctionChanged(m_current_function, false);
        m_current_function = new_fuction;
    }
    inputFunctionChanged(new_fuction, state);
}
