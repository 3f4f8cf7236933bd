#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <termios.h>

// A pseudo-terminal pair standing in for a serial line: the port under test
// opens the slave (through a link under the root prefix), the test speaks on
// the master.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isValid() const { return m_master >= 0; }
    // "/dev/pts/N", the real slave device.
    QString slavePath() const { return m_slavePath; }
    // "pts/N", the name a port is given to reach this slave.
    QString portName() const { return m_slavePath.mid(5); }
    // Makes the board device path (e.g. "/dev/ttyS3", "/dev/pts/4") under
    // the root prefix lead to the slave, until the pair is destroyed.
    bool linkAs(const QString& boardPath);
    // Links "/dev/pts/N" under the root prefix, so that portName() opens.
    bool linkOwnName() { return linkAs(m_slavePath); }

    int masterFd() const { return m_master; }
    void write(const QByteArray& bytes);
    // What the port has written so far, without waiting.
    QByteArray readAvailable();
    // Waits (running the event loop) until at least `size` bytes came.
    QByteArray readAtLeast(int size, int timeoutMs = 2000);
    // The slave's terminal settings as the port left them.
    termios slaveAttributes() const;
    // Hangs up the line, as a device that disappears.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QStringList m_links;
};

namespace HardwareTest {

// The debug, warning and critical lines written while fn runs.
QStringList captureLog(const std::function<void()>& fn);

// Runs the event loop (without the pauses of QTest::qWait, so that a peer
// played on this thread answers at once) until the condition holds or the
// time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
inline void runFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

// "$" + covered + "*" + checksum + CR LF.
QByteArray sentence(const QByteArray& covered);

} // namespace HardwareTest
