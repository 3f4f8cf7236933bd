/*
 * Sends the device start-up sentence with the display setup's local SFI, and on a display reacts
 * to another unit's start-up. When the announced SFI is the display's paired SFI and the sentence
 * passes the sender check, the display re-emits PairedSFIChanged with the unchanged SFI. Its
 * listeners then act as though the pairing had just changed.
 */
#include "handlervevidevstart.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "system/systeminformation.h"

namespace
{
CU_R210_Setup* displaySetup()
{
    ESLocalSetup* local = ESDataClass::instance()->getESLocalSetup();
    return local ? local->getDisplaySetup() : nullptr;
}
} // namespace

HandlerVeviDevStart::HandlerVeviDevStart(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("DEVSTART"), false, parent, true, false, false)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
{
    addPort(UDP);
}

void HandlerVeviDevStart::prepareMessageForSending(NmeaMessage* message)
{
    // A missing field or a missing display setup leaves the message as it is.
    ValidatedProperty* field = message ? message->field("LocalSfi") : nullptr;
    CU_R210_Setup* display = displaySetup();
    if (!field || !display)
        return;
    field->setValid(false);
    field->setStringValue(display->getLocalSFI());
}

void HandlerVeviDevStart::handleReceivedMessage(NmeaMessage* message)
{
    // The junction box drops every start-up sentence.
    if (!message || m_junction_box)
        return;
    CU_R210_Setup* display = displaySetup();
    const QString sender = SentenceText::fieldText(message, "LocalSfi");
    // An empty SFI is refused even when the paired SFI is empty too, so an unpaired display never
    // reacts.
    if (!display || sender.isEmpty() || sender != display->getPairedSFI())
        return;
    // A sentence that does not pass SenderCheck::isFrom for the SFI it names is ignored.
    if (!SenderCheck::isFrom(message, sender))
        return;
    emit display->PairedSFIChanged(display->getPairedSFI());
}
