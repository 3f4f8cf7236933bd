/*
 * Looks up output function states by name and provides a default pulse slot.
 */
#include "auxoutputfunctions.h"

AuxOutputFunctions::AuxOutputFunctions(QObject* parent)
    : QObject(parent)
{
}

bool AuxOutputFunctions::getFunctionsState(QString name)
{
    // Every '-' becomes '+', so "Ping-" reads the "Ping+" entry.
    name.replace(QLatin1Char('-'), QLatin1Char('+'));
    const int index = m_function_names.indexOf(name);
    return index >= 0 && index < m_function_states.size() && m_function_states.at(index);
}

void AuxOutputFunctions::pingPulseStateChanged(bool)
{
}
