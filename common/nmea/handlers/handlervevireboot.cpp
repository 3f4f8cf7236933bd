/*
 * Runs the restart agreement for both roles, chosen on every call by whether this program is the
 * software junction box. Received REBOOT sentences pass the sender check and go to
 * handleAsJunctionBox or handleAsDisplay. The junction box collects the SFIs it awaits in
 * m_awaited and restarts through the command runner once that list is empty or its repeats run
 * out. One repeat timer serves both roles: every sent sentence restarts it, and timerTimeout
 * resends the request until the limit is reached.
 */
#include "handlervevireboot.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "settings/listofsfisonnetwork.h"
#include "system/commandjob.h"
#include "system/commandrunner.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QTimer>

namespace {

// Repeat interval while waiting: the first request and ten repeats go out about a second apart,
// and the eleventh timeout, about 11 s after the first send, ends the wait.
const int kRepeatMs = 1000;
// Interval a display switches to once it has answered; its later timeouts return without sending.
const int kAnsweredRepeatMs = 2000;
const int kRestartCommandMs = 30000;
const QString kRequest = QStringLiteral("C");
const QString kAnswer = QStringLiteral("R");

bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

} // namespace

HandlerVeviReboot::HandlerVeviReboot(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup)
    : NmeaHandler(nullptr, QStringLiteral("REBOOT"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
    , m_repeat_timer(new QTimer(this))
{
    addPort(UDP);
    m_repeat_timer->setInterval(kRepeatMs);
    connect(m_repeat_timer, &QTimer::timeout, this, &HandlerVeviReboot::timerTimeout);
}

void HandlerVeviReboot::sendRebootMessage(const QString& description)
{
    // Each role sends its own local SFI; with no matching setup the SFI field goes out empty.
    const QString ownSfi = junctionBox() ? (m_kx40 ? m_kx40->getLocalSFI() : QString())
                                         : (m_display ? m_display->getLocalSFI() : QString());
    sendPreparedMessage(SentenceText::compose(QLatin1String(NmeaMessage::ProprietaryTalker), QStringLiteral("REBOOT"),
                                              {ownSfi, description}));
    m_repeat_timer->start();
}

bool HandlerVeviReboot::isRepeating() const
{
    return m_repeat_timer->isActive();
}

void HandlerVeviReboot::timerTimeout()
{
    // A display that has answered only keeps its timer running.
    if (!junctionBox() && m_answered)
        return;
    ++m_repeat_count;
    if (m_repeat_count <= m_repeat_limit) {
        sendRebootMessage(kRequest);
        return;
    }
    m_repeat_timer->stop();
    // When the repeats run out, only a junction box with an agreement under way and no restart
    // begun reboots; a display just stops repeating. m_reboot_started keeps this from running
    // reboot a second time.
    if (!junctionBox() || !m_reboot_in_progress || m_reboot_started)
        return;
    qDebug().noquote() << "No restart answer from " + m_awaited.join(QStringLiteral(", "))
                              + " after the last request, restarting the unit";
    m_awaited.clear();
    restartUnit();
}

void HandlerVeviReboot::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const QString sender = SentenceText::fieldText(message, "SourceSfi");
    if (!SenderCheck::isFrom(message, sender))
        return;
    const QString description = SentenceText::fieldText(message, "Description");
    // A request restarts the unit; answers to the junction box's own request
    // and the display's answer to its paired junction box command nothing.
    if (junctionBox() && description == kRequest && !SenderCheck::mayCommand(message))
        return;
    if (junctionBox())
        handleAsJunctionBox(sender, description);
    else
        handleAsDisplay(sender);
}

void HandlerVeviReboot::handleAsDisplay(const QString& sender)
{
    // Only the paired junction box is answered, with R whatever description it sent; the slower
    // interval and m_answered then stop the display's repeats.
    if (!m_display || sender != m_display->getPairedSFI())
        return;
    m_repeat_timer->stop();
    m_repeat_timer->setInterval(kAnsweredRepeatMs);
    m_answered = true;
    sendRebootMessage(kAnswer);
}

void HandlerVeviReboot::handleAsJunctionBox(const QString& sender, const QString& description)
{
    if (sender != displayInternalSfi() && !connectedExternalSfis().contains(sender))
        return;
    if (description == kRequest) {
        // A second request while one runs is ignored, so the count and the awaited list are not
        // reset.
        if (m_reboot_in_progress)
            return;
        m_reboot_in_progress = true;
        m_repeat_count = 0;
        // Only external displays are awaited; with none connected, rebootWhenAllAnswered below
        // restarts at once.
        m_awaited = connectedExternalSfis();
        sendRebootMessage(kRequest);
        rebootWhenAllAnswered();
        return;
    }
    // An answer counts only while a restart is being agreed; one that comes
    // unasked must not restart the unit.
    if (!m_reboot_in_progress)
        return;
    m_awaited.removeAll(sender);
    rebootWhenAllAnswered();
}

void HandlerVeviReboot::rebootWhenAllAnswered()
{
    if (!m_awaited.isEmpty() || m_reboot_started)
        return;
    qDebug().noquote() << "Every display agreed, restarting the unit";
    restartUnit();
}

void HandlerVeviReboot::restartUnit()
{
    // Set before the command starts, so answers or timeouts arriving meanwhile cannot start a
    // second reboot.
    m_reboot_started = true;
    CommandJob* job = CommandRunner::instance().start(QStringLiteral("reboot"), {}, kRestartCommandMs);
    connect(job, &CommandJob::finished, this, [this](const CommandRunner::Result& result) {
        // Counts as run only when started, not timed out and exited with 0; on success the
        // agreement state is left as it is.
        restartCommandEnded(result.started && !result.timedOut && result.exitCode == 0);
    });
}

void HandlerVeviReboot::restartCommandEnded(bool ran)
{
    if (ran)
        return;
    qDebug().noquote() << "HandlerVeviReboot: reboot could not be run, the restart is called off";
    endAgreement();
}

void HandlerVeviReboot::endAgreement()
{
    m_repeat_timer->stop();
    m_reboot_in_progress = false;
    m_reboot_started = false;
    m_awaited.clear();
}

QStringList HandlerVeviReboot::connectedExternalSfis() const
{
    return ListOfSfisOnNetwork::instance()->getListOfConnectedSfis_ExternalOnly();
}

QString HandlerVeviReboot::displayInternalSfi() const
{
    return ListOfSfisOnNetwork::instance()->get_CU_COMPACT_Linux_InternalSfi();
}
