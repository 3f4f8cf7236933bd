/*
 * Stands in for the board's SPI device in tests: construction installs it as the BoardDeviceIo
 * instance and destruction restores the one it replaced, so nested fakes must be destroyed in
 * reverse order. spiMessage reads each message as 16-bit words whose first word is the command.
 * answer logs a name for that command, stores parameter words and builds the reply a board would
 * give. Tests preset samples, additional data, failures and a delay through the setters, then read
 * back the command log and last parameters, all under one mutex.
 */
#include "fakespitransceiver.h"

#include <QThread>

namespace
{
const quint16 kAccepted = 0xFFFE;
const quint16 kStartOfUpload = 0xFFFB;
const quint16 kEndOfUpload = 0xFFFC;
const quint16 kStartOfAdditional = 0xFFF9;
const quint16 kEndOfAdditional = 0xFFFA;
} // namespace

FakeSpiTransceiver::FakeSpiTransceiver()
    : m_previous(BoardDeviceIo::setInstance(this))
{
}

FakeSpiTransceiver::~FakeSpiTransceiver()
{
    BoardDeviceIo::setInstance(m_previous);
}

// A fixed handle; the fake's other methods ignore the handle they are given.
int FakeSpiTransceiver::openReadWrite(const QString&)
{
    return 5;
}

void FakeSpiTransceiver::closeDevice(int)
{
}

bool FakeSpiTransceiver::spiWriteSetting(int, SpiSetting, quint32)
{
    return true;
}

int FakeSpiTransceiver::spiMessage(int, std::vector<SpiTransfer>& transfers)
{
    int delayMs = 0;
    {
        QMutexLocker locker(&m_lock);
        // The delay is copied under the lock and slept outside it, so setters and readers are not
        // blocked during the sleep.
        delayMs = m_messageDelayMs;
    }
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    std::vector<quint16> words;
    for (const SpiTransfer& transfer : transfers)
        words.push_back(static_cast<quint16>(transfer.buffer[0] | (transfer.buffer[1] << 8)));
    answer(words);
    for (size_t i = 0; i < transfers.size(); ++i) {
        transfers[i].buffer[0] = static_cast<unsigned char>(words[i] & 0xFF);
        transfers[i].buffer[1] = static_cast<unsigned char>(words[i] >> 8);
    }
    return static_cast<int>(transfers.size());
}

void FakeSpiTransceiver::answer(std::vector<quint16>& words)
{
    QMutexLocker locker(&m_lock);
    const quint16 command = words.front();
    // Every reply word starts as 0xFFFF, so an unknown command is answered with nothing else.
    std::vector<quint16> reply(words.size(), 0xFFFF);
    auto acceptAll = [&] {
        for (size_t i = 1; i < reply.size(); ++i)
            reply[i] = kAccepted;
    };
    // Word 1 gets the start marker and the last word the end marker; the words between take the
    // data, zero-padded when it is shorter and cut when longer, e.g. six words with two samples
    // give start, s0, s1, 0, 0, end.
    auto block = [&](quint16 start, const QVector<quint16>& data, quint16 end) {
        reply[1] = start;
        for (size_t i = 2; i + 1 < reply.size(); ++i)
            reply[i] = static_cast<int>(i - 2) < data.size() ? data[static_cast<int>(i - 2)] : 0;
        reply.back() = end;
    };
    switch (command) {
    case 0xFFEE:
    case 0xFFDE: {
        const int index = command == 0xFFEE ? 0 : 1;
        m_commands << QStringLiteral("params %1").arg(index + 1);
        // The command word and the last word are left out of the stored parameters.
        m_parameters[index] = QList<quint16>(words.begin() + 1, words.end() - 1);
        acceptAll();
        break;
    }
    case 0xFFEF:
    case 0xFFDF:
        // A three-word message counts as a measurement on both channels, whichever of the two
        // commands it carries.
        m_commands << (words.size() == 3 ? QStringLiteral("measure both")
                                         : QStringLiteral("measure %1").arg(command == 0xFFEF ? 1 : 2));
        acceptAll();
        break;
    case 0xFFED:
    case 0xFFDD: {
        const int index = command == 0xFFED ? 0 : 1;
        m_commands << QStringLiteral("upload %1").arg(index + 1);
        // While a failure count remains, the start marker becomes 0x1234 and the count drops by
        // one, so failUploads(1, 2) spoils channel 1's next two uploads.
        const bool fail = m_failingUploads[index] > 0;
        if (fail)
            --m_failingUploads[index];
        block(fail ? 0x1234 : kStartOfUpload, m_samples[index], kEndOfUpload);
        break;
    }
    case 0xFF0D: {
        m_commands << QStringLiteral("additional");
        const bool fail = m_failingAdditional > 0;
        if (fail)
            --m_failingAdditional;
        block(fail ? 0x1234 : kStartOfAdditional, m_additional, kEndOfAdditional);
        break;
    }
    case 0xFF00:
        m_commands << QStringLiteral("reset");
        acceptAll();
        break;
    default:
        m_commands << QStringLiteral("unknown %1").arg(command, 4, 16, QLatin1Char('0'));
        break;
    }
    words = reply;
}

QStringList FakeSpiTransceiver::commands() const
{
    QMutexLocker locker(&m_lock);
    return m_commands;
}

void FakeSpiTransceiver::clearCommands()
{
    QMutexLocker locker(&m_lock);
    m_commands.clear();
}

QList<quint16> FakeSpiTransceiver::lastParameters(int channel) const
{
    QMutexLocker locker(&m_lock);
    // Channel 1 maps to slot 0; any other number maps to slot 1.
    return m_parameters[channel == 1 ? 0 : 1];
}

void FakeSpiTransceiver::setSamples(int channel, const QVector<quint16>& samples)
{
    QMutexLocker locker(&m_lock);
    m_samples[channel == 1 ? 0 : 1] = samples;
}

void FakeSpiTransceiver::failUploads(int channel, int count)
{
    QMutexLocker locker(&m_lock);
    m_failingUploads[channel == 1 ? 0 : 1] = count;
}

void FakeSpiTransceiver::setAdditionalData(const QVector<quint16>& words)
{
    QMutexLocker locker(&m_lock);
    m_additional = words;
}

void FakeSpiTransceiver::failAdditionalData(int count)
{
    QMutexLocker locker(&m_lock);
    m_failingAdditional = count;
}

void FakeSpiTransceiver::setMessageDelayMs(int ms)
{
    QMutexLocker locker(&m_lock);
    m_messageDelayMs = ms;
}
