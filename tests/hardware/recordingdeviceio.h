#pragma once

#include "hardware/boarddeviceio.h"

#include <QStringList>

#include <functional>

// Stands in for the board's character devices: records every call as one
// line of text, answers from its settings and touches no device. Installed
// for the life of the object.
class RecordingDeviceIo : public BoardDeviceIo
{
public:
    struct SpiMessage {
        std::vector<SpiTransfer> transfers;
        // The words sent (two bytes each, low byte first), transfer by transfer.
        std::vector<std::vector<unsigned char>> sent;
    };

    RecordingDeviceIo();
    ~RecordingDeviceIo() override;

    int openReadWrite(const QString& boardPath) override;
    void closeDevice(int fd) override;
    bool i2cSelectSlave(int fd, int address) override;
    bool i2cSetTimeout(int fd, int timeout) override;
    bool smbusWriteByte(int fd, quint8 value) override;
    bool smbusWriteByteData(int fd, quint8 command, quint8 value) override;
    bool smbusWriteWordData(int fd, quint8 command, quint16 value) override;
    int smbusReadI2cBlockData(int fd, quint8 command, quint8 length, unsigned char* data) override;
    bool spiWriteSetting(int fd, SpiSetting setting, quint32 value) override;
    int spiMessage(int fd, std::vector<SpiTransfer>& transfers) override;

    QStringList calls;
    std::vector<SpiMessage> spiMessages;

    // What the fake answers.
    int nextFd = 7;
    bool openFails = false;
    // Calls whose text starts with one of these fail ("slave 0 ", "setting Mode").
    QStringList failingCalls;
    QByteArray blockToRead;
    // Fills the received words of a message; by default nothing is received.
    std::function<void(std::vector<SpiTransfer>&)> spiAnswer;
    // The message (counted from 0) that fails, -1 for none.
    int failingSpiMessage = -1;

private:
    bool record(const QString& call);
    BoardDeviceIo* m_previous = nullptr;
};
