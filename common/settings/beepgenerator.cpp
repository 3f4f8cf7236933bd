/*
 * Times the beep pattern with one single-shot timer owned by the generator. The timer is started
 * and stopped only through the start_timer and stop_timer signals, which are connected to the
 * generator itself, so it is handled on the generator's thread even when control calls come from
 * other threads. Each start and stop bumps m_playId, and a timeout counts only when its timer was
 * started for the current play. Each timeout flips the sound state and times the next segment.
 */
#include "beepgenerator.h"

#include <QTimer>

BeepGenerator::BeepGenerator(QObject* parent)
    : QObject(parent)
{
    // Parented to the generator, so it lives on the generator's thread and is deleted with it.
    m_beepTimer = new QTimer(this);
    m_beepTimer->setSingleShot(true);
    connect(this, &BeepGenerator::start_timer, this, &BeepGenerator::slot_timer_start);
    connect(this, &BeepGenerator::stop_timer, this, &BeepGenerator::slot_stop_timer);
    connect(m_beepTimer, &QTimer::timeout, this, &BeepGenerator::beepTimerTimeout);
}

void BeepGenerator::setBeepSegments(const QList<int>& segments)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // An equal list does not mark a change, so a running pattern is not restarted. The new signal
    // is still emitted either way.
    if (segments != m_beepSegments) {
        m_beepSegments = segments;
        m_segmentsChanged = true;
    }
    emit beepSegmentChanged(m_beepSegments);
}

QList<int> BeepGenerator::getBeepSegments() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_beepSegments;
}

void BeepGenerator::setBeepToRepeated(bool repeated)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_repeated = repeated;
}

bool BeepGenerator::beepIsRepeated() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_repeated;
}

bool BeepGenerator::beepFunctionActive() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_active;
}

void BeepGenerator::startBeepFuction(bool starting_state)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (!starting_state) {
        m_active = false;
        return;
    }
    // A pattern that is already playing and unchanged keeps its place. A changed pattern starts
    // again from its first segment.
    if (m_active && !m_segmentsChanged)
        return;
    // A pattern without segments has nothing to play.
    if (m_beepSegments.isEmpty())
        return;
    ++m_playId;
    m_segmentIndex = 0;
    m_active = true;
    m_segmentsChanged = false;
    m_beepState = true;
    m_segmentRunning = true;
    emit start_timer(m_beepSegments.first());
    emit beepStateChanged(true);
}

void BeepGenerator::stopBeepFuction()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (!m_segmentRunning && !m_beepState)
        return;
    ++m_playId;
    m_active = false;
    m_segmentIndex = 0;
    m_segmentRunning = false;
    emit stop_timer();
    m_beepState = false;
    emit beepStateChanged(false);
}

void BeepGenerator::beepTimerTimeout()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // A timeout from a timer started before the latest start or stop carries an older play id and
    // is dropped.
    if (!m_segmentRunning || m_timerPlayId != m_playId)
        return;
    m_beepState = !m_beepState;
    emit beepStateChanged(m_beepState);

    // With segments {100,200,100}: the sound is on for 100 ms, then off for 200 ms, then on for
    // 100 ms, then off. Once the index reaches 3 it wraps to 0, and the pattern either ends or
    // starts over.
    ++m_segmentIndex;
    if (m_segmentIndex >= m_beepSegments.size()) {
        m_segmentIndex = 0;
        m_active = false;
        if (!m_repeated || m_beepSegments.isEmpty()) {
            m_segmentRunning = false;
            return;
        }
    }
    emit start_timer(m_beepSegments.at(m_segmentIndex));
    m_active = true;
}

void BeepGenerator::slot_timer_start(int time)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // Ties the running timer to the play that started it.
    m_timerPlayId = m_playId;
    m_beepTimer->start(time);
}

void BeepGenerator::slot_stop_timer()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // Zero never matches a play id once any start or stop has incremented it.
    m_timerPlayId = 0;
    m_beepTimer->stop();
}
