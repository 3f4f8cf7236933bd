/*
 * Keeps the speed of sound in force. Changing the source or the user-defined value writes
 * SpeedOfSoundValue into the options and their file. Each announced SpeedOfSoundValue is then
 * copied into both transducer setups, which are written out.
 */
#include "soundspeedcontroller.h"

#include "settings/esoptionssetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"

#include <QDebug>

namespace {
// Compared with the integer the options report for their speed-of-sound source.
enum SpeedOfSoundSource { Fixed = 0, TempAdjust = 1, UserDefined = 2, ViaNmea = 3 };
}

SoundSpeedController::SoundSpeedController(ESOptionsSetup* options, ESTransducerSelectSetup* transducers,
                                           QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_transducers(transducers)
{
    connect(options, &ESOptionsSetup::SpeedOfSoundChanged, this, &SoundSpeedController::speedOfSoundEnumChanged);
    connect(options, &ESOptionsSetup::CurrentSpeedOfSoundChanged, this,
            &SoundSpeedController::userDefinedSpeedOfSoundValueChanged);
    connect(options, &ESOptionsSetup::SpeedOfSoundValueChanged, this, &SoundSpeedController::speedOfSoundValueChanged);
}

void SoundSpeedController::speedOfSoundEnumChanged(int value)
{
    // Fixed, TempAdjust, ViaNmea and any unknown value all end up with FixedSpeed; only
    // UserDefined takes the stored user value.
    int speed = FixedSpeed;
    if (value == UserDefined) {
        speed = m_options->getCurrentSpeedOfSound();
    } else if (value != Fixed) {
        qDebug() << "Speed of sound options via_NMEA and Temperature_adjustable are not implemented. Speed of sound "
                    "set to 1500 m/s.";
    }
    putInForce(speed);
}

void SoundSpeedController::userDefinedSpeedOfSoundValueChanged(int value)
{
    // Edits of the user value are ignored while another source is selected; they take effect once
    // UserDefined is chosen, since speedOfSoundEnumChanged then reads the stored value.
    if (m_options->getSpeedOfSound() == UserDefined)
        putInForce(value);
}

void SoundSpeedController::putInForce(int speed)
{
    // When the options announce the new value, speedOfSoundValueChanged carries it to the
    // transducers.
    m_options->setSpeedOfSoundValue(speed);
    m_options->serializeSingleProperty(QStringLiteral("SpeedOfSoundValue"));
    m_options->writeToFile();
}

void SoundSpeedController::speedOfSoundValueChanged(int value)
{
    // Both setups always get the same speed.
    EsTransducerSetup* first = m_transducers->getTransducerSetup1();
    EsTransducerSetup* second = m_transducers->getTransducerSetup2();
    first->setSensorUltrasonicSpeed(value);
    second->setSensorUltrasonicSpeed(value);
    first->serializeSingleProperty(QStringLiteral("SensorUltrasonicSpeed"));
    second->serializeSingleProperty(QStringLiteral("SensorUltrasonicSpeed"));
    m_transducers->writeAllChildrenToFiles();
}
