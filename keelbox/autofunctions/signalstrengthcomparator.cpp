/*
 * Keeps a history of per-ping mean sample values for channels 0 and 1 and picks the channel with
 * the stronger echo. addMeasurement pushes the newest mean and updates the short and long
 * averages. It then calls calculateStrongerSignalChannel, which compares both channels and reports
 * a change through setChannel.
 */
#include "autofunctions/signalstrengthcomparator.h"

namespace {
const int kShortCount = 3;
const int kLongCount = 6;

// Averages the first count entries, which are the newest because histories are prepended; count
// must not exceed the list's size.
unsigned int averageOf(const QList<unsigned int>& values, int count)
{
    unsigned int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += values.at(i);
    return sum / unsigned(count);
}
}

SignalStrengthComparator::SignalStrengthComparator(QObject* parent)
    : QObject(parent)
{
}

void SignalStrengthComparator::addMeasurement(int channel, bool bottom, const std::vector<unsigned int>& samples,
                                              int begin, int end)
{
    if (channel < 0 || channel > 1)
        return;
    const int other = 1 - channel;
    m_bottom[channel] = bottom;
    m_hasData[channel] = true;
    unsigned int average = 0;
    // An empty or out-of-bounds sample window counts as a mean of 0 rather than being skipped.
    if (begin < end && begin >= 0 && std::size_t(end) <= samples.size()) {
        unsigned int sum = 0;
        for (int i = begin; i < end; ++i)
            sum += samples[std::size_t(i)];
        average = sum / unsigned(end - begin);
    }
    QList<unsigned int>& history = m_history[channel];
    history.prepend(average);
    ++m_consecutive[channel];
    m_consecutive[other] = 0;
    // For example, a third ping in a row from channel 0 makes its counter 3 and wipes channel 1's
    // state.
    if (m_consecutive[channel] > 2) {
        // The other channel has stopped delivering.
        m_history[other].clear();
        m_shortAverage[other] = 0;
        m_longAverage[other] = 0;
        m_bottom[other] = false;
        m_hasData[other] = false;
        m_consecutive[channel] = 0;
    }
    if (history.size() > kLongCount)
        history.removeLast();
    m_shortAverage[channel] = history.size() >= kShortCount ? averageOf(history, kShortCount) : 0;
    m_longAverage[channel] = history.size() == kLongCount ? averageOf(history, kLongCount) : 0;
    calculateStrongerSignalChannel();
}

void SignalStrengthComparator::calculateStrongerSignalChannel()
{
    // Priority: a channel with data, then one that sees bottom, then a short average over twice
    // the other's (200 against 90 picks channel 0), then a long average over 1.3 times the
    // other's; otherwise the current choice stands.
    if (m_hasData[0] != m_hasData[1]) {
        setChannel(m_hasData[0] ? 0 : 1);
        return;
    }
    if (m_bottom[0] != m_bottom[1]) {
        setChannel(m_bottom[0] ? 0 : 1);
        return;
    }
    const float s0 = float(m_shortAverage[0]);
    const float s1 = float(m_shortAverage[1]);
    if (2.0f * s1 < s0) {
        setChannel(0);
        return;
    }
    if (2.0f * s0 < s1) {
        setChannel(1);
        return;
    }
    const float l0 = float(m_longAverage[0]);
    const float l1 = float(m_longAverage[1]);
    if (1.3f * l1 < l0)
        setChannel(0);
    else if (1.3f * l0 < l1)
        setChannel(1);
}

void SignalStrengthComparator::setChannel(int channel)
{
    if (channel == m_strongerChannel)
        return;
    m_strongerChannel = channel;
    emit channelChanged(channel);
}
