/*
 * Handles operating mode commands from senders that pass SenderCheck::mayCommand. A version-0
 * command with id 98 puts the kx40 setup back into normal mode and serializes that property. Any
 * other version or command id is ignored.
 */
#include "handlerveviicm.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/eskx40setup.h"

namespace {
const int kSupportedVersion = 0;
const int kReturnToNormal = 98;
// ESKX40Setup::SystemInNormalOrStandbyMode
const int kNormal = 0;
}

HandlerVeviIcm::HandlerVeviIcm(QObject* parent, ESKX40Setup* kx40Setup)
    : NmeaHandler(nullptr, QStringLiteral("ICM"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
{
}

void HandlerVeviIcm::handleReceivedMessage(NmeaMessage* message)
{
    if (!m_kx40 || !SenderCheck::mayCommand(message))
        return;
    // Any other message version is dropped whole before the command id is read.
    if (SentenceText::fieldNumber(message, "MessageVersion") != kSupportedVersion)
        return;
    if (SentenceText::fieldNumber(message, "CommandId") != kReturnToNormal)
        return;
    // The setter is skipped when the mode is already normal, but the property is serialized either
    // way, so each accepted command serializes the current mode.
    if (m_kx40->getSystemInNormalOrStandbyMode() != kNormal)
        m_kx40->setSystemInNormalOrStandbyMode(kNormal);
    m_kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
}
