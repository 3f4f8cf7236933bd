/*
 * Validating setters for the option texts, plus the self-reset of the default auto-sensor request.
 * Set names are checked by SetupSetName and the other texts by LineSafeText. A refused text leaves
 * the field as it was and emits nothing. An accepted text is stored and announced, even when it is
 * equal to the old one.
 */
#include "esoptionssetup.h"

#include "settings/linesafetext.h"
#include "settings/setupsetname.h"

ESOptionsSetup::ESOptionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // Queued, so listeners connected directly see the 1 before the reset, which runs later from
    // the event loop.
    connect(this, &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged, this,
            &ESOptionsSetup::resetDefaultAutoSensorRequest, Qt::QueuedConnection);
}

void ESOptionsSetup::resetDefaultAutoSensorRequest(int value)
{
    // Only a request (1) is reset. Any 0, including one produced by this reset, is left alone, so
    // the chain stops.
    if (value == 1)
        setRequestDefaultAutoSensorSettings(0);
}

ESOptionsSetup::ESOptionsSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESOptionsSetup::ESOptionsSetup(const ESOptionsSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

void ESOptionsSetup::setSetupSave(const QString& value)
{
    if (!SetupSetName::accepted(QStringLiteral("SetupSave"), value))
        return;
    m_SetupSave = value;
    emit SetupSaveChanged(value);
}

void ESOptionsSetup::setAvailableSetupsList(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("AvailableSetupsList"), value))
        return;
    m_AvailableSetupsList = value;
    emit AvailableSetupsListChanged(value);
}

void ESOptionsSetup::setSetupRestore(const QString& value)
{
    if (!SetupSetName::accepted(QStringLiteral("SetupRestore"), value))
        return;
    m_SetupRestore = value;
    emit SetupRestoreChanged(value);
}

void ESOptionsSetup::setTranscieverHardwareVersion(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("TranscieverHardwareVersion"), value))
        return;
    m_TranscieverHardwareVersion = value;
    emit TranscieverHardwareVersionChanged(value);
}

void ESOptionsSetup::setTranscieverFirmwareVersion(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("TranscieverFirmwareVersion"), value))
        return;
    m_TranscieverFirmwareVersion = value;
    emit TranscieverFirmwareVersionChanged(value);
}

void ESOptionsSetup::setTranscieverCommunicationProtocolVersion(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("TranscieverCommunicationProtocolVersion"), value))
        return;
    m_TranscieverCommunicationProtocolVersion = value;
    emit TranscieverCommunicationProtocolVersionChanged(value);
}

void ESOptionsSetup::setTransceiverSerialNumber(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("TransceiverSerialNumber"), value))
        return;
    m_TransceiverSerialNumber = value;
    emit TransceiverSerialNumberChanged(value);
}
