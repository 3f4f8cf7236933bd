/*
 * Exchanges DDC dimming sentences between the remote dimming setup and other displays. A local
 * brightness change arrives through currentBrightnessChanged and is sent as a command with status
 * C when the operation mode allows sending. A received command with status C is written into the
 * setup in the receive modes and answered with a copy of itself carrying status R. A single-shot
 * hold-off timer is started by each sent command and each accepted received command; a command
 * arriving while it runs is only reported, not applied.
 */
#include "handlerddc.h"

#include "nmea/messages/msgddc.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/sentencetext.h"
#include "settings/remotedimmingsetup.h"
#include "system/systeminformation.h"

#include <QTimer>

#include <memory>

namespace {

// Hold-off length in milliseconds, counted from the command that starts the timer; later commands
// do not restart it.
const int kHoldOffMs = 3000;

// RemoteDimmingSetup::OperationMode
enum OperationMode { Receive = 0, ReceiveAndSend = 1, Send = 2, Off = 3 };
// RemoteDimmingSetup::IgnorePercentageInDdc
const int kIgnorePercentage = 0;

} // namespace

HandlerDdc::HandlerDdc(QObject* parent, RemoteDimmingSetup* dimmingSetup)
    : NmeaHandler(dimmingSetup, QStringLiteral("DDC"), false, parent, false, true, false)
    , m_setup(dimmingSetup)
    , m_hold_off(new QTimer(this))
{
    // UDP always; Serial_1 is added only on a software junction box.
    addPort(UDP);
    // The junction box also passes dimming on to the first serial port.
    if (SystemInformation::instance().isSoftwareJB())
        addPort(Serial_1);
    // Single-shot, so isActive() turns false by itself once the 3 s have passed.
    m_hold_off->setSingleShot(true);
    m_hold_off->setInterval(kHoldOffMs);
    connect(m_hold_off, &QTimer::timeout, this, &HandlerDdc::holdOffElapsed);
    // Without a setup no brightness signal is connected, and both the send and the receive paths
    // return early.
    if (m_setup)
        connect(m_setup, &RemoteDimmingSetup::CurrentBrightnessPercentageChanged, this,
                &HandlerDdc::currentBrightnessChanged);
}

bool HandlerDdc::isHoldingOff() const
{
    return m_hold_off->isActive();
}

void HandlerDdc::holdOffElapsed()
{
    m_hold_off->stop();
}

// Starting only when inactive keeps a burst from stretching the window: commands at 0 s and 2 s
// still end it at 3 s.
void HandlerDdc::startHoldOff()
{
    if (!m_hold_off->isActive())
        m_hold_off->start();
}

void HandlerDdc::currentBrightnessChanged(int brightness)
{
    const int mode = m_setup->getOperationMode();
    // In Receive and Off modes a local brightness change is never sent.
    if (mode == ReceiveAndSend || mode == Send)
        sendCommandMessage(brightness);
}

void HandlerDdc::sendCommandMessage(int brightness)
{
    if (!m_setup)
        return;
    startHoldOff();
    // -1 asks for the setup's stored percentage; the Send-mode answer to a serial command uses it.
    const int sent = brightness == -1 ? m_setup->getCurrentBrightnessPercentage() : brightness;
    // Fields: dimming preset, brightness percentage, colour palette, and status C marking a
    // command.
    sendPreparedMessage(SentenceText::compose(SystemInformation::instance().systemMnemonic(), QStringLiteral("DDC"),
                                              {m_setup->getDimmingPreset(), QString::number(sent),
                                               m_setup->getColorPalette(), QStringLiteral("C")}));
}

// Answers a command by copying all its fields into a new sentence under our own talker and setting
// status R.
void HandlerDdc::sendReportMessage(MsgDdc* command)
{
    if (!command)
        return;
    std::unique_ptr<NmeaMessage> report(
        NmeaBaseFactory::createInstance(SystemInformation::instance().systemMnemonic(), QStringLiteral("DDC")));
    if (!report)
        return;
    report->cloneProperties(command);
    SentenceText::setFieldText(report.get(), "Status", QStringLiteral("R"));
    sendPreparedMessage(report->getCompleteMessage());
}

void HandlerDdc::handleReceivedMessage(NmeaMessage* message)
{
    auto* command = qobject_cast<MsgDdc*>(message);
    if (!command || !m_setup)
        return;
    // Status reports of other displays are not answered.
    if (SentenceText::fieldText(command, "Status") != QLatin1String("C"))
        return;
    // During the hold-off the command is not applied, only acknowledged with a report.
    if (isHoldingOff()) {
        sendReportMessage(command);
        return;
    }
    // An accepted command opens a new hold-off, so a repeat within 3 s is only reported.
    startHoldOff();

    const QString brightness = QStringLiteral("BrightnessPercentage");
    // When the setup says to ignore the percentage, the command's brightness is marked invalid
    // before its validity is passed on below.
    if (m_setup->getIgnorePercentageInDdc() == kIgnorePercentage)
        command->getBrightnessPercentage()->setValid(false);
    // The setup's brightness property takes the command's validity for the duration of the write
    // below; it is set back to valid after the mode switch.
    m_setup->setPropertyValid(brightness, command->getBrightnessPercentage()->isValid());
    switch (m_setup->getOperationMode()) {
    case Receive:
    case ReceiveAndSend:
        writeObjectProperties(command);
        break;
    case Send:
        // Dimming from a serial port is answered with this display's own
        // dimming; dimming from the network is left to its sender.
        if (command->source_channel() != QLatin1String("UDP"))
            sendCommandMessage(-1);
        break;
    default:
        break;
    }
    // Restores brightness validity whatever the mode did with the command.
    m_setup->setPropertyValid(brightness, true);
    // Every command that gets past the hold-off check is reported, in every mode including Off.
    sendReportMessage(command);
}
