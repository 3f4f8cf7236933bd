/*
 * Shared base of the per-channel automatic functions. The constructor picks the transducer setup
 * of its channel (channel 1 gives setup 1, any other channel setup 2). It caches that setup's part
 * number and frequency, the auto functions switch and the active channel, and connects their
 * change signals. A part number or frequency change runs the subclass hooks destroyConnections and
 * then setValuesAndCreateConnections around the update. As a result, frequencySetup names the old
 * record during the first hook and the new one during the second. Helpers turn range indexes into
 * metres, publish properties and emit echogram marks.
 */
#include "autofunctions/estransducerautofunctions.h"

#include "nmea/signalemitter.h"
#include "settings/esautofunctionssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"

#include <QDebug>

ESTransducerAutoFunctions::ESTransducerAutoFunctions(ESSetup* setup, ESRuntime* runtime, int channel,
                                                     QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_setup(setup)
    , m_runtime(runtime)
{
    ESTransducerSelectSetup* select = setup->getSetupSetup()->getTransducerSelectSetup();
    m_transducer = channel == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
    m_options = setup->getSetupSetup()->getOptionsSetup();
    m_autoFunctionsOn = m_options->getAutoFunctions() == 0;
    m_partNumber = m_transducer->getPartNumber();
    m_sensorFrequency = m_transducer->getSensorFrequency();
    ESTestScreenSetup* testScreen = setup->getTestScreenSetup();
    // The stored sensor channel number is zero-based, while m_activeChannel is one-based like
    // m_channel.
    m_activeChannel = testScreen->getSensorChannelNumber() + 1;

    connect(m_transducer, &EsTransducerSetup::PartNumberChanged, this,
            &ESTransducerAutoFunctions::setTransducerPartNumber);
    connect(m_transducer, &EsTransducerSetup::SensorFrequencyChanged, this,
            &ESTransducerAutoFunctions::setTransducerFrequency);
    connect(m_transducer, &EsTransducerSetup::RangeChanged, this, &ESTransducerAutoFunctions::rangeChanged);
    connect(m_options, &ESOptionsSetup::AutoFunctionsChanged, this,
            &ESTransducerAutoFunctions::setAutoFunctionsOnOff);
    connect(testScreen, &ESTestScreenSetup::SensorChannelNumberChanged, this,
            &ESTransducerAutoFunctions::activeChannelChanged);
}

void ESTransducerAutoFunctions::setBottomDetected(bool detected)
{
    m_bottomDetected = detected;
}

void ESTransducerAutoFunctions::setTransducerPartNumber(int part_number)
{
    // An unchanged part number leaves the connections as they are.
    if (part_number == m_partNumber)
        return;
    destroyConnections();
    m_partNumber = part_number;
    setValuesAndCreateConnections();
}

void ESTransducerAutoFunctions::setTransducerFrequency(int frequency)
{
    // Always re-read: the record of the old frequency must be let go.
    destroyConnections();
    m_sensorFrequency = frequency;
    setValuesAndCreateConnections();
}

void ESTransducerAutoFunctions::setAutoFunctionsOnOff(int value)
{
    // 0 means on; switching off only clears the flag.
    m_autoFunctionsOn = value == 0;
    if (!m_autoFunctionsOn)
        return;
    qDebug() << "!!! setAutoFunctionsOnOff";
    applyForCurrentRange();
}

void ESTransducerAutoFunctions::activeChannelChanged(int channel)
{
    m_activeChannel = channel + 1;
}

ESTransducerAutoFunctionsSetup* ESTransducerAutoFunctions::frequencySetup() const
{
    // Depends on both the part number and the frequency, so the result changes after either
    // setter.
    return m_setup->getAutoFunctionsSetup()->getTransducerSetup(m_partNumber, m_sensorFrequency);
}

float ESTransducerAutoFunctions::rangeInMeters(int range_index) const
{
    // Uses the current depth scale setting, so the same index can give a different number of
    // metres after that setting changes.
    return RangeValueFromEnumCalculator::instance()->getValueInMeters(range_index,
                                                                      enum_ScalesDepth(m_options->getScalesDepth()));
}

int ESTransducerAutoFunctions::currentRange() const
{
    return m_transducer->getRange();
}

void ESTransducerAutoFunctions::publish(SerializableClass* settings, const QString& name)
{
    settings->serializeSingleProperty(name);
}

void ESTransducerAutoFunctions::emitMark(SerializableClass* settings, const QString& name, const QString& suffix)
{
    // The qualified call uses SerializableClass's own serializeSingleProperty even where a
    // subclass overrides it; its returned text plus the suffix goes out through the shared
    // emitter.
    emit SerializableClass::emitter()->signalMarkString(settings->SerializableClass::serializeSingleProperty(name)
                                                        + suffix);
}

void ESTransducerAutoFunctions::dropFrequencyConnections()
{
    // The list is cleared after disconnecting, so a second call does nothing.
    for (const QMetaObject::Connection& connection : qAsConst(m_frequencyConnections))
        disconnect(connection);
    m_frequencyConnections.clear();
}
