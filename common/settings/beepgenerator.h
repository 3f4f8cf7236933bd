#pragma once

#include <QList>
#include <QObject>

#include <mutex>

class QTimer;

// Plays a beep pattern: segment durations in ms, sounding, silent, sounding and
// so on, once or repeated. It reports every change of the wanted sound state
// through beepStateChanged(); whoever drives the buzzer listens to it.
//
// The generator lives in a thread of its own and is controlled from other
// threads, so the pattern state is guarded by one lock and every change is
// reported while it is held: a stop can never be overtaken by a segment step
// that began before it. stopBeepFuction() ends a pattern at once and for good
// from any thread; a timer step still queued from before the stop is ignored.
class BeepGenerator : public QObject
{
    Q_OBJECT
public:
    explicit BeepGenerator(QObject* parent = nullptr);

    void setBeepSegments(const QList<int>& segments);
    QList<int> getBeepSegments() const;
    void setBeepToRepeated(bool repeated);
    bool beepIsRepeated() const;
    bool beepFunctionActive() const;

signals:
    void beepStateChanged(bool new_state);
    void beepSegmentChanged(QList<int> beep_segment);
    void start_timer(int time);
    void stop_timer();
    void timeOut_timer();

public slots:
    // true starts the pattern from its first segment unless it already plays
    // unchanged; false only marks the pattern as no longer wanted.
    void startBeepFuction(bool starting_state);
    // Stops the timer and switches the sound off, whatever the pattern is doing.
    void stopBeepFuction();

private slots:
    void beepTimerTimeout();
    void slot_timer_start(int time);
    void slot_stop_timer();

private:
    QTimer* m_beepTimer = nullptr;
    bool m_beepState = false;
    bool m_active = false;
    int m_segmentIndex = 0;
    QList<int> m_beepSegments;
    bool m_segmentsChanged = false;
    bool m_repeated = false;

    // Recursive: a receiver connected directly may call back into the generator.
    // A standard mutex, so that thread checkers see the ordering it gives.
    mutable std::recursive_mutex m_lock;
    // Changes with every start and stop; a timer started for an earlier play is stale.
    quint64 m_playId = 0;
    quint64 m_timerPlayId = 0;
    // A segment of the current play is being timed.
    bool m_segmentRunning = false;
};
