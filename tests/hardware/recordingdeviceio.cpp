/*
 * Implements the recording fake. The constructor installs it as the BoardDeviceIo instance and the
 * destructor puts back whatever was installed before, so nested fakes unwind correctly only when
 * destroyed in reverse order. Every call appends one text line to calls. The I2C, SMBus and
 * SPI-setting calls go through record and can be made to fail by prefix. Opening and spiMessage
 * fail only through openFails and failingSpiMessage.
 */
#include "recordingdeviceio.h"

#include <cstring>

RecordingDeviceIo::RecordingDeviceIo()
    : m_previous(BoardDeviceIo::setInstance(this))
{
}

RecordingDeviceIo::~RecordingDeviceIo()
{
    BoardDeviceIo::setInstance(m_previous);
}

bool RecordingDeviceIo::record(const QString& call)
{
    calls << call;
    // The call is recorded before this check, so a failing call still shows in calls. Matching is
    // by prefix: "byte 7 " fails every single-byte write on fd 7.
    for (const QString& failing : failingCalls) {
        if (call.startsWith(failing))
            return false;
    }
    return true;
}

int RecordingDeviceIo::openReadWrite(const QString& boardPath)
{
    calls << "open " + boardPath;
    // Not routed through record, so failingCalls cannot make opening fail. Each successful open
    // returns the same nextFd.
    return openFails ? -1 : nextFd;
}

void RecordingDeviceIo::closeDevice(int fd)
{
    calls << QString("close %1").arg(fd);
}

bool RecordingDeviceIo::i2cSelectSlave(int fd, int address)
{
    // The address is printed as two lower-case hex digits: fd 7 and address 0x1a give "slave 7
    // 0x1a".
    return record(QString("slave %1 0x%2").arg(fd).arg(address, 2, 16, QChar('0')));
}

bool RecordingDeviceIo::i2cSetTimeout(int fd, int timeout)
{
    return record(QString("timeout %1 %2").arg(fd).arg(timeout));
}

bool RecordingDeviceIo::smbusWriteByte(int fd, quint8 value)
{
    return record(QString("byte %1 0x%2").arg(fd).arg(value, 2, 16, QChar('0')));
}

bool RecordingDeviceIo::smbusWriteByteData(int fd, quint8 command, quint8 value)
{
    return record(QString("byteData %1 reg %2 0x%3").arg(fd).arg(command).arg(value, 2, 16, QChar('0')));
}

bool RecordingDeviceIo::smbusWriteWordData(int fd, quint8 command, quint16 value)
{
    // Word values take four hex digits (0x12 prints as 0x0012), while the register stays decimal.
    return record(QString("wordData %1 reg %2 0x%3").arg(fd).arg(command).arg(value, 4, 16, QChar('0')));
}

int RecordingDeviceIo::smbusReadI2cBlockData(int fd, quint8 command, quint8 length, unsigned char* data)
{
    if (!record(QString("readBlock %1 0x%2 %3").arg(fd).arg(command, 2, 16, QChar('0')).arg(length)))
        return -1;
    // Copies no more than the requested length and no more than blockToRead holds, so an empty
    // blockToRead reads 0 bytes. A failing call copies nothing and returns -1.
    const int count = qMin<int>(length, blockToRead.size());
    std::memcpy(data, blockToRead.constData(), static_cast<size_t>(count));
    return count;
}

bool RecordingDeviceIo::spiWriteSetting(int fd, SpiSetting setting, quint32 value)
{
    static const char* const names[] = { "Mode", "BitsPerWord", "MaxSpeedHz", "LsbFirst" };
    // names is indexed by the setting's enum value, so its order follows SpiSetting.
    return record(QString("setting %1 %2 %3").arg(fd).arg(names[static_cast<int>(setting)]).arg(value));
}

int RecordingDeviceIo::spiMessage(int fd, std::vector<SpiTransfer>& transfers)
{
    // Logged without going through record, so failingCalls has no effect on messages.
    calls << QString("spi %1 %2").arg(fd).arg(transfers.size());
    SpiMessage message;
    // The transfers and their outgoing bytes are stored before the failure check and before
    // spiAnswer runs.
    message.transfers = transfers;
    for (const SpiTransfer& transfer : transfers)
        message.sent.emplace_back(transfer.buffer, transfer.buffer + transfer.length);
    spiMessages.push_back(message);
    // Compares against the index of the message just stored, so failingSpiMessage 0 fails the
    // first message. The failed message stays recorded, and spiAnswer is skipped.
    if (static_cast<int>(spiMessages.size()) - 1 == failingSpiMessage)
        return -1;
    if (spiAnswer)
        spiAnswer(transfers);
    // Success reports the number of transfers.
    return static_cast<int>(transfers.size());
}
