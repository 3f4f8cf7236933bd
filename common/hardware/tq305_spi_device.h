#pragma once

#include "hardware/spi_device.h"

#include <QByteArray>

// The transceiver board's command protocol over SPI: 16-bit words, held in
// memory low byte first; the answer to a frame is the words clocked in while
// it is clocked out (received word k arrives during sent word k).
class TQ305_SPI_Device : public SPI_Device
{
public:
    enum CommandWord {
        Filler,
        MeasureOnceCh1,
        SetParametersCh1,
        UploadDataCh1,
        MeasureOnceCh2,
        SetParametersCh2,
        UploadDataCh2,
        ReadAdditionalData,
        ResetTransceiver
    };
    enum AcknowledgeWord { Accepted, Defined, EndOfUpload, StartOfUpload, EndOfAdditionalData, StartOfAdditionalData };

    TQ305_SPI_Device(int deviceNumber, QString busPath, QObject* parent = nullptr);

    int activeChannel() const { return m_activeChannel; }
    void setActiveChannel(int channel);

    // channel 0 is channel 1, any other value channel 2.
    bool channelSetParameters(int channel, int frequency, int pulseWidth, int outputPower, int gain,
        int startingPosition, int numberOfPoints, int samplingResolution, int ultrasonicSpeed, int capacitor);
    // 0 channel 1, 1 channel 2, any other value both.
    bool channelMeasureOnce(int channel);
    // 1 channel 2, any other value channel 1; the samples, two bytes each.
    QByteArray channelUploadData(int channel, bool& success);
    QByteArray readAdditionalData(bool& success);
    bool resetTransceiver();

    quint16 commandWord(CommandWord which) const;
    quint16 acknowledgeWord(AcknowledgeWord which) const;

private:
    // Sends the words as one frame; the received words replace them.
    bool transferWords(std::vector<quint16>& words);
    static TransferList wordTable(std::initializer_list<quint16> words);
    static quint16 wordAt(const TransferList& table, int index);

    int m_activeChannel = 1;
    int m_ch1NumberOfPoints = 2500;
    int m_ch1StartingPosition = 0;
    int m_ch2NumberOfPoints = 2500;
    int m_ch2StartingPosition = 0;
    int m_additionalDataWords = 5;
    TransferList m_commandWords;
    TransferList m_acknowledgeWords;
};
