#include "settings/cu_r210_setup.h"

#include "settings/linesafetext.h"
#include "settings/networkaddresstext.h"

#include <QDebug>

bool CU_R210_Setup::isIpAddressText(const QString& text)
{
    return NetworkAddressText::isIpAddress(text);
}

bool CU_R210_Setup::isMacAddressText(const QString& text)
{
    return NetworkAddressText::isMacAddress(text);
}

// The address goes on to the interface command and the interface file, so
// only the exact form (or the never-set marker) is taken; anything else
// leaves the setting unchanged.
void CU_R210_Setup::setIP(const QString& value)
{
    if (!NetworkAddressText::acceptedIp(QStringLiteral("IP"), value))
        return;
    m_IP = value;
    emit IPChanged(value);
}

void CU_R210_Setup::setMacAddress(const QString& value)
{
    if (!NetworkAddressText::acceptedMac(QStringLiteral("MacAddress"), value))
        return;
    m_MacAddress = value;
    emit MacAddressChanged(value);
}

// Names and SFIs can come from outside (configuration sentences); a text
// with a separator or blank would break the setup line and file.
void CU_R210_Setup::setSystemName(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("SystemName"), value))
        return;
    m_SystemName = value;
    emit SystemNameChanged(value);
}

void CU_R210_Setup::setLocalSFI(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("LocalSFI"), value))
        return;
    if (value != m_LocalSFI)
        m_previous_LocalSFI = m_LocalSFI;
    m_LocalSFI = value;
    emit LocalSFIChanged(value);
}

void CU_R210_Setup::setPairedSFI(const QString& value)
{
    if (!LineSafeText::accepted(QStringLiteral("PairedSFI"), value))
        return;
    if (value != m_PairedSFI)
        m_previous_PairedSFI = m_PairedSFI;
    m_PairedSFI = value;
    emit PairedSFIChanged(value);
}
