#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QThread;
class QTimer;
class WatchdogTimer;

// Supervises long-lived threads. Each watched thread runs a kick timer that
// reports it alive; once a second the watchdog adds up how long each thread has
// been silent. A thread silent past its limit is appended to the report file
// and the program ends with exit code 1. All state is used only in the
// watchdog's own thread (registrations and kicks arrive queued), so no lock.
class Watchdog : public QObject
{
    Q_OBJECT
public:
    // How the program ends; tests install a hook that records the exit code.
    using ExitHook = std::function<void(int exitCode)>;

    explicit Watchdog(QObject* parent = nullptr);
    ~Watchdog() override;

    void setSoftwareVersion(const QString& version);

    // Ends the program with the exit code (through the hook when one is set).
    static void exitProgram(int exitCode);
    // An empty hook restores the real exit.
    static void setExitHook(ExitHook hook);

public slots:
    void registerThread(QThread* thread, uint kick_interval_msecs, uint timeout_interval_msecs,
                        QString thread_name);
    void unregisterThread(QThread* thread);

private slots:
    void checkThreads(int msesc_count);
    void checkThreads();
    void kickFromThread(QThread* thread);

private:
    static void dropKickTimer(WatchdogTimer* timer);
    void saveInfoToFile(QThread* thread);
    void killApp();
    QString reportFilePath() const;

    QTimer* m_checkTimer = nullptr;
    QMap<QThread*, unsigned int> m_counters;
    QMap<QThread*, unsigned int> m_limits;
    QMap<QThread*, QString> m_names;
    QMap<QThread*, WatchdogTimer*> m_kickTimers;
    QString m_softwareVersion;
    QString m_reportFolder;
    QString m_reportFileName;
};
