#pragma once

#include <QList>
#include <QObject>

#include <vector>

// Names the channel whose echo has been the stronger over recent pings.
// Nothing in this system feeds it yet; it keeps channel 1 until fed.
class SignalStrengthComparator : public QObject
{
    Q_OBJECT
public:
    explicit SignalStrengthComparator(QObject* parent = nullptr);

    // channel: 0 or 1.
    void addMeasurement(int channel, bool bottom, const std::vector<unsigned int>& samples, int begin, int end);
    void calculateStrongerSignalChannel();
    int getChannelWithStrongerSignal() const { return m_strongerChannel; }
    void setChannel(int channel);

signals:
    void channelChanged(int channel);

private:
    QList<QList<unsigned int>> m_history{{}, {}};
    QList<int> m_consecutive{0, 0};
    QList<unsigned int> m_shortAverage{0, 0};
    QList<unsigned int> m_longAverage{0, 0};
    QList<bool> m_bottom{false, false};
    QList<bool> m_hasData{true, true};
    int m_strongerChannel = 0;
};
