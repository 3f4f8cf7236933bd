#pragma once

#include "hardware/serialportsystemcalls.h"

#include <QStringList>

#include <linux/serial.h>
#include <termios.h>

// The real serial calls, recorded by name; opening, RS-485 and modem-line
// calls can be made to fail or succeed as a given device would. Installed for
// the life of the object.
class RecordingSerialSystemCalls : public SerialPortSystemCalls
{
public:
    RecordingSerialSystemCalls();
    ~RecordingSerialSystemCalls() override;

    int openDevice(const char* path, int flags) override;
    int setAttributes(int fd, int when, const termios* attributes) override;
    int drainOutput(int fd) override;
    int flushQueues(int fd, int queues) override;
    int getModemLines(int fd, int* lines) override;
    int setModemLines(int fd, const int* lines) override;
    int readRs485(int fd, serial_rs485* config) override;
    int writeRs485(int fd, const serial_rs485* config) override;

    // Calls in order: "open", "tcsetattr NOW|FLUSH", "tcdrain", "tcflush IO",
    // "TIOCMGET", "TIOCMSET", "TIOCGRS485", "TIOCSRS485".
    QStringList calls;
    int count(const QString& call) const { return calls.count(call); }

    int lastOpenFlags = 0;
    // What the port last asked the driver for (a pty keeps CS8 and no parity whatever it is told).
    termios lastAttributes{};
    // errno that opening fails with; 0 opens for real.
    int failOpenWith = 0;
    // Acts as a board UART: RS-485 and modem lines work (they fail on a pty).
    bool rs485Driver = false;
    serial_rs485 driverRs485{};
    int modemLines = 0;

private:
    SerialPortSystemCalls* m_previous = nullptr;
};
