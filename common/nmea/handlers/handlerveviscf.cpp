#include "handlerveviscf.h"

#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/eskx40setup.h"
#include "settings/ipvalidator.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/validatorfactory.h"
#include "system/systeminformation.h"

#include <QDebug>

#include <memory>

namespace {

// The dotted address of the four address fields, or an empty text when the
// address validator refuses it (a missing or wrong part).
QString receivedAddress(const NmeaMessage* message)
{
    QStringList parts;
    for (const char* field : {"IP1", "IP2", "IP3", "IP4"})
        parts.append(SentenceText::fieldText(message, field));
    const QString address = parts.join(QLatin1Char('.'));
    return IpValidator(QStringLiteral("- Invalid value!")).validate(address) ? address : QString();
}

// A value that the setting's own validator accepts; a field without
// validator takes any value. An SFI must also not be taken by another device.
bool acceptedFor(const QObject* setup, const QString& fieldName, const QString& value)
{
    const std::unique_ptr<Validator> validator = ValidatorFactory::createForField(
        setup, fieldName, ListOfSfisOnNetwork::instance()->getAddressOfListOfAllSfisOnNetwork());
    if (!validator || validator->validate(value))
        return true;
    qDebug().noquote() << "HandlerVeviScf: refused " + fieldName + " " + value;
    return false;
}

// The received text of a field when it is valid in the sentence and, with
// the prefix put in front, acceptable for the setting; empty otherwise.
QString settingValue(const NmeaMessage* message, const char* fieldName, const QObject* setup,
                     const QString& settingName, const QString& prefix = QString())
{
    if (!SentenceText::isFieldValid(message, fieldName))
        return QString();
    const QString value = prefix + SentenceText::fieldText(message, fieldName);
    return acceptedFor(setup, settingName, value) ? value : QString();
}

// The group index of the sentence's group number 1 to 8, or -1.
int receivedGroupIndex(const NmeaMessage* message)
{
    return SentenceText::isFieldValid(message, "Group") ? SentenceText::fieldNumber(message, "Group") - 1 : -1;
}

} // namespace

HandlerVeviScf::HandlerVeviScf(QObject* parent, ESKX40Setup* kx40Setup, CU_R210_Setup* displaySetup)
    : NmeaHandler(nullptr, QStringLiteral("SCF"), false, parent, true, false, false)
    , m_kx40(kx40Setup)
    , m_display(displaySetup)
{
}

void HandlerVeviScf::handleReceivedMessage(NmeaMessage* message)
{
    if (!SenderCheck::mayCommand(message))
        return;
    if (SystemInformation::instance().isSoftwareJB())
        applyToJunctionBoxSetup(message);
    else
        applyToDisplaySetup(message);
}

// Through the setters, so that the display setup's own checks of the
// address and the texts apply as for any other change.
void HandlerVeviScf::applyToDisplaySetup(NmeaMessage* message)
{
    if (!m_display) {
        qDebug().noquote() << "HandlerVeviScf: no display setup, configuration not set";
        return;
    }
    const QString prefix = SystemInformation::instance().systemMnemonic();

    const QString name = settingValue(message, "SystemName", m_display, QStringLiteral("SystemName"));
    if (!name.isEmpty())
        m_display->setSystemName(name);

    const QString address = receivedAddress(message);
    if (!address.isEmpty())
        m_display->setIP(address);

    const QString localSfi = settingValue(message, "LocalSfi", m_display, QStringLiteral("LocalSFI"), prefix);
    if (!localSfi.isEmpty() && localSfi != m_display->getLocalSFI())
        m_display->setLocalSFI(localSfi);

    const QString pairedSfi = settingValue(message, "PairedSfi", m_display, QStringLiteral("PairedSFI"), prefix);
    if (!pairedSfi.isEmpty() && pairedSfi != m_display->getPairedSFI())
        m_display->setPairedSFI(pairedSfi);

    const int group = receivedGroupIndex(message);
    if (group >= 0)
        m_display->setGroup(group);

    m_display->writeToFile();
}

void HandlerVeviScf::applyToJunctionBoxSetup(NmeaMessage* message)
{
    if (!m_kx40) {
        qDebug().noquote() << "HandlerVeviScf: no junction-box setup, configuration not set";
        return;
    }
    const QString prefix = SystemInformation::instance().systemMnemonic();

    const QString name = settingValue(message, "SystemName", m_kx40, QStringLiteral("SystemName"));
    if (!name.isEmpty())
        m_kx40->setSystemName(name);

    const QString address = receivedAddress(message);
    if (!address.isEmpty()) {
        qDebug().noquote() << "handler IP " + address;
        if (address != m_kx40->getIP())
            m_kx40->setIP(address);
    }

    const QString localSfi = settingValue(message, "LocalSfi", m_kx40, QStringLiteral("LocalSFI"), prefix);
    if (!localSfi.isEmpty() && localSfi != m_kx40->getLocalSFI())
        m_kx40->setLocalSFI(localSfi);

    // The junction box is paired by the displays, not by configuration.
    const int group = receivedGroupIndex(message);
    if (group >= 0)
        m_kx40->setGroup(group);

    // The display program keeps its copy of these four in step.
    for (const char* field : {"SystemName", "IP", "LocalSFI", "Group"})
        m_kx40->serializeSingleProperty(QString::fromLatin1(field));
    m_kx40->writeToFile();
}
