/*
 * Setters for the junction box fields that are declared with their own setter. Each one checks the
 * incoming text with a validator class and returns on refusal, leaving the field as it was and
 * emitting nothing. On acceptance it stores the value and emits the change signal, even when the
 * value is unchanged. The local SFI setter also keeps the value it replaces. The serial number
 * goes through the shared serial-number store and emits no signal.
 */
#include "eskx40setup.h"

#include "settings/linesafetext.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/maintenancepassword.h"
#include "settings/networkaddresstext.h"
#include "settings/serialnumbercontroller.h"

#include <QDebug>

ESKX40Setup::ESKX40Setup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

ESKX40Setup::ESKX40Setup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESKX40Setup::ESKX40Setup(const ESKX40Setup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESKX40Setup::setIP(const QString& value)
{
    // The address goes on to interface commands: only its exact form is taken.
    if (!NetworkAddressText::acceptedIp(QStringLiteral("IP"), value))
        return;
    m_IP = value;
    emit IPChanged(value);
}

void ESKX40Setup::setMacAddress(const QString& value)
{
    if (!NetworkAddressText::acceptedMac(QStringLiteral("MacAddress"), value))
        return;
    m_MacAddress = value;
    emit MacAddressChanged(value);
}

void ESKX40Setup::setLocalSFI(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("LocalSFI"), value))
        return;
    // Only a real change moves the old value aside, so setting the same SFI twice keeps the
    // earlier one for getPreviousLocalSFI.
    if (value != m_LocalSFI)
        m_previous_LocalSFI = m_LocalSFI;
    m_LocalSFI = value;
    emit LocalSFIChanged(value);
}

void ESKX40Setup::setSystemName(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("SystemName"), value))
        return;
    m_SystemName = value;
    emit SystemNameChanged(value);
}

void ESKX40Setup::setSoftwareVersion(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("SoftwareVersion"), value))
        return;
    m_SoftwareVersion = value;
    emit SoftwareVersionChanged(value);
}

void ESKX40Setup::setAlwaysAcceptedSFI(const QString& value)
{
    if (!ListOfSfisOnNetwork::isSfiText(value)) {
        qDebug().noquote() << "Refused text for AlwaysAcceptedSFI: " + value;
        return;
    }
    m_AlwaysAcceptedSFI = value;
    emit AlwaysAcceptedSFIChanged(value);
}

void ESKX40Setup::setMaintenancePasswordHash(const QString& value)
{
    // The refused text is not logged: it may be a password typed in clear.
    if (!MaintenancePassword::isHashText(value)) {
        qDebug().noquote() << "Refused text for MaintenancePasswordHash";
        return;
    }
    m_MaintenancePasswordHash = value;
    emit MaintenancePasswordHashChanged(value);
}

void ESKX40Setup::setKX40SerialNumberWithoutNotify(const unsigned& number)
{
    SerialNumberController& store = SerialNumberController::instance();
    // If the store already holds a valid number that differs, the new one is dropped. If the store
    // holds no valid number, or the same one, both the store and the field take it.
    if (store.isCurrentSerialNumberValid() && store.currentSerialNumber() != number)
        return;
    store.setSerialNumber(number);
    m_KX40SerialNumber = number;
}
