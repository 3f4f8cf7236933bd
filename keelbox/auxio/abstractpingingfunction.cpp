/*
 * Sets up a pinging function's single-shot pulse timer, which reports the inactive state, and its
 * selection flag.
 */
#include "abstractpingingfunction.h"

#include <QTimer>

AbstractPingingFunction::AbstractPingingFunction(ESTestScreenSetup* testScreenSetup, QObject* parent)
    : QObject(parent)
    , m_pulseTimer(new QTimer(this))
    , m_testScreenSetup(testScreenSetup)
{
    m_pulseTimer->setSingleShot(true);
    m_pulseTimer->setInterval(kPulseMs);
    connect(m_pulseTimer, &QTimer::timeout, this, &AbstractPingingFunction::setStateInactive);
}

void AbstractPingingFunction::setSelected(bool selected)
{
    m_selected = selected;
}

void AbstractPingingFunction::setStateInactive()
{
    setState(false);
}

void AbstractPingingFunction::startPulse()
{
    // Restarting a running single-shot timer pushes the inactive report a full pulse later.
    m_pulseTimer->start();
}
