/*
 * Holds the build's fixed identity and the role chosen at start. selectRole records the role in
 * file-level state; instance() then creates the one shared object from it on first use and marks
 * it created, after which selectRole accepts only the same role. The constructor derives every
 * flag from the build constants and the role's software part, and it aborts on an unknown product
 * type.
 */
#include "systeminformation.h"

#include <QDebug>

#include <cstdlib>

namespace {
// Constants of the build, the same in both programs.
const char* const kHardwarePart = "CU";
const char* const kOperatingSystem = "LINUX";
const char* const kProductType = "TKA100";
const char* const kSystemMnemonic = "SD";
const char* const kSystemTypeId = "150";

bool g_roleSelected = false;
// This is only a default: instance() refuses to run until selectRole has set g_roleSelected.
SystemInformation::Role g_role = SystemInformation::Role::Display;
bool g_instanceCreated = false;

QString softwarePartOf(SystemInformation::Role role)
{
    // Any role other than JunctionBox gives the "CU" software part.
    return role == SystemInformation::Role::JunctionBox ? QStringLiteral("JB") : QStringLiteral("CU");
}
}

void SystemInformation::selectRole(Role role)
{
    // Repeating the role already in force is allowed even after creation; only a different role
    // stops the program.
    if (g_instanceCreated && role != g_role)
        qFatal("SystemInformation::selectRole - the role is fixed once the build identity exists");
    g_role = role;
    g_roleSelected = true;
}

bool SystemInformation::roleSelected()
{
    return g_roleSelected;
}

SystemInformation& SystemInformation::instance()
{
    if (!g_roleSelected)
        qFatal("SystemInformation::instance - the program's role was not selected at start");
    // The lambda runs once, on the first call, so the object takes the role in force at that
    // moment; it is never deleted.
    static SystemInformation* info = [] {
        g_instanceCreated = true;
        return new SystemInformation(softwarePartOf(g_role));
    }();
    return *info;
}

SystemInformation SystemInformation::forRole(Role role)
{
    // Builds a separate copy without touching the shared instance or g_instanceCreated.
    return SystemInformation(softwarePartOf(role));
}

SystemInformation::SystemInformation(const QString& softwarePart)
    : m_hardwarePart(kHardwarePart)
    , m_softwarePart(softwarePart)
    , m_operatingSystem(kOperatingSystem)
    , m_productType(kProductType)
    , m_systemMnemonic(kSystemMnemonic)
    , m_systemTypeId(kSystemTypeId)
{
    m_isHardwareJB = m_hardwarePart == QLatin1String("JB");
    m_isHardwareCU = m_hardwarePart == QLatin1String("CU");
    m_isSoftwareJB = m_softwarePart == QLatin1String("JB");
    m_isSoftwareCU = m_softwarePart == QLatin1String("CU");
    m_isWindows = m_operatingSystem == QLatin1String("WINDOWS");
    m_isLinux = m_operatingSystem == QLatin1String("LINUX");
    m_isTka100 = m_productType == QLatin1String("TKA100");
    m_isTka200 = m_productType == QLatin1String("TKA200");
    m_isTka300 = m_productType == QLatin1String("TKA300");
    m_isOrbIta1000 = m_productType == QLatin1String("ORB_ITA1000");
    m_isOrbIta2000 = m_productType == QLatin1String("ORB_ITA2000");
    m_isQv8 = m_productType == QLatin1String("QV8");
    // Both are fixed here and do not depend on the constants: every build counts as a combined
    // unit without a networked display.
    m_isCombinedUnit = true;
    m_hasNetworkedDisplay = false;

    if (m_isTka100)
        m_productName = QStringLiteral("TKA 100");
    else if (m_isTka200)
        m_productName = QStringLiteral("TKA 200");
    else if (m_isTka300)
        m_productName = QStringLiteral("TKA 300");
    else if (m_isOrbIta1000)
        m_productName = QStringLiteral("ORBITA OB5500");
    else if (m_isOrbIta2000)
        m_productName = QStringLiteral("ORBITA OB64");
    else if (m_isQv8)
        m_productName = QStringLiteral("QV8");
    else {
        qDebug() << "SystemInformation::SystemInformation() - PRODUCT TYPE NOT INITIALIZED!!!";
        // Without a product name there is no valid identity, so the program stops before any
        // banner is logged.
        std::abort();
    }

    const QString banner(62, QLatin1Char('W'));
    qDebug().noquote() << banner;
    qDebug().noquote() << "Product: " + m_productName;
    qDebug().noquote() << "Hardware: " + m_hardwarePart;
    qDebug().noquote() << "Software: " + m_softwarePart;
    qDebug().noquote() << banner;
}

bool SystemInformation::isAnySiblingSystem() const
{
    // Nothing sets the five flags after their initializer, so this returns false.
    for (bool flag : m_siblingFlags)
        if (flag)
            return true;
    return false;
}
