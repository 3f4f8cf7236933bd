#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class ESSetup;
class ESRuntime;
class ChannelSwitchingAutoFunction;
class FrequencySwitchingAutoFunction;
class PulseWidthAutoFunction;
class RangeAutoFunction;
class GainAutoFunction;
class PowerAutoFunction;
class SignalStrengthComparator;

// The junction box's automatic functions: one set per channel, built once by
// init() and kept for the life of the program.
class ESAutoFunctions : public QObject
{
    Q_OBJECT
public:
    ESAutoFunctions(ESSetup* setup, ESRuntime* runtime, int number_of_channels, QObject* parent);

    // The container of the data root, created there on first call.
    static ESAutoFunctions* installInDataRoot();

    bool isInitialized() const { return m_initialized; }
    ChannelSwitchingAutoFunction* getChannelSwitchingAutoFunction(int channel) const;
    FrequencySwitchingAutoFunction* getFrequencyAutoFunction(int channel) const;
    PulseWidthAutoFunction* getPulseWidthAutoFunction(int channel) const;
    RangeAutoFunction* getRangeAutoFunction(int channel) const;
    GainAutoFunction* getGainAutoFunction(int channel) const;
    PowerAutoFunction* getPowerAutoFunction(int channel) const;
    SignalStrengthComparator* getSignalStrengthComparator() const { return m_comparator; }

    void setBottomDetected(int channel, bool detected);

public slots:
    void init();

private:
    void stepOnPublishedDepth();

    ESSetup* m_setup;
    ESRuntime* m_runtime;
    int m_numberOfChannels;
    QList<ChannelSwitchingAutoFunction*> m_channelSwitching;
    QList<FrequencySwitchingAutoFunction*> m_frequency;
    QList<PulseWidthAutoFunction*> m_pulseWidth;
    QList<RangeAutoFunction*> m_range;
    QList<GainAutoFunction*> m_gain;
    QList<PowerAutoFunction*> m_power;
    SignalStrengthComparator* m_comparator = nullptr;
    bool m_initialized = false;
    QHash<int, bool> m_lastBottom; // channel: whether its last ping had a bottom
};
