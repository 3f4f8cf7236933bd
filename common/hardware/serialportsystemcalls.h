#pragma once

#include <sys/types.h>

struct serial_rs485;
struct termios;

// The operating-system calls a serial port makes, gathered in one place so
// that tests can stand in for a device that fails or count what was applied.
// Every call answers like the POSIX call it wraps: -1 with errno on failure.
class SerialPortSystemCalls
{
public:
    virtual ~SerialPortSystemCalls() = default;

    virtual int openDevice(const char* path, int flags);
    virtual int closeDevice(int fd);
    virtual ssize_t readDevice(int fd, void* data, size_t size);
    virtual ssize_t writeDevice(int fd, const void* data, size_t size);
    virtual int getAttributes(int fd, termios* attributes);
    virtual int setAttributes(int fd, int when, const termios* attributes);
    virtual int drainOutput(int fd);
    virtual int flushQueues(int fd, int queues);
    virtual int setFileFlags(int fd, int flags);
    // The character value that disables a special character on this device.
    virtual long disabledCharacter(int fd);
    // Bytes the driver holds, not yet read (FIONREAD).
    virtual int bytesWaiting(int fd, int* count);
    virtual int getModemLines(int fd, int* lines);
    virtual int setModemLines(int fd, const int* lines);
    virtual int readRs485(int fd, serial_rs485* config);
    virtual int writeRs485(int fd, const serial_rs485* config);
    // The poll events pending on the descriptor right now (0 when none).
    virtual short pendingEvents(int fd);

    static SerialPortSystemCalls& instance();
    // Replaces the calls for the whole process (not owned); nullptr restores
    // the real ones. Returns what was installed before.
    static SerialPortSystemCalls* setInstance(SerialPortSystemCalls* calls);
};
