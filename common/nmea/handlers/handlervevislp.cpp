/*
 * Applies SLP standby commands to the junction-box setup. A command counts only when the sender
 * may command and the junction-box setup exists, even on a display. Its target must also be this
 * system's junction box: on the junction box its own local SFI, on a display the paired SFI, and
 * never an empty one.
 */
#include "handlervevislp.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "system/systeminformation.h"

namespace {
// ESKX40Setup::SystemInNormalOrStandbyMode
const int kNormal = 0;
const int kStandby = 1;
}

HandlerVeviSlp::HandlerVeviSlp(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup)
    : NmeaHandler(nullptr, QStringLiteral("SLP"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
{
}

void HandlerVeviSlp::handleReceivedMessage(NmeaMessage* message)
{
    if (!m_kx40 || !SenderCheck::mayCommand(message))
        return;
    QString junctionBoxSfi;
    if (SystemInformation::instance().isSoftwareJB())
        junctionBoxSfi = m_kx40->getLocalSFI();
    else if (m_display)
        junctionBoxSfi = m_display->getPairedSFI();
    if (junctionBoxSfi.isEmpty() || SentenceText::fieldText(message, "TargetSfi") != junctionBoxSfi)
        return;
    // An empty field is the new sentence's 0: normal mode.
    const int mode = SentenceText::fieldNumber(message, "SetToSleep") != 0 ? kStandby : kNormal;
    if (m_kx40->getSystemInNormalOrStandbyMode() != mode)
        m_kx40->setSystemInNormalOrStandbyMode(mode);
    // Serialized on every accepted command, also when the mode did not change.
    m_kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
}
