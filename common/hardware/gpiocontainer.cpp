/*
 * Creates the board's three output pins, drives each one low and limits the touch click to one per
 * re-enable period. The alarm buzzer methods hold m_alarmBuzzerLock, so the on flag and the pin
 * change together with respect to the beep thread. The auxiliary-pin lookups have no pins to find
 * on this board.
 */
#include "gpiocontainer.h"

namespace
{
const int kOutput = 0;
const char* const kNoAux = "No_Aux";
} // namespace

GpioContainer::GpioContainer(QObject* parent)
    : QObject(parent)
    , m_alarmBuzzer(QStringLiteral("E24"), QStringLiteral("152"), kOutput)
    , m_touchBuzzer(QStringLiteral("E23"), QStringLiteral("151"), kOutput)
    , m_switchRs485Rs422(QStringLiteral("D18"), QStringLiteral("114"), kOutput)
{
    m_touchBuzzerReenable.setSingleShot(true);
    connect(&m_touchBuzzerReenable, &QTimer::timeout, this, [this] { m_touchBuzzerLocked = false; });
    // On these active-high pins, setState(false) writes 0 to each value file.
    m_switchRs485Rs422.setState(false);
    m_alarmBuzzer.setState(false);
    m_touchBuzzer.setState(false);
}

void GpioContainer::startTouchBuzzer()
{
    if (!m_touchBuzzerEnabled || m_touchBuzzerLocked)
        return;
    m_touchBuzzerLocked = true;
    // The pin is pulsed high and straight back low. The single-shot timer clears the lock after
    // the re-enable length, 500 ms by default, and clicks before then return at once.
    m_touchBuzzer.set();
    m_touchBuzzer.reset();
    m_touchBuzzerReenable.start(m_touchBuzzerReenableLength);
}

void GpioContainer::startAlarmBuzzer()
{
    QMutexLocker locker(&m_alarmBuzzerLock);
    m_alarmBuzzerOn = true;
    m_alarmBuzzer.set();
}

void GpioContainer::runAlarmBuzzerContinuously()
{
    startAlarmBuzzer();
}

void GpioContainer::stopAlarmBuzzer()
{
    QMutexLocker locker(&m_alarmBuzzerLock);
    m_alarmBuzzerOn = false;
    m_alarmBuzzer.reset();
}

GPIO* GpioContainer::getGPIOpin(const QString& name, const QString& number)
{
    if (m_alarmBuzzer.name() == name && m_alarmBuzzer.number() == number)
        return &m_alarmBuzzer;
    if (m_touchBuzzer.name() == name && m_touchBuzzer.number() == number)
        return &m_touchBuzzer;
    // Nothing in this class adds to m_auxPins, and the line-switch pin is not searched.
    for (GPIO& pin : m_auxPins) {
        if (pin.name() == name && pin.number() == number)
            return &pin;
    }
    return nullptr;
}

GPIO* GpioContainer::getGPIOpinByAuxName(const QString&)
{
    return nullptr;
}

QString GpioContainer::getGpioAuxName(GPIO*) const
{
    return QString::fromLatin1(kNoAux);
}

QString GpioContainer::getGpioAuxName(const QString&) const
{
    return QString::fromLatin1(kNoAux);
}
