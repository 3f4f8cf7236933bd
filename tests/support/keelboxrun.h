#pragma once

#include "privatenetwork.h"
#include "system/endofprogram.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <functional>
#include <memory>

// The junction-box program with the transceiver board emulated on a
// pseudo-terminal, in this test program's private network. The ship's
// network is a pair of virtual devices: the program sits on "eth1", the
// test listens and talks on "eth1peer". Commands that would change the
// machine are only logged (the program's dry-run runner).
namespace KeelboxRun {

const QHostAddress kShipGroup(QStringLiteral("239.192.0.4"));
const quint16 kShipPort = 60004;
const QHostAddress kBinaryGroup(QStringLiteral("239.192.0.24"));
const quint16 kBinaryPort = 60024;

// The namespace with the ship's devices; the reason when it cannot be made.
inline QString prepareNetwork()
{
    return EsTest::addShipInterfacePair();
}

// A listener on one multicast group, joined on one device.
class GroupListener
{
public:
    GroupListener(const QHostAddress& group, quint16 port, const QString& device)
    {
        m_socket.bind(QHostAddress(QHostAddress::AnyIPv4), port,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        m_socket.joinMulticastGroup(group, QNetworkInterface::interfaceFromName(device));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams())
                m_datagrams << m_socket.receiveDatagram().data();
        });
    }
    QList<QByteArray> take()
    {
        QList<QByteArray> taken;
        taken.swap(m_datagrams);
        return taken;
    }

private:
    QUdpSocket m_socket;
    QList<QByteArray> m_datagrams;
};

// The NMEA sentences of received datagrams, without their TAG blocks.
inline QStringList sentencesOf(const QList<QByteArray>& datagrams)
{
    static const QRegularExpression sentence(QStringLiteral("[$!][A-Z0-9]{3,}[^\\r\\n\\\\]*"));
    QStringList sentences;
    for (const QByteArray& datagram : datagrams) {
        // The datagram's header holds a zero byte: the whole length is taken.
        auto matches = sentence.globalMatch(QString::fromLatin1(datagram.constData(), datagram.size()));
        while (matches.hasNext())
            sentences << matches.next().captured(0);
    }
    return sentences;
}

// The depth in metres of the last DPT sentence; negative when none.
inline double lastDptDepth(const QStringList& sentences)
{
    for (int i = sentences.size() - 1; i >= 0; --i) {
        if (sentences.at(i).mid(3, 3) == QLatin1String("DPT")) {
            bool ok = false;
            const double depth = sentences.at(i).section(QLatin1Char(','), 1, 1).toDouble(&ok);
            if (ok)
                return depth;
        }
    }
    return -1.0;
}

// Waits until a program started by the test says it has started, or ends.
// A start-up is work for the processor, which a loaded machine shares out:
// in the sanitizer build the road peer's takes 1.4-1.7 s of CPU and came
// after 5-7 s at a load of 22 on 8 cores, the junction box's 3.5-4.3 s and
// 12-21 s; at the loads of clean-clone runs beside builds (up to 42) they
// passed fixed bounds of 10 s and 30 s. So a start is waited for as long as
// the program runs; the guard only ends one that hangs.
inline bool waitForStartUp(const QProcess& program, const std::function<bool()>& started)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 180000) {
        if (started())
            return true;
        if (program.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(20);
    }
    return false;
}

// The programs of this build; the environment may name others (the
// benchmark compares two builds of the junction box).
inline QString keelboxProgram()
{
    return qEnvironmentVariable("ES_KEELBOX_PROGRAM", QStringLiteral(ES_KEELBOX_PROGRAM));
}

// The emulated board; another build of it gives an earlier echo model.
inline QString emulatorProgram()
{
    return qEnvironmentVariable("ES_EMULATOR_PROGRAM", QStringLiteral(ES_TRANSCEIVER_EMULATOR_PROGRAM));
}

class Programs
{
public:
    // The emulated board under the root (a folder of this test's root when
    // none is named) and, unless the program under test starts it itself,
    // the junction box. The board's sea options are added to its own.
    explicit Programs(double depth, const QString& root = QString(), bool startJunctionBox = true,
                      const QStringList& seaOptions = QStringList())
        : m_root(root.isEmpty() ? qEnvironmentVariable("ES_ROOT") + QStringLiteral("/keelbox-run") : root)
    {
        QDir().mkpath(m_root + QStringLiteral("/dev"));
        startEmulator(depth, seaOptions);
        if (startJunctionBox)
            startKeelbox();
    }
    ~Programs()
    {
        stopKeelbox();
        // The whole log of the run, for a failure's post-mortem.
        QFile saved(m_root + QStringLiteral("/keelbox.log"));
        if (saved.open(QIODevice::WriteOnly))
            saved.write(m_log);
        m_emulator.kill();
        m_emulator.waitForFinished(5000);
    }

    void startKeelbox()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ES_ROOT"), m_root);
        environment.insert(QStringLiteral("ES_DRY_RUN_COMMANDS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_keelbox.setProcessEnvironment(environment);
        m_keelbox.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_keelbox, &QProcess::readyRead, [this] { m_log += m_keelbox.readAll(); });
        const int from = m_log.size();
        m_keelbox.start(keelboxProgram(), QStringList());
        m_keelbox.waitForStarted(10000);
        // Its main thread under the watchdog: the last step of its start-up.
        // What the tests time runs from here: the first depth then came
        // after 9.0-9.5 s at a load of 22 (the board's pings and the echoes
        // a track needs: timers, with 0.5-0.7 s of CPU).
        waitForStartUp(m_keelbox, [this, from] {
            return m_log.indexOf("Watchdog register thread: Main thread", from) >= 0;
        });
    }
    // A clean stop, as on a terminal's interrupt; true when it ended cleanly.
    // Otherwise it says why (too slow, or how it ended) with the log's tail.
    // Its end is waited for as long as the display's launcher waits: an end
    // takes 1-2 s here (0.9-1.8 s with two cores shared by two such tests),
    // but its last writes are flushed to the disk, and a disk slowed by
    // other programs may hold them as long as the end's own watchdog allows;
    // a hung end is ended by that watchdog, with exit code 1.
    bool stopKeelbox()
    {
        if (m_keelbox.state() == QProcess::NotRunning)
            return true;
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(m_keelbox.processId()), SIGTERM);
        QString problem;
        if (!m_keelbox.waitForFinished(EndOfProgram::kJunctionBoxStopWaitMs)) {
            problem = QStringLiteral("did not end within %1 ms").arg(clock.elapsed());
            m_keelbox.kill();
            m_keelbox.waitForFinished(5000);
        } else if (m_keelbox.exitStatus() != QProcess::NormalExit) {
            problem = QStringLiteral("crashed after %1 ms").arg(clock.elapsed());
        } else if (m_keelbox.exitCode() != 0) {
            problem = QStringLiteral("exit code %1 after %2 ms").arg(m_keelbox.exitCode()).arg(clock.elapsed());
        }
        if (problem.isEmpty())
            return true;
        m_log += m_keelbox.readAll();
        qWarning().noquote() << "The junction box's stop failed:" << problem << "\n"
                             << QString::fromLocal8Bit(m_log.right(4000));
        return false;
    }
    void killKeelbox()
    {
        ::kill(static_cast<pid_t>(m_keelbox.processId()), SIGKILL);
        m_keelbox.waitForFinished(5000);
    }
    bool running() const { return m_keelbox.state() == QProcess::Running; }

    // The board stops dead (as a hung processor) or goes on.
    void pauseEmulator(bool paused)
    {
        ::kill(static_cast<pid_t>(m_emulator.processId()), paused ? SIGSTOP : SIGCONT);
    }
    // The board dies; started again, it comes on a new device under the same
    // link, as after a restart or a replaced cable. Its link goes first: a
    // link left to a freed pseudo-terminal would lead the junction box to the
    // next one the system hands out, another test's board.
    void killEmulator()
    {
        QFile::remove(m_root + QStringLiteral("/dev/ttyS2"));
        m_emulator.kill();
        m_emulator.waitForFinished(5000);
    }
    void startEmulator(double depth, const QStringList& seaOptions = {})
    {
        m_emulator.start(emulatorProgram(),
                         QStringList{QStringLiteral("--link"), m_root + QStringLiteral("/dev/ttyS2"),
                                     QStringLiteral("--depth"), QString::number(depth), QStringLiteral("--delay"),
                                     QStringLiteral("5")}
                             + seaOptions);
        m_emulator.waitForReadyRead(10000);
        m_emulator.readLine();
    }
    void moveBottom(double metres) { script("depth " + QByteArray::number(metres)); }
    // One line of the board's sea-floor script ("depth M", "speed V", "echo off").
    void script(const QByteArray& line) { m_emulator.write(line + '\n'); }
    // The parameter sentences the board took since the last call.
    QStringList takeParameterSentences()
    {
        QStringList taken;
        while (m_emulator.canReadLine()) {
            const QString line = QString::fromLatin1(m_emulator.readLine()).trimmed();
            if (line.startsWith(QLatin1String("PARAMETERS ")))
                taken << line.mid(11);
        }
        return taken;
    }
    QString root() const { return m_root; }
    QByteArray log() const { return m_log; }

private:
    QString m_root;
    QProcess m_emulator;
    QProcess m_keelbox;
    QByteArray m_log;
};

// Waits until a DPT without a depth comes on the ship's group.
inline bool waitForNoDepth(GroupListener& ship, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(200);
        for (const QString& sentence : sentencesOf(ship.take())) {
            if (sentence.mid(3, 3) == QLatin1String("DPT") && sentence.section(QLatin1Char(','), 1, 1).isEmpty())
                return true;
        }
    }
    return false;
}

// Waits until the DPT depth received on the ship's group is within the
// tolerance of the expected depth; the last depth seen otherwise.
inline double waitForDepth(GroupListener& ship, double expected, double tolerance, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    double last = -1.0;
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(200);
        const double depth = lastDptDepth(sentencesOf(ship.take()));
        if (depth >= 0.0)
            last = depth;
        if (last >= 0.0 && qAbs(last - expected) <= tolerance)
            return last;
    }
    return last;
}

} // namespace KeelboxRun
