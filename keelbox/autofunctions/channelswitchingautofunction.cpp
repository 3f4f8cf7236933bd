/*
 * Switches the active sounder channel to the other transducer when the range index crosses a
 * threshold towards a water depth that the active transducer is not set for. It caches the
 * options, both transducers' depth types and whether the other transducer is connected, and
 * updates each cached value on its change signal. rangeChanged acts only when this channel is
 * active, auto functions and channel switching are on, and the other transducer is connected. A
 * switch is written to the test screen setup's sensor channel number and published. Connections
 * are made once in the constructor, because the base's connection hooks are empty here.
 */
#include "autofunctions/channelswitchingautofunction.h"

#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"

#include <QDebug>

namespace {
// Depth type values of a transducer's deep-or-shallow setting; any other value matches neither
// test in rangeChanged.
const int kShallow = 0;
const int kDeep = 1;
// Position value that marks the other transducer as absent.
const int kNotConnected = 4;
}

ChannelSwitchingAutoFunction::ChannelSwitchingAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel,
                                                           QObject* parent)
    : ESTransducerAutoFunctions(setup, runtime, channel, parent)
    , m_testScreen(setup->getTestScreenSetup())
{
    ESTransducerSelectSetup* select = setup->getSetupSetup()->getTransducerSelectSetup();
    // The other channel's transducer: channel 1 pairs with setup 2, and any other channel pairs
    // with setup 1.
    m_otherTransducer = channel == 1 ? select->getTransducerSetup2() : select->getTransducerSetup1();
    initializeValues();
    createConnections();
}

void ChannelSwitchingAutoFunction::initializeValues()
{
    // 0 means on, as for the auto functions setting in the base class.
    m_useChannelSwitching = m_options->getSwitchChannelBasedOnDepth() == 0;
    m_thisDepthType = m_transducer->getUseInDeepOrShallowWater();
    m_otherDepthType = m_otherTransducer->getUseInDeepOrShallowWater();
    m_otherConnected = m_otherTransducer->getPosition() != kNotConnected;
    m_switchToDeepAtRange = m_options->getSwitchToDeepWaterTransAtRange();
    m_switchToShallowAtRange = m_options->getSwitchToShallowWaterTransAtRange();
}

void ChannelSwitchingAutoFunction::createConnections()
{
    using Self = ChannelSwitchingAutoFunction;
    connect(m_options, &ESOptionsSetup::SwitchChannelBasedOnDepthChanged, this, &Self::changeUseChannelSwitching);
    connect(m_options, &ESOptionsSetup::SwitchToDeepWaterTransAtRangeChanged, this,
            &Self::changeSwitchToDeepWaterAtRangeIndex);
    connect(m_options, &ESOptionsSetup::SwitchToShallowWaterTransAtRangeChanged, this,
            &Self::changeSwitchToShallowWaterAtRangeIndex);
    connect(m_transducer, &EsTransducerSetup::UseInDeepOrShallowWaterChanged, this,
            &Self::changeThisTransducerDepthType);
    connect(m_otherTransducer, &EsTransducerSetup::UseInDeepOrShallowWaterChanged, this,
            &Self::changeOtherTransducerDepthType);
    connect(m_otherTransducer, &EsTransducerSetup::PositionChanged, this, &Self::changeIsOtherTransducerConnected);
}

void ChannelSwitchingAutoFunction::depthChanged(double, bool)
{
    qDebug() << "ChannelSwitchingAutoFunction::depthChanged() is not implemented!";
}

void ChannelSwitchingAutoFunction::changeUseChannelSwitching(int v)
{
    m_useChannelSwitching = v == 0;
    // Only switching on reapplies; switching off just makes rangeChanged return early.
    if (m_useChannelSwitching)
        applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::changeSwitchToDeepWaterAtRangeIndex(int v)
{
    m_switchToDeepAtRange = v;
    applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::changeSwitchToShallowWaterAtRangeIndex(int v)
{
    m_switchToShallowAtRange = v;
    applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::changeThisTransducerDepthType(int v)
{
    m_thisDepthType = v;
    applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::changeOtherTransducerDepthType(int v)
{
    m_otherDepthType = v;
    applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::changeIsOtherTransducerConnected(int v)
{
    m_otherConnected = v != kNotConnected;
    // A disconnect only clears the flag.
    if (m_otherConnected)
        applyForCurrentRange();
}

void ChannelSwitchingAutoFunction::rangeChanged(int range_index)
{
    if (!isActiveChannel() || !m_autoFunctionsOn || !m_useChannelSwitching || !m_otherConnected)
        return;
    // Example with the defaults 6 and 5: a shallow transducer at range index 6 or above hands over
    // to a deep or unset one, and a deep transducer at index 5 or below hands over to a shallow or
    // unset one. The other transducer must not share this one's type.
    const bool toDeep = range_index >= m_switchToDeepAtRange && m_thisDepthType == kShallow && m_otherDepthType != kShallow;
    const bool toShallow =
        range_index <= m_switchToShallowAtRange && m_thisDepthType == kDeep && m_otherDepthType != kDeep;
    if (toDeep || toShallow)
        switchToOtherChannel();
}

void ChannelSwitchingAutoFunction::switchToOtherChannel()
{
    // Sensor channel numbers are zero-based, since the base class adds 1 to them. So channel 1
    // writes 1, which selects channel 2, and channel 2 writes 0.
    const int value = m_channel % 2;
    qDebug() << "Switch to " << value;
    m_testScreen->setSensorChannelNumber(value);
    // Published, so that the display follows the switch instead of setting
    // its own channel back with its next setup.
    publish(m_testScreen, QStringLiteral("SensorChannelNumber"));
}
