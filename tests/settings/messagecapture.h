#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Collects every debug message written while it exists (from any thread), so
// a test can check exactly which messages an operation wrote.
class MessageCapture
{
public:
    MessageCapture()
    {
        std::lock_guard<std::mutex> locker(lock());
        messages().clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }

    QStringList taken() const
    {
        std::lock_guard<std::mutex> locker(lock());
        return messages();
    }
    int count(const QString& message) const { return taken().count(message); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard<std::mutex> locker(lock());
        messages().append(message);
    }
    static QStringList& messages()
    {
        static QStringList all;
        return all;
    }
    static std::mutex& lock()
    {
        static std::mutex mutex;
        return mutex;
    }

    QtMessageHandler m_previous = nullptr;
};
