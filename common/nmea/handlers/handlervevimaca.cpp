/*
 * Applies MAC address commands from senders that pass SenderCheck::mayCommand. An address accepted
 * by CU_R210_Setup::isMacAddressText goes into the kx40 setup on a junction box, or into the
 * display setup otherwise, and that setup is written to file.
 */
#include "handlervevimaca.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "system/systeminformation.h"

#include <QDebug>

HandlerVeviMaca::HandlerVeviMaca(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup)
    : NmeaHandler(nullptr, QStringLiteral("MACA"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
{
}

void HandlerVeviMaca::handleReceivedMessage(NmeaMessage* message)
{
    // The sender check comes before any field is read, so a refused sender leaves no log line.
    if (!SenderCheck::mayCommand(message))
        return;
    // The address goes on to the interface command and file: the sentence's
    // own rule also admits "-" separators, which those do not take.
    const QString address = SentenceText::fieldText(message, "MacAddress");
    if (!CU_R210_Setup::isMacAddressText(address)) {
        qDebug().noquote() << "HandlerVeviMaca: refused MAC address " + address;
        return;
    }
    // The junction box also serializes the property before writing it to file. The display only
    // writes its file.
    if (SystemInformation::instance().isSoftwareJB()) {
        // When the setup for this kind of unit is missing, the command is dropped after
        // validation.
        if (!m_kx40)
            return;
        m_kx40->setMacAddress(address);
        m_kx40->serializeSingleProperty(QStringLiteral("MacAddress"));
        m_kx40->writeToFile();
        return;
    }
    if (!m_display)
        return;
    m_display->setMacAddress(address);
    m_display->writeToFile();
}
