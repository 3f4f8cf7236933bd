/*
 * A pseudo-terminal pair stands in for a serial line in tests, plus a few test helpers. The
 * constructor opens the pair and makes the master non-blocking. linkAs places links to the slave
 * under the root prefix, and the destructor removes them before closing both descriptors. write,
 * readAvailable and readAtLeast talk to the master and poll through the event loop while the pty
 * is full or empty. captureLog points a mutex-guarded global list at its own result while a
 * message handler feeds it. waitUntil polls a condition inside a local event loop, and sentence
 * frames text with an XOR checksum.
 */
#include "ptypair.h"

#include "system/rootpath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <mutex>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[128] = {};
    // On failure both descriptors become -1, so isValid() is false, the destructor closes nothing
    // and m_slavePath stays empty.
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // The master is then made non-blocking, so that a read on an empty line returns -1 with EAGAIN
    // instead of waiting and readAvailable can stop.
    m_slavePath = QString::fromLocal8Bit(name);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    for (const QString& link : qAsConst(m_links))
        QFile::remove(link);
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPair::linkAs(const QString& boardPath)
{
    // Any old file at the link path is removed first, because QFile::link does not replace an
    // existing file.
    const QString link = RootPath::resolve(boardPath);
    QDir().mkpath(QFileInfo(link).absolutePath());
    QFile::remove(link);
    // The link is recorded before it is made, so the destructor removes it even when linking fails
    // halfway.
    m_links << link;
    return QFile::link(m_slavePath, link);
}

void PtyPair::write(const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // A short write advances done. EAGAIN or EINTR (the pty buffer is full until the port
        // reads) waits 1 ms in the event loop and retries. Any other error leaves the rest unsent.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else
            QTest::qWait(1);
    }
}

QByteArray PtyPair::readAvailable()
{
    QByteArray all;
    char buffer[4096];
    for (;;) {
        // The loop ends on 0 or on -1, so an empty line and a read error both just end the result.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return all;
        all.append(buffer, int(n));
    }
}

QByteArray PtyPair::readAtLeast(int size, int timeoutMs)
{
    QByteArray all = readAvailable();
    // The result may hold more than size bytes, or fewer once timeoutMs passes; the master is
    // polled every 5 ms.
    QDeadlineTimer deadline(timeoutMs);
    while (all.size() < size && !deadline.hasExpired()) {
        QTest::qWait(5);
        all += readAvailable();
    }
    return all;
}

termios PtyPair::slaveAttributes() const
{
    // The structure starts zeroed, so all flags read as zero when tcgetattr fails.
    termios attributes{};
    ::tcgetattr(m_slave, &attributes);
    return attributes;
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Setting the descriptor to -1 keeps the destructor from closing it a second time.
    m_master = -1;
}

namespace HardwareTest {

namespace {
QStringList* g_captured = nullptr;
std::mutex g_capture_lock;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // Other threads (the watchdog's, a logger's) may log while a capture runs.
    std::lock_guard<std::mutex> lock(g_capture_lock);
    if (g_captured)
        g_captured->append(message);
}
} // namespace

QStringList captureLog(const std::function<void()>& fn)
{
    QStringList captured;
    {
        std::lock_guard<std::mutex> lock(g_capture_lock);
        // The target is set under the lock before the handler is installed and cleared under it
        // after restoring, so a message from another thread never appends to a list that has gone.
        g_captured = &captured;
    }
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    fn();
    qInstallMessageHandler(previous);
    std::lock_guard<std::mutex> lock(g_capture_lock);
    g_captured = nullptr;
    return captured;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    // A 1 ms timer checks the condition and quits on success, and the single shot quits at
    // timeoutMs. The condition is checked once more at the end, so the answer reflects the moment
    // the loop ended.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

QByteArray sentence(const QByteArray& covered)
{
    // Every byte is XORed: for "AB", 0x41 ^ 0x42 = 0x03, padded to "03", giving "$AB*03\r\n".
    int sum = 0;
    for (const char c : covered)
        sum ^= static_cast<unsigned char>(c);
    return '$' + covered + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

} // namespace HardwareTest
