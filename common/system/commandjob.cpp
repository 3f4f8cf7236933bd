#include "commandjob.h"

CommandJob::CommandJob(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<CommandRunner::Result>();
}

void CommandJob::finish(const CommandRunner::Result& result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_result = result;
    // Reported from the event loop, so that a job that ends while it is being
    // started still reaches whoever connects to it right after.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit finished(m_result);
            deleteLater();
        },
        Qt::QueuedConnection);
}
