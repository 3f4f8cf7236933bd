/*
 * Answers any configuration request with two CFGR sentences that describe this unit.
 * configurationReport reads the kx40 and options setups on a junction box, or the kx40 and display
 * setups otherwise. It builds part 1 from system type, name, serial number, version and
 * transceiver data, and part 2 from address, MAC, SFIs and group. The reply goes out through the
 * CFGR handler found beside this one, not through this handler.
 */
#include "handlervevigcf.h"

#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/softwareversionparser.h"
#include "system/systeminformation.h"

#include <QDebug>

namespace {

// One CFGR sentence with its part index and eight parameters.
QString cfgrSentence(int partIndex, const QStringList& params)
{
    // The part index comes first, so with eight parameters each sentence carries nine fields after
    // its talker and type.
    return SentenceText::compose(QLatin1String(NmeaMessage::ProprietaryTalker), QStringLiteral("CFGR"),
                                 QStringList{QString::number(partIndex)} + params);
}

// The four parts of a dotted address, or "Ip0".."Ip3" when it has not four.
QStringList addressParts(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() == 4)
        return parts;
    // Placeholders keep part 2 at its field count when the address is unset or malformed. For
    // example, "10.0.0" has three parts and is replaced whole.
    return {QStringLiteral("Ip0"), QStringLiteral("Ip1"), QStringLiteral("Ip2"), QStringLiteral("Ip3")};
}

// An SFI as the sentences carry it: without its two-letter prefix.
QString sfiDigits(const QString& sfi)
{
    // For example, "AB1234" becomes "1234". A text shorter than two characters becomes empty.
    return sfi.mid(2);
}

} // namespace

HandlerVeviGcf::HandlerVeviGcf(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup,
                               ESOptionsSetup* optionsSetup)
    : NmeaHandler(nullptr, QStringLiteral("GCF"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
    , m_options(optionsSetup)
{
}

QStringList HandlerVeviGcf::configurationReport() const
{
    const SystemInformation& system = SystemInformation::instance();
    const bool junctionBox = system.isSoftwareJB();
    // The kx40 setup is needed on both kinds of unit. The options setup is needed only on a
    // junction box, the display setup only on a display. An empty list tells the caller not to
    // answer.
    if (!m_kx40 || (junctionBox ? !m_options : !m_display)) {
        qDebug().noquote() << "HandlerVeviGcf: no setups, configuration request not answered";
        return {};
    }

    // An empty system type id falls back to "150".
    const QString systemType = system.systemTypeId().isEmpty() ? QStringLiteral("150") : system.systemTypeId();
    // Underscores in the stored name become spaces in the report.
    const QString systemName = m_kx40->getSystemName().replace(QLatin1Char('_'), QLatin1Char(' '));
    QString serialNumber;
    QString softwareVersion;
    QString address;
    QString macAddress;
    QString localSfi;
    QString pairedSfi;
    int group = 0;
    // The transceiver fields stay empty on a display, and pairedSfi stays empty on a junction box.
    // Each kind still sends every field position.
    QString transceiverSerial;
    QString transceiverFirmware;
    if (junctionBox) {
        serialNumber = QString::number(m_kx40->getKX40SerialNumber());
        softwareVersion = m_kx40->getSoftwareVersion();
        address = m_kx40->getIP();
        macAddress = m_kx40->getMacAddress();
        localSfi = m_kx40->getLocalSFI();
        group = m_kx40->getGroup();
        transceiverSerial = m_options->getTransceiverSerialNumber();
        transceiverFirmware = m_options->getTranscieverFirmwareVersion();
    } else {
        serialNumber = QString::number(m_display->getDisplaySerialNumber());
        softwareVersion = m_display->getSoftwareVersion();
        address = m_display->getIP();
        macAddress = m_display->getMacAddress();
        localSfi = m_display->getLocalSFI();
        pairedSfi = sfiDigits(m_display->getPairedSFI());
        group = m_display->getGroup();
    }

    // Exactly eight parameters. The two trailing empty strings pad part 1 to the length of part 2,
    // which is four address parts plus four values.
    const QStringList first = {systemType,
                               systemName,
                               serialNumber,
                               SoftwareVersionParser(softwareVersion).getVersionNumber(),
                               transceiverSerial,
                               transceiverFirmware,
                               QString(),
                               QString()};
    // Group is sent one higher, so a stored group 0 appears as "1".
    const QStringList second = addressParts(address)
                               + QStringList{macAddress, sfiDigits(localSfi), pairedSfi, QString::number(group + 1)};
    // Part 1 comes first in the list, part 2 second.
    return {cfgrSentence(1, first), cfgrSentence(2, second)};
}

// Answered whoever asks: the report is the unit's identity card for the
// service tools on the network.
void HandlerVeviGcf::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Nothing is looked up or sent when the setups needed are missing.
    const QStringList report = configurationReport();
    if (report.isEmpty())
        return;
    const QString proprietary = QLatin1String(NmeaMessage::ProprietaryTalker);
    // The CFGR handler is found by talker and type beside this one. Without it the request goes
    // unanswered.
    NmeaHandler* cfgr = NmeaHandlerContainer::handlerBeside(this, proprietary, QStringLiteral("CFGR"));
    if (!cfgr) {
        qDebug().noquote() << "HandlerVeviGcf: no CFGR handler, configuration request not answered";
        return;
    }
    cfgr->sendListOfPreparedMessages(report);
}
