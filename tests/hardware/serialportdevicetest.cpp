/*
 * Drives SerialPortDevice against pseudo-terminals whose slave attributes can be read back.
 * RecordingSerialSystemCalls is installed where a check needs the exact calls, a failing open or
 * an RS-485 capable driver. Settings are checked on an unopened port through its getters and
 * logged warnings, and on an open one through the terminal itself. Checks on flushing and RS-485
 * branch on junctionBox(), because the two boards expect different calls.
 */
#include "hardware/serialportdevice.h"
#include "mainthreadwatch.h"
#include "ptypair.h"
#include "recordingserialsystemcalls.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>

using HardwareTest::captureLog;

namespace {
bool junctionBox()
{
    // Asked at each use, so the expectations follow the board the software runs as.
    return SystemInformation::instance().isSoftwareJB();
}
} // namespace

// The serial port driver over pseudo-terminals: settings accepted, warned
// about or refused, what reaches the terminal, errors at opening, RS-485,
// reading when bytes arrive and a device that disappears.
class SerialPortDeviceTest : public QObject
{
    Q_OBJECT
private slots:
    void baudRates_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("warning");
        QTest::newRow("4800 accepted") << 4800 << 4800 << QString();
        QTest::newRow("115200 accepted") << 115200 << 115200 << QString();
        QTest::newRow("110 accepted") << 110 << 110 << QString();
        // Rates that are kept despite a Windows warning are stored unchanged.
        QTest::newRow("50 with a portability warning")
            << 50 << 50 << "SerialPortDevice Portability Warning: Windows does not support baudRate: 50";
        QTest::newRow("4000000 with a portability warning")
            << 4000000 << 4000000 << "SerialPortDevice Portability Warning: Windows does not support baudRate: 4000000";
        // A refused rate ends as 9600 on a fresh port, whatever was asked.
        QTest::newRow("14400 refused") << 14400 << 9600 << "SerialPortDevice does not support baudRate: 14400";
        QTest::newRow("0 refused") << 0 << 9600 << "SerialPortDevice does not support baudRate: 0";
    }

    void baudRates()
    {
        QFETCH(int, rate);
        QFETCH(int, stored);
        QFETCH(QString, warning);
        // Never opened, so no device is needed: only the setters, getters and log are used.
        SerialPortDevice port(QStringLiteral("ttyS9"));
        const QStringList log = captureLog([&] { port.setBaudRate(BaudRateType(rate)); });
        QCOMPARE(int(port.baudRate()), stored);
        QCOMPARE(log, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void frameSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("startDataBits");
        QTest::addColumn<int>("startStopBits");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<int>("stopBits");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QString>("warning");
        QTest::newRow("7 data bits") << "data" << 8 << 0 << 7 << 7 << 0 << 0 << QString();
        // A refused combination leaves both data bits and stop bits as they were.
        QTest::newRow("5 data bits with 2 stop bits refused")
            << "data" << 8 << 1 << 5 << 8 << 1 << 0 << "SerialPortDevice: 5 Data bits cannot be used with 2 stop bits.";
        QTest::newRow("9 data bits refused")
            << "data" << 8 << 0 << 9 << 8 << 0 << 0 << "SerialPortDevice does not support Data bits: 9";
        // Stop bits are given as 0 for one and 1 for two, as this row and the next show.
        QTest::newRow("2 stop bits") << "stop" << 8 << 0 << 1 << 8 << 1 << 0 << QString();
        QTest::newRow("2 stop bits with 5 data bits refused")
            << "stop" << 5 << 0 << 1 << 5 << 0 << 0 << "SerialPortDevice: 2 stop bits cannot be used with 5 data bits";
        QTest::newRow("stop bits 3 refused")
            << "stop" << 8 << 0 << 3 << 8 << 0 << 0 << "SerialPortDevice does not support stop bits: 3";
        QTest::newRow("even parity") << "parity" << 8 << 0 << 2 << 8 << 0 << 2 << QString();
        // Parity is stored even when it brings a warning, unlike refused data or stop bits.
        QTest::newRow("space parity with 8 data bits stored with a warning")
            << "parity" << 8 << 0 << 3 << 8 << 0 << 3 << "Space parity with 8 data bits is not supported by POSIX systems.";
        QTest::newRow("parity 7 stored with a warning")
            << "parity" << 8 << 0 << 7 << 8 << 0 << 7 << "SerialPortDevice does not support Parity: 7";
    }

    void frameSettings()
    {
        QFETCH(QString, setting);
        QFETCH(int, startDataBits);
        QFETCH(int, startStopBits);
        QFETCH(int, value);
        SerialPortDevice port(QStringLiteral("ttyS9"));
        port.setDataBits(DataBitsType(startDataBits));
        // Starting values are set outside captureLog, so only the change under check is logged.
        port.setStopBits(StopBitsType(startStopBits));
        const QStringList log = captureLog([&] {
            if (setting == "data")
                port.setDataBits(DataBitsType(value));
            else if (setting == "stop")
                port.setStopBits(StopBitsType(value));
            else
                port.setParity(ParityType(value));
        });
        QTEST(int(port.dataBits()), "dataBits");
        QTEST(int(port.stopBits()), "stopBits");
        QTEST(int(port.parity()), "parity");
        QFETCH(QString, warning);
        QCOMPARE(log, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void openingMakesTheLineRaw()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialPortDevice port(pty.portName());
        port.setBaudRate(BAUD4800);
        port.setTimeout(1000);
        QVERIFY(port.open(QIODevice::ReadWrite));
        const termios t = pty.slaveAttributes();
        QCOMPARE(cfgetospeed(&t), speed_t(B4800));
        QCOMPARE(cfgetispeed(&t), speed_t(B4800));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        // No parity, one stop bit and no hardware flow control, with the receiver on and modem
        // control lines ignored.
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
        // Raw mode: no line editing, echo or signal characters on input, no CR translation or
        // software flow control, and no output processing below.
        QCOMPARE(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
        QCOMPARE(t.c_iflag & (ICRNL | IXON | IXOFF), tcflag_t(0));
        QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
        QCOMPARE(int(t.c_cc[VMIN]), 0);
        // The 1000 ms timeout becomes VTIME 10, counted in tenths of a second. With VMIN 0, a read
        // returns after at most a second even with no bytes.
        QCOMPARE(int(t.c_cc[VTIME]), 10);
    }

    void settingsReachAnOpenPortAtOnceAndAClosedOneAtOpening()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        RecordingSerialSystemCalls calls;
        SerialPortDevice port(pty.portName());
        port.setBaudRate(BAUD115200);
        termios t = pty.slaveAttributes();
        // Setting the rate on the closed port leaves the terminal alone; the rate arrives only
        // with open.
        QVERIFY(cfgetospeed(&t) != B115200);
        QVERIFY(port.open(QIODevice::ReadWrite));
        t = pty.slaveAttributes();
        QCOMPARE(cfgetospeed(&t), speed_t(B115200));

        port.setBaudRate(BAUD38400);
        port.setDataBits(DATA_7);
        port.setParity(PAR_ODD);
        port.setStopBits(STOP_2);
        // Each setter on the open port reaches the terminal at once, without a reopen.
        t = pty.slaveAttributes();
        QCOMPARE(cfgetospeed(&t), speed_t(B38400));
        QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));
        // Data size and parity are read from what was requested, since the pty would report CS8
        // and no parity whatever it was told.
        QCOMPARE(calls.lastAttributes.c_cflag & (CSIZE | PARENB | PARODD), tcflag_t(CS7 | PARENB | PARODD));

        port.setParity(PAR_EVEN);
        QCOMPARE(calls.lastAttributes.c_cflag & (CSIZE | PARENB | PARODD), tcflag_t(CS7 | PARENB));
        // Space parity is sent as one more data bit, always 0.
        port.setParity(PAR_SPACE);
        // With DATA_7 this gives CS8 and PARENB cleared.
        QCOMPARE(calls.lastAttributes.c_cflag & (CSIZE | PARENB), tcflag_t(CS8));
        port.setFlowControl(FLOW_XONXOFF);
        QCOMPARE(calls.lastAttributes.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    }

    void anUnchangedSettingLeavesTheDeviceAlone()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        RecordingSerialSystemCalls calls;
        SerialPortDevice port(pty.portName());
        port.setBaudRate(BAUD4800);
        QVERIFY(port.open(QIODevice::ReadWrite));
        // Cleared after open, so only the calls made by the later setters remain.
        calls.calls.clear();
        port.setBaudRate(BAUD4800);
        port.setParity(PAR_NONE);
        // Setting a value already in place issues no tcsetattr at all.
        QCOMPARE(calls.calls, QStringList());
        port.setBaudRate(BAUD38400);
        // A real change gives exactly one tcsetattr, applied at once on the junction box and with
        // a flush on the display.
        QCOMPARE(calls.calls,
                 QStringList{junctionBox() ? QStringLiteral("tcsetattr NOW") : QStringLiteral("tcsetattr FLUSH")});
    }

    void readOnlyModeStillOpensTheDeviceForBoth()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        RecordingSerialSystemCalls calls;
        SerialPortDevice port(pty.portName());
        // Reading a port that was never opened returns an empty array.
        QCOMPARE(port.readAll(), QByteArray());
        QVERIFY(port.open(QIODevice::ReadOnly));
        // O_RDWR despite the ReadOnly request, and O_NOCTTY so the line cannot become the
        // process's controlling terminal.
        QCOMPARE(calls.lastOpenFlags & O_ACCMODE, O_RDWR);
        QVERIFY(calls.lastOpenFlags & O_NOCTTY);
        QVERIFY(!port.isWritable());
        // The write is refused with -1, and nothing reaches the terminal.
        captureLog([&] { QCOMPARE(port.write("$X\r\n"), qint64(-1)); });
        QCOMPARE(pty.readAvailable(), QByteArray());
    }

    void openingErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Each errno maps to an error code and text; EBADF, ENOTTY and any unlisted errno such as
        // EMFILE share code 1.
        QTest::newRow("EINTR") << EINTR << 3 << "Caught a non-blocked signal (POSIX)";
        QTest::newRow("EBADF") << EBADF << 1 << "Invalid file descriptor (port was not opened correctly)";
        QTest::newRow("ENOTTY") << ENOTTY << 1 << "Invalid file descriptor (port was not opened correctly)";
        QTest::newRow("ENOMEM") << ENOMEM << 2 << "Unable to allocate memory tables (POSIX)";
        QTest::newRow("EACCES") << EACCES << 16 << "Permission denied";
        QTest::newRow("EAGAIN") << EAGAIN << 17 << "Device is already locked";
        // The text names the path given to the port.
        QTest::newRow("ENOENT is a missing file") << ENOENT << 15 << "The /dev/ttyS9 file doesn't exists";
        QTest::newRow("ENXIO is no valid device") << ENXIO << 5 << "The file opened by the port is not a valid device";
        QTest::newRow("any other failure is no success")
            << EMFILE << 1 << "Invalid file descriptor (port was not opened correctly)";
    }

    void openingErrors()
    {
        QFETCH(int, error);
        RecordingSerialSystemCalls calls;
        calls.failOpenWith = error;
        SerialPortDevice port(QStringLiteral("/dev/ttyS9"));
        // Before any open, the error text reports no error.
        QCOMPARE(port.errorString(), QStringLiteral("No Error has occurred"));
        captureLog([&] { QVERIFY(!port.open(QIODevice::ReadWrite)); });
        QVERIFY(!port.isOpen());
        QTEST(port.lastError(), "code");
        QTEST(port.errorString(), "text");
    }

    void aMissingDeviceSaysSo()
    {
        // No pty is linked as ttyS1 here, so the open meets a missing file and logs the system's
        // message once.
        SerialPortDevice port(QStringLiteral("ttyS1"));
        const QStringList log = captureLog([&] { QVERIFY(!port.open(QIODevice::ReadWrite)); });
        QCOMPARE(port.lastError(), int(SerialPortDevice::FileNotFound));
        QCOMPARE(port.errorString(), QStringLiteral("The ttyS1 file doesn't exists"));
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains("No such file or directory"), qPrintable(log.first()));
    }

    void aPlainFileIsNoSerialLine()
    {
        // An empty regular file at the resolved device path can be opened as a file, but the port
        // refuses it as a serial line with InvalidDevice.
        QFile file(RootPath::resolve("/dev/ttyS4"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SerialPortDevice port(QStringLiteral("ttyS4"));
        captureLog([&] { QVERIFY(!port.open(QIODevice::ReadWrite)); });
        QCOMPARE(port.lastError(), int(SerialPortDevice::InvalidDevice));
    }

    void rs485OnAPseudoTerminal()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialPortDevice port(pty.portName());
        // The RS-485 ioctls fail on a pty, so outside the junction box each open logs both the
        // read and the write of the RS-485 settings.
        const QStringList log = captureLog([&] { QVERIFY(port.open(QIODevice::ReadWrite)); });
        // The junction box leaves the RS-485 mode of its lines alone.
        if (junctionBox())
            QCOMPARE(log, QStringList());
        else
            QCOMPARE(log, QStringList({"Error when reading serial_rs485!", "Error when writing serial_rs485!"}));
        // Turning RS-485 on for an open port tries the read and write again, so the display logs
        // two more errors.
        const QStringList later = captureLog([&] { port.setUseRs485(true); });
        QCOMPARE(later.size(), junctionBox() ? 0 : 2);
    }

    void rs485ModeOnABoardUart_data()
    {
        QTest::addColumn<bool>("use");
        QTest::newRow("on") << true;
        QTest::newRow("off drives RTS low") << false;
    }

    void rs485ModeOnABoardUart()
    {
        QFETCH(bool, use);
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        RecordingSerialSystemCalls calls;
        calls.rs485Driver = true;
        // The driver starts in the state opposite to the one asked for, with RTS_ON_SEND and a
        // delay of 3 that must survive the change.
        calls.driverRs485.flags = use ? SER_RS485_RTS_ON_SEND : SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        calls.driverRs485.delay_rts_before_send = 3;
        calls.modemLines = TIOCM_RTS | TIOCM_DTR;
        SerialPortDevice port(pty.portName());
        // Set before opening, so the mode is applied as part of open.
        port.setUseRs485(use);
        QVERIFY(port.open(QIODevice::ReadWrite));
        if (junctionBox()) {
            QCOMPARE(calls.count("TIOCSRS485"), 0);
            QCOMPARE(calls.count("TIOCMSET"), 0);
            return;
        }
        QCOMPARE(bool(calls.driverRs485.flags & SER_RS485_ENABLED), use);
        // What the driver had set stays as it was.
        QVERIFY(calls.driverRs485.flags & SER_RS485_RTS_ON_SEND);
        QCOMPARE(calls.driverRs485.delay_rts_before_send, 3u);
        // Turning RS-485 off also drops RTS while DTR stays set; turning it on leaves both lines
        // set.
        QCOMPARE(calls.modemLines, use ? TIOCM_RTS | TIOCM_DTR : TIOCM_DTR);
    }

    void closingRestoresTheLine()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        // Taken before opening, to compare with the line after close.
        const termios before = pty.slaveAttributes();
        RecordingSerialSystemCalls calls;
        SerialPortDevice port(pty.portName());
        QVERIFY(port.open(QIODevice::ReadWrite));
        QVERIFY(port.write("$GPDPT,1.0,0.0*00\r\n") > 0);
        // Only the calls made by close are checked.
        calls.calls.clear();
        port.close();
        // The junction box drops unsent output; the display waits for it.
        if (junctionBox()) {
            QCOMPARE(calls.count("tcflush IO"), 1);
            QCOMPARE(calls.count("tcdrain"), 0);
        } else {
            QCOMPARE(calls.count("tcdrain"), 1);
            QCOMPARE(calls.count("tcflush IO"), 0);
        }
        const termios after = pty.slaveAttributes();
        QCOMPARE(after.c_lflag, before.c_lflag);
        QCOMPARE(after.c_cflag, before.c_cflag);
        // After close, readAll returns nothing.
        QCOMPARE(port.readAll(), QByteArray());
    }

    void bytesAreReadWhenTheyArrive()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialPortDevice port(pty.portName());
        QVERIFY(port.open(QIODevice::ReadWrite));
        QSignalSpy readyRead(&port, &QIODevice::readyRead);
        pty.write("$GPDPT,1.0");
        // readyRead fires for the partial sentence already, while canReadLine waits for its line
        // end.
        QVERIFY(readyRead.wait(2000));
        QVERIFY(!port.canReadLine());
        pty.write(",0.0*00\r\n");
        QTRY_VERIFY(port.canReadLine());
        // The two chunks come back joined in arrival order.
        QCOMPARE(port.readAll(), QByteArray("$GPDPT,1.0,0.0*00\r\n"));
        QCOMPARE(port.bytesAvailable(), qint64(0));

        QCOMPARE(port.write("$SDDBT*00\r\n"), qint64(11));
        // Writes reach the master side: 11 bytes written, the same 11 read there.
        QCOMPARE(pty.readAtLeast(11), QByteArray("$SDDBT*00\r\n"));
    }

    // A line nobody reads (mirroring to a port with nothing attached) never
    // holds up the writer: what the line cannot take is dropped and counted.
    void aLineNobodyReadsNeverBlocksTheWriter()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialPortDevice port(pty.portName());
        QVERIFY(port.open(QIODevice::ReadWrite));
        std::atomic<qint64> rescued{0};
        // The lambda runs on another thread, hence the atomic counter, and reads from the master
        // side. The bytes it takes are counted in rescued, so the tally below can add them back.
        MainThreadWatch watch([&pty, &rescued] { rescued += pty.readAvailable().size(); });
        const QByteArray line = HardwareTest::sentence("SDDPT,12.3,0.5,100.0,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        qint64 offered = 0;
        qint64 taken = 0;
        // Until the terminal's queues are well past full; the event loop runs
        // between writes, so only a write that blocks silences the thread.
        for (int i = 0; i < 20000 && port.droppedBytes() < 100 * line.size() && !watch.stalled(); ++i) {
            taken += port.write(line);
            offered += line.size();
            if (i % 50 == 0)
                QCoreApplication::processEvents();
        }
        QVERIFY2(!watch.stalled(), "a write blocked the main thread");
        QVERIFY(port.droppedBytes() > 0);
        // Every byte offered is either accepted by write or counted as dropped.
        QCOMPARE(taken + port.droppedBytes(), offered);
        // All accepted bytes reach the master side, partly read by the watch and the rest read
        // here.
        QCOMPARE(qint64(pty.readAtLeast(int(taken - rescued)).size()) + rescued, taken);
        QCOMPARE(port.lastError(), int(SerialPortDevice::NoError));
    }

    void bytesLeftAfterAShortReadAreStillAnnounced()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        SerialPortDevice port(pty.portName());
        QVERIFY(port.open(QIODevice::ReadWrite));
        pty.write(QByteArray(100, 'x'));
        // Waits until all 100 bytes are buffered in the port before reading 10 of them.
        for (int i = 0; i < 200 && port.bytesAvailable() < 100; ++i)
            QThread::msleep(5);
        QCOMPARE(port.read(10), QByteArray(10, 'x'));
        // Nothing read ahead behind the reader's back: the rest is announced.
        QSignalSpy readyRead(&port, &QIODevice::readyRead);
        // The remaining 90 raise readyRead again, although no new bytes arrive.
        QVERIFY(readyRead.wait(2000));
        QCOMPARE(port.readAll(), QByteArray(90, 'x'));
    }

    void aPollingPortIsReadOnDemand()
    {
        PtyPair pty;
        QVERIFY(pty.linkOwnName());
        // In polling mode, data shows up through bytesAvailable and readAll, while readyRead stays
        // silent.
        SerialPortDevice port(pty.portName(), SerialPortDevice::Polling);
        QVERIFY(port.open(QIODevice::ReadWrite));
        QSignalSpy readyRead(&port, &QIODevice::readyRead);
        pty.write("$GPZDA*00\r\n");
        QTRY_COMPARE(port.bytesAvailable(), qint64(11));
        QCOMPARE(port.readAll(), QByteArray("$GPZDA*00\r\n"));
        QCOMPARE(readyRead.count(), 0);
    }

    void aVanishedDeviceIsClosedOnceAndCanBeOpenedAgain()
    {
        auto pty = std::make_unique<PtyPair>();
        QVERIFY(pty->linkAs("/dev/ttyS1"));
        SerialPortDevice port(QStringLiteral("ttyS1"));
        QVERIFY(port.open(QIODevice::ReadWrite));
        QSignalSpy closing(&port, &QIODevice::aboutToClose);
        const QStringList log = captureLog([&] {
            // Closing the master makes the slave side fail. The port then closes itself, emitting
            // aboutToClose and logging once; the extra 50 ms show that no second close or log
            // follows.
            pty->closeMaster();
            QTRY_VERIFY(!port.isOpen());
            QTest::qWait(50);
        });
        QCOMPARE(closing.count(), 1);
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains("ttyS1"), qPrintable(log.first()));
        // The self-close is recorded as IoError.
        QCOMPARE(port.lastError(), int(SerialPortDevice::IoError));

        // A new pty at the same path; the same port object opens again and reads as before.
        pty = std::make_unique<PtyPair>();
        QVERIFY(pty->linkAs("/dev/ttyS1"));
        QVERIFY(port.open(QIODevice::ReadWrite));
        QSignalSpy readyRead(&port, &QIODevice::readyRead);
        pty->write("$GPZDA*00\r\n");
        QTRY_VERIFY(port.canReadLine());
        QCOMPARE(port.readAll(), QByteArray("$GPZDA*00\r\n"));
    }
};

ES_TEST(SerialPortDeviceTest)

#include "serialportdevicetest.moc"
