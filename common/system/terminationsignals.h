#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a clean end of the event loop, so that a
// program stopped from a terminal or by its supervisor closes its files and
// sockets as on a normal exit.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; the object must outlive the event loop.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    static void handle(int signal_number);
    void quitRequested();

    QSocketNotifier* m_notifier = nullptr;
};
