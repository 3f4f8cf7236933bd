#include "autofunctions/esautofunctions.h"

#include "autofunctions/channelswitchingautofunction.h"
#include "autofunctions/frequencyswitchingautofunction.h"
#include "autofunctions/gainautofunction.h"
#include "autofunctions/powerautofunction.h"
#include "autofunctions/pulsewidthautofunction.h"
#include "autofunctions/rangeautofunction.h"
#include "autofunctions/signalstrengthcomparator.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"

namespace {
template <typename T>
T* ofChannel(const QList<T*>& functions, int channel)
{
    return functions.value(channel - 1, nullptr);
}
}

ESAutoFunctions::ESAutoFunctions(ESSetup* setup, ESRuntime* runtime, int number_of_channels, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_runtime(runtime)
    , m_numberOfChannels(number_of_channels)
{
}

ESAutoFunctions* ESAutoFunctions::installInDataRoot()
{
    ESDataClass* root = ESDataClass::instance();
    if (!root->getAutoFunctionsContainer())
        root->setAutoFunctionsContainer(new ESAutoFunctions(root->getESSetup(), root->getESRuntime(), 2, root));
    return root->getAutoFunctionsContainer();
}

void ESAutoFunctions::init()
{
    if (m_initialized)
        return;
    m_comparator = new SignalStrengthComparator(this);
    for (int channel = 1; channel <= m_numberOfChannels; ++channel) {
        m_channelSwitching.append(new ChannelSwitchingAutoFunction(m_setup, m_runtime, channel, this));
        m_frequency.append(new FrequencySwitchingAutoFunction(m_setup, m_runtime, channel, this));
        m_pulseWidth.append(new PulseWidthAutoFunction(m_setup, m_runtime, channel, this));
        m_range.append(new RangeAutoFunction(m_setup, m_runtime, channel, this));
        m_gain.append(new GainAutoFunction(m_setup, m_runtime, channel, this));
        m_power.append(new PowerAutoFunction(m_setup, m_runtime, channel, this));
    }
    if (m_range.size() == 2) {
        m_range[0]->setOtherChannelRangeAutoFunction(m_range[1]);
        m_range[1]->setOtherChannelRangeAutoFunction(m_range[0]);
    }
    // Built some seconds after the start, the functions start from the last
    // ping's bottom: a shallow bottom found on the start range is lost to the
    // longer pulse and full power they set for that range, unless the range
    // steps down on its first published depth.
    for (auto last = m_lastBottom.cbegin(); last != m_lastBottom.cend(); ++last)
        setBottomDetected(last.key(), last.value());
    stepOnPublishedDepth();
    m_initialized = true;
}

void ESAutoFunctions::stepOnPublishedDepth()
{
    // A depth published before the build reaches the range at once: its next
    // refresh may come after the next ping, which the start range's pulse and
    // power set above already blind to a floor near the blanking; the bottom
    // is then lost and the range never steps down.
    if (!m_runtime || !m_runtime->propertyIsValid(QStringLiteral("DepthTransducer")))
        return;
    const double depth = m_runtime->getDepthTransducer();
    for (RangeAutoFunction* range : qAsConst(m_range))
        range->depthChanged(depth);
}

ChannelSwitchingAutoFunction* ESAutoFunctions::getChannelSwitchingAutoFunction(int channel) const
{
    return ofChannel(m_channelSwitching, channel);
}

FrequencySwitchingAutoFunction* ESAutoFunctions::getFrequencyAutoFunction(int channel) const
{
    return ofChannel(m_frequency, channel);
}

PulseWidthAutoFunction* ESAutoFunctions::getPulseWidthAutoFunction(int channel) const
{
    return ofChannel(m_pulseWidth, channel);
}

RangeAutoFunction* ESAutoFunctions::getRangeAutoFunction(int channel) const
{
    return ofChannel(m_range, channel);
}

GainAutoFunction* ESAutoFunctions::getGainAutoFunction(int channel) const
{
    return ofChannel(m_gain, channel);
}

PowerAutoFunction* ESAutoFunctions::getPowerAutoFunction(int channel) const
{
    return ofChannel(m_power, channel);
}

void ESAutoFunctions::setBottomDetected(int channel, bool detected)
{
    m_lastBottom[channel] = detected;
    const QList<ESTransducerAutoFunctions*> functions{
        getChannelSwitchingAutoFunction(channel), getFrequencyAutoFunction(channel),
        getPulseWidthAutoFunction(channel),       getRangeAutoFunction(channel),
        getGainAutoFunction(channel),             getPowerAutoFunction(channel)};
    for (ESTransducerAutoFunctions* function : functions) {
        if (function)
            function->setBottomDetected(detected);
    }
}
