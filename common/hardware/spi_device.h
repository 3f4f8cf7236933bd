#pragma once

#include <QObject>
#include <QString>

#include <vector>

// One spidev character device: its bus settings, opening and configuring it,
// and full-duplex transfers (the received bytes replace the sent ones).
class SPI_Device : public QObject
{
    Q_OBJECT
public:
    using TransferList = std::vector<std::vector<unsigned char>>;

    // The most transfers one spidev message carries.
    static constexpr int kMaxTransfersPerMessage = 511;

    SPI_Device(int deviceNumber, QString busPath, QObject* parent = nullptr);
    ~SPI_Device() override;

    // Each argument -1 keeps the current value.
    bool init(int speed = -1, int mode = -1, int bitsPerWord = -1, int csChange = -1, int lsbFirst = -1);
    // delayUsecs -1 for none.
    bool spiReadWrite(TransferList& transfers, int speed, int bitsPerWord, bool csChange, int delayUsecs);

    int deviceNumber() const { return m_deviceNumber; }
    QString SPI_BusPath() const { return m_busPath; }
    QString devicePath() const { return m_devicePath; }
    int descriptor() const { return m_fd; }
    int SPI_Speed() const { return m_speed; }
    int SPI_Mode() const { return m_mode; }
    int SPI_BitsPerWord() const { return m_bitsPerWord; }
    int CS_change() const { return m_csChange; }
    int LSB_First() const { return m_lsbFirst; }

protected:
    // Bus settings of a device whose protocol needs others than the defaults;
    // they reach the device at init().
    void setBusSettings(int mode, int bitsPerWord, int csChange)
    {
        m_mode = mode;
        m_bitsPerWord = bitsPerWord;
        m_csChange = csChange;
    }

private:
    bool sendMessage(
        TransferList& transfers, size_t first, size_t count, int speed, int bitsPerWord, bool csChange, int delayUsecs);

    int m_deviceNumber;
    QString m_busPath;
    QString m_devicePath;
    int m_fd = -1;
    int m_speed = 1000000;
    int m_mode = 3;
    int m_bitsPerWord = 16;
    int m_csChange = 1;
    int m_lsbFirst = 0;
};
