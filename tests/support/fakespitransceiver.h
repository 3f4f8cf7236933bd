#pragma once

#include "hardware/boarddeviceio.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QVector>

// Plays the transceiver board at the far end of the SPI bus: answers each
// command frame as the board does (full duplex, the answer to sent word k
// clocked in with it), uploads scripted samples, fails on request and can be
// made slow. Records one line per command. Installed for the life of the
// object; safe to drive from the SPI thread while a test reads it.
class FakeSpiTransceiver : public BoardDeviceIo
{
public:
    FakeSpiTransceiver();
    ~FakeSpiTransceiver() override;

    int openReadWrite(const QString& boardPath) override;
    void closeDevice(int fd) override;
    bool spiWriteSetting(int fd, SpiSetting setting, quint32 value) override;
    int spiMessage(int fd, std::vector<SpiTransfer>& transfers) override;

    // "params 1", "measure 2", "measure both", "upload 1", "additional", "reset".
    QStringList commands() const;
    void clearCommands();
    // The words of the last set-parameters frame of the channel (1 or 2).
    QList<quint16> lastParameters(int channel) const;

    void setSamples(int channel, const QVector<quint16>& samples);
    // The next count uploads of the channel answer with a wrong start marker.
    void failUploads(int channel, int count);
    void setAdditionalData(const QVector<quint16>& words);
    // The next count additional-data reads fail.
    void failAdditionalData(int count);
    // Every message takes this long, as a slow bus would.
    void setMessageDelayMs(int ms);

private:
    void answer(std::vector<quint16>& words);

    mutable QMutex m_lock;
    QStringList m_commands;
    QList<quint16> m_parameters[2];
    QVector<quint16> m_samples[2];
    int m_failingUploads[2] = { 0, 0 };
    QVector<quint16> m_additional;
    int m_failingAdditional = 0;
    int m_messageDelayMs = 0;
    BoardDeviceIo* m_previous;
};
