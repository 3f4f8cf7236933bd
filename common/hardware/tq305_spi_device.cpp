/*
 * Speaks the transceiver's word protocol over SPI. Each operation builds a frame of 16-bit words
 * led by a command word and padded with filler words. transferWords swaps the frame for the reply,
 * and the method then checks acknowledge words at fixed positions. The two word tables are indexed
 * by the CommandWord and AcknowledgeWord enums, and point counts set by channelSetParameters size
 * the later uploads.
 */
#include "tq305_spi_device.h"

#include <QDebug>

TQ305_SPI_Device::TQ305_SPI_Device(int deviceNumber, QString busPath, QObject* parent)
    : SPI_Device(deviceNumber, std::move(busPath), parent)
    , m_commandWords(wordTable({ 0xFFFF, 0xFFEF, 0xFFEE, 0xFFED, 0xFFDF, 0xFFDE, 0xFFDD, 0xFF0D, 0xFF00 }))
    , m_acknowledgeWords(wordTable({ 0xFFFE, 0xFFFD, 0xFFFC, 0xFFFB, 0xFFFA, 0xFFF9 }))
{
}

void TQ305_SPI_Device::setActiveChannel(int channel)
{
    // Accepts only 1 or 2; any other value is logged and the old channel is kept.
    if (channel != 1 && channel != 2) {
        qDebug() << "Invalid value for ES channel!";
        return;
    }
    m_activeChannel = channel;
}

bool TQ305_SPI_Device::channelSetParameters(int channel, int frequency, int pulseWidth, int outputPower, int gain,
    int startingPosition, int numberOfPoints, int samplingResolution, int ultrasonicSpeed, int capacitor)
{
    // The counts and start position are stored before the transfer, so they change even if it
    // fails.
    const bool first = channel == 0;
    (first ? m_ch1NumberOfPoints : m_ch2NumberOfPoints) = numberOfPoints;
    (first ? m_ch1StartingPosition : m_ch2StartingPosition) = startingPosition;
    // Eleven words: the command, nine parameters cut to their low 16 bits (-1 becomes FFFF), then
    // a filler. Replies 1 to 10 must all be Accepted.
    std::vector<quint16> words { commandWord(first ? SetParametersCh1 : SetParametersCh2) };
    for (int value : { frequency, pulseWidth, outputPower, gain, startingPosition, numberOfPoints, samplingResolution,
             ultrasonicSpeed, capacitor })
        words.push_back(static_cast<quint16>(value & 0xFFFF));
    words.push_back(commandWord(Filler));

    const bool transferred = transferWords(words);
    const size_t lastChecked = 10;
    // failedAt is the first unaccepted reply: 1 when the transfer failed and 11 on success. One
    // error line is logged for each word from there to 10, so a bad reply 4 logs seven lines.
    size_t failedAt = transferred ? lastChecked + 1 : 1;
    for (size_t i = 1; transferred && i <= lastChecked; ++i) {
        if (words[i] != acknowledgeWord(Accepted)) {
            failedAt = i;
            break;
        }
    }
    for (size_t i = failedAt; i <= lastChecked; ++i)
        qDebug() << "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX Set params Error:  ";
    return failedAt > lastChecked;
}

bool TQ305_SPI_Device::channelMeasureOnce(int channel)
{
    std::vector<quint16> words;
    // Channel 0 sends MeasureOnceCh1 then Filler, 1 sends MeasureOnceCh2 then Filler, and any
    // other value sends both commands then Filler. Every reply after the first must be Accepted.
    if (channel != 1)
        words.push_back(commandWord(MeasureOnceCh1));
    if (channel != 0)
        words.push_back(commandWord(MeasureOnceCh2));
    words.push_back(commandWord(Filler));
    if (!transferWords(words))
        return false;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] != acknowledgeWord(Accepted))
            return false;
    }
    return true;
}

QByteArray TQ305_SPI_Device::channelUploadData(int channel, bool& success)
{
    const bool second = channel == 1;
    const int points = qMax(0, second ? m_ch2NumberOfPoints : m_ch1NumberOfPoints);
    // The frame is the command, then points plus two fillers. Reply 1 must be StartOfUpload,
    // replies 2 to points+1 are samples, and the last must be EndOfUpload; 2500 points make 2503
    // words and 5000 bytes.
    std::vector<quint16> words(static_cast<size_t>(points) + 3, commandWord(Filler));
    words[0] = commandWord(second ? UploadDataCh2 : UploadDataCh1);
    success = transferWords(words) && words[1] == acknowledgeWord(StartOfUpload)
        && words.back() == acknowledgeWord(EndOfUpload);
    QByteArray samples(2 * points, '\0');
    // On failure a zero-filled array of full size is returned.
    if (!success) {
        qDebug() << "Data set to 0!";
        return samples;
    }
    for (int i = 0; i < points; ++i) {
        // Each sample is stored low byte first.
        samples[2 * i] = static_cast<char>(words[static_cast<size_t>(i) + 2] & 0xFF);
        samples[2 * i + 1] = static_cast<char>(words[static_cast<size_t>(i) + 2] >> 8);
    }
    return samples;
}

QByteArray TQ305_SPI_Device::readAdditionalData(bool& success)
{
    // Same layout as an upload but with five data words, which makes eight words and ten bytes.
    std::vector<quint16> words(static_cast<size_t>(m_additionalDataWords) + 3, commandWord(Filler));
    words[0] = commandWord(ReadAdditionalData);
    success = transferWords(words) && words[1] == acknowledgeWord(StartOfAdditionalData)
        && words.back() == acknowledgeWord(EndOfAdditionalData);
    QByteArray data(2 * m_additionalDataWords, '\0');
    if (!success)
        return data;
    for (int i = 0; i < m_additionalDataWords; ++i) {
        data[2 * i] = static_cast<char>(words[static_cast<size_t>(i) + 2] & 0xFF);
        data[2 * i + 1] = static_cast<char>(words[static_cast<size_t>(i) + 2] >> 8);
    }
    return data;
}

bool TQ305_SPI_Device::resetTransceiver()
{
    std::vector<quint16> words { commandWord(ResetTransceiver), commandWord(Filler) };
    // After a failed transfer word 1 still holds the sent filler.
    transferWords(words);
    return words[1] == acknowledgeWord(Accepted);
}

quint16 TQ305_SPI_Device::commandWord(CommandWord which) const
{
    return wordAt(m_commandWords, which);
}

quint16 TQ305_SPI_Device::acknowledgeWord(AcknowledgeWord which) const
{
    return wordAt(m_acknowledgeWords, which);
}

bool TQ305_SPI_Device::transferWords(std::vector<quint16>& words)
{
    TransferList frame = wordTable({});
    frame.reserve(words.size());
    for (quint16 word : words)
        frame.push_back({ static_cast<unsigned char>(word & 0xFF), static_cast<unsigned char>(word >> 8) });
    const bool ok = spiReadWrite(frame, SPI_Speed(), SPI_BitsPerWord(), CS_change() != 0, 0);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<quint16>(frame[i][0] | (frame[i][1] << 8));
    return ok;
}

SPI_Device::TransferList TQ305_SPI_Device::wordTable(std::initializer_list<quint16> words)
{
    TransferList table;
    for (quint16 word : words)
        table.push_back({ static_cast<unsigned char>(word & 0xFF), static_cast<unsigned char>(word >> 8) });
    return table;
}

quint16 TQ305_SPI_Device::wordAt(const TransferList& table, int index)
{
    // at() throws std::out_of_range for an index outside the table.
    const std::vector<unsigned char>& entry = table.at(static_cast<size_t>(index));
    return static_cast<quint16>(entry[0] | (entry[1] << 8));
}
