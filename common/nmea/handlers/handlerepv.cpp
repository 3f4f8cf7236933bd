/*
 * Acts on EPV equipment property commands addressed to this unit and answers them. A command with
 * status C is taken only when its equipment type followed by its unique identifier equals the
 * local SFI, read from the KX40 setup on a software junction box and from the display setup
 * otherwise, and SenderCheck lets the sender command; a refused sender gets a NAK. A taken
 * property is forwarded through emitter() as signalForwardEpvCommand with its value and answered
 * by a copy of the command with status R. The operating mode is handled on every unit, the other
 * properties only on a junction box. Reports and NAKs are pointed by answerOnPortOf at the serial
 * port the command came in on.
 */
#include "handlerepv.h"

#include "net/nmeagroupinfo.h"
#include "nmea/messages/msgepv.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "system/systeminformation.h"

#include <QDebug>

#include <memory>

namespace {

// Values of the PropertyIdentifier field that this handler acts on.
const int kOperatingMode = 2;
const int kCombinedGain = 2003;
const int kRange = 2004;
const int kPictureSpeed = 2005;
const int kAutoFunctions = 2006;
const int kPage = 2007;
// Value of ESOptionsSetup::getAutoFunctions() that means auto functions are on.
const int kAutoFunctionsOn = 0;
// NAK reason codes, sent together with the refusal texts below.
const int kReasonAutoFunctionActive = 10;
const int kReasonAccessDenied = 5;

// Answers go back on the port the command came in on, and only there beside
// the ports whose setup enables the sentence.
void answerOnPortOf(NmeaHandler* handler, const NmeaMessage* command)
{
    const int port = NmeaGroupInfo::getPortEnumFromName(command->source_channel());
    // A channel that is not a serial port in Serial_1..Add_Serial_3, such as UDP, leaves the
    // handler with an empty port list.
    if (port < Serial_1 || port > Add_Serial_3) {
        handler->setListOfPorts({});
        return;
    }
    // Replaces the handler's port list with only the command's port.
    handler->setListOfPorts({static_cast<Port>(port)});
}

} // namespace

// Any setup pointer may be null; the receive path checks the one the unit type needs.
HandlerEpv::HandlerEpv(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup,
                       ESOptionsSetup* optionsSetup)
    : NmeaHandler(nullptr, QStringLiteral("EPV"), false, parent, false, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
    , m_options(optionsSetup)
{
}

void HandlerEpv::handleReceivedMessage(NmeaMessage* message)
{
    auto* command = qobject_cast<MsgEpv*>(message);
    if (!command)
        return;
    // Reports of other equipment are not acted on.
    if (SentenceText::fieldText(command, "SentenceStatus") != QLatin1String("C"))
        return;
    const bool junctionBox = SystemInformation::instance().isSoftwareJB();
    // A junction box needs the KX40 setup and a display needs the display setup; without it the
    // command is dropped.
    if (junctionBox ? !m_kx40 : !m_display)
        return;
    const QString ownSfi = junctionBox ? m_kx40->getLocalSFI() : m_display->getLocalSFI();
    // Type and identifier are joined with no separator, so the pair must spell the local SFI
    // exactly.
    const QString target =
        SentenceText::fieldText(command, "EquipmentType") + SentenceText::fieldText(command, "UniqueIdentifier");
    if (target != ownSfi)
        return;
    // A refused sender gets reason code 5 and nothing is forwarded.
    if (!SenderCheck::mayCommand(command)) {
        sendNakMessage(kReasonAccessDenied, QStringLiteral("ACCESS DENIED"), command);
        return;
    }
    // Only commands taken are told: the refused ones are told, bounded, by the sender check.
    qDebug().noquote() << "EPV ::: " + command->getCompleteMessage().trimmed();

    const int property = SentenceText::fieldNumber(command, "PropertyIdentifier");
    // The operating mode is taken on both kinds of unit; every other property needs a junction
    // box.
    if (property == kOperatingMode) {
        forwardAndReport(property, command);
        return;
    }
    if (!junctionBox)
        return;
    switch (property) {
    case kPictureSpeed:
    case kAutoFunctions:
    case kPage:
        forwardAndReport(property, command);
        break;
    case kCombinedGain:
    case kRange:
        // Gain and range are refused with reason 10 while auto functions are on; without an
        // options setup they are always forwarded.
        if (m_options && m_options->getAutoFunctions() == kAutoFunctionsOn)
            sendNakMessage(kReasonAutoFunctionActive, QStringLiteral("AUTO FUNCTION IS ACTIVE"), command);
        else
            forwardAndReport(property, command);
        break;
    // Unknown property identifiers are dropped with neither a report nor a NAK.
    default:
        break;
    }
}

// The forward signal is emitted before the report, and the report is sent whatever the listeners
// do.
void HandlerEpv::forwardAndReport(int property, MsgEpv* command)
{
    emit emitter()->signalForwardEpvCommand(property, SentenceText::fieldText(command, "ValueOfProperty"));
    sendStatusReportMsg(command);
}

void HandlerEpv::sendStatusReportMsg(MsgEpv* command)
{
    if (!command)
        return;
    std::unique_ptr<NmeaMessage> report(
        NmeaBaseFactory::createInstance(SystemInformation::instance().systemMnemonic(), QStringLiteral("EPV")));
    if (!report)
        return;
    report->cloneProperties(command);
    SentenceText::setFieldText(report.get(), "SentenceStatus", QStringLiteral("R"));
    // The port list is narrowed just before sending, so the report follows the command's channel.
    answerOnPortOf(this, command);
    sendPreparedMessage(report->getCompleteMessage());
}

void HandlerEpv::sendNakMessage(int reasonCode, const QString& text, MsgEpv* command)
{
    if (!command)
        return;
    const QString talker = SystemInformation::instance().systemMnemonic();
    // The NAK goes out through the NAK handler beside this one, so the port selection is applied
    // to that handler, not to this one.
    NmeaHandler* nakHandler = NmeaHandlerContainer::handlerBeside(this, talker, QStringLiteral("NAK"));
    if (!nakHandler) {
        qDebug().noquote() << "HandlerEpv: no NAK handler, refusal not sent";
        return;
    }
    // Fields: the command's talker, EPV, the sender's SFI from its third character on, the reason
    // code and the text.
    const QString nak = SentenceText::compose(talker, QStringLiteral("NAK"),
                                              {command->getId(), QStringLiteral("EPV"), command->getSource_sfi().mid(2),
                                               QString::number(reasonCode), text});
    answerOnPortOf(nakHandler, command);
    nakHandler->sendPreparedMessage(nak);
}
