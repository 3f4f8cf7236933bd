#pragma once

#include "commandrunner.h"

#include <QMetaType>
#include <QObject>

// One command started by CommandRunner::start(): reports its end once with
// finished() and then deletes itself on the event loop. The end is the
// program's exit, a failed start or the time limit (the program is killed).
class CommandJob : public QObject
{
    Q_OBJECT
public:
    explicit CommandJob(QObject* parent = nullptr);

    bool isFinished() const { return m_finished; }
    CommandRunner::Result result() const { return m_result; }

    // Ends the job: the first call reports the result on the next event-loop
    // pass, later calls do nothing.
    void finish(const CommandRunner::Result& result);

signals:
    void finished(const CommandRunner::Result& result);

private:
    bool m_finished = false;
    CommandRunner::Result m_result;
};

Q_DECLARE_METATYPE(CommandRunner::Result)
