/*
 * Turns ping requests into one pulse signal using a single-shot timer that makes both edges. A
 * request arms the timer for the lead time. Its timeout raises the pulse and rearms the timer for
 * the ping length plus the tail. The next timeout drops the pulse.
 */
#include "es_pingpulsegenerator.h"

#include <QTimer>

namespace
{
// Below this much time left in a pulse, a new request starts its own pulse.
const int kStretchMarginMs = 19;
} // namespace

ES_pingPulseGenerator::ES_pingPulseGenerator(QObject* parent)
    : QObject(parent)
    , m_pingTimer(new QTimer)
{
    m_pingTimer->setSingleShot(true);
    connect(m_pingTimer, &QTimer::timeout, this, &ES_pingPulseGenerator::pingTimerTimeout);
}

ES_pingPulseGenerator::~ES_pingPulseGenerator()
{
    delete m_pingTimer;
}

void ES_pingPulseGenerator::pingRequestSent(int pingLength)
{
    const int lengthMs = pingLength / 1000;
    if (!m_pulseOn) {
        m_pingLengthMs = lengthMs;
        m_pingTimer->start(m_leadTimeMs);
        return;
    }
    const int remaining = m_pingTimer->remainingTime();
    // With a 20 ms lead and tail, a 50000 µs ping wants 90 ms. If 100 ms are left the timer is
    // kept; if 60 ms are left it restarts at 90.
    if (remaining > m_leadTimeMs + kStretchMarginMs) {
        const int wanted = lengthMs + m_leadTimeMs + m_tailTimeMs;
        if (remaining >= wanted)
            return;
        m_pingLengthMs = lengthMs;
        m_pingTimer->start(wanted);
        return;
    }
    m_pingLengthMs = lengthMs;
    // The pulse is too close to its end to stretch, so a separate timeout is scheduled after the
    // lead time instead of restarting the shared timer.
    QTimer::singleShot(m_leadTimeMs, this, &ES_pingPulseGenerator::pingTimerTimeout);
}

void ES_pingPulseGenerator::pingTimerTimeout()
{
    if (m_pulseOn) {
        m_pulseOn = false;
        emit pingPulseStateChanged(false);
        return;
    }
    m_pulseOn = true;
    m_pingTimer->start(m_pingLengthMs + m_tailTimeMs);
    emit pingPulseStateChanged(true);
}
