#pragma once

#include <QObject>

class ESOptionsSetup;
class ESTransducerSelectSetup;

// Keeps the speed of sound in force in line with the user's choice of how it
// is obtained, and hands it to both transducer setups (and so to the
// transceiver), the display program and the setup files.
class SoundSpeedController : public QObject
{
    Q_OBJECT
public:
    static const int FixedSpeed = 1500;

    SoundSpeedController(ESOptionsSetup* options, ESTransducerSelectSetup* transducers, QObject* parent = nullptr);

private Q_SLOTS:
    void speedOfSoundEnumChanged(int value);
    void userDefinedSpeedOfSoundValueChanged(int value);
    void speedOfSoundValueChanged(int value);

private:
    void putInForce(int speed);

    ESOptionsSetup* m_options;
    ESTransducerSelectSetup* m_transducers;
};
