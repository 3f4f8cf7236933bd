#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every debug message written while it exists (from any thread), so
// a test can check exactly which messages an operation wrote.
class MessageCapture
{
public:
    MessageCapture()
    {
        QMutexLocker locker(&lock());
        messages().clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }

    QStringList taken() const
    {
        QMutexLocker locker(&lock());
        return messages();
    }
    int count(const QString& message) const { return taken().count(message); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker locker(&lock());
        messages().append(message);
    }
    static QStringList& messages()
    {
        static QStringList all;
        return all;
    }
    static QMutex& lock()
    {
        static QMutex mutex;
        return mutex;
    }

    QtMessageHandler m_previous = nullptr;
};
