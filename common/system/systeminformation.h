#pragma once

#include <QString>

// What this build of the software is: which unit, which of the two programs,
// which operating system and product, and which NMEA talker it speaks as.
// The program (display or junction box) is chosen once at program start with
// selectRole(), before any other singleton exists; it never changes afterwards.
class SystemInformation
{
public:
    enum class Role { Display, JunctionBox };

    // Chooses the program's role. Must be called before the first instance();
    // a later call with another role is a programming error and aborts.
    static void selectRole(Role role);
    static bool roleSelected();

    static SystemInformation& instance();

    QString hardwarePart() const { return m_hardwarePart; }
    QString softwarePart() const { return m_softwarePart; }
    QString operatingSystem() const { return m_operatingSystem; }
    QString productType() const { return m_productType; }
    QString systemMnemonic() const { return m_systemMnemonic; }
    QString systemTypeId() const { return m_systemTypeId; }
    QString productName() const { return m_productName; }

    bool isHardwareJB() const { return m_isHardwareJB; }
    bool isHardwareCU() const { return m_isHardwareCU; }
    bool isSoftwareJB() const { return m_isSoftwareJB; }
    bool isSoftwareCU() const { return m_isSoftwareCU; }
    bool isWindows() const { return m_isWindows; }
    bool isLinux() const { return m_isLinux; }
    bool isCombinedUnit() const { return m_isCombinedUnit; }
    bool hasNetworkedDisplay() const { return m_hasNetworkedDisplay; }
    bool isTka100() const { return m_isTka100; }
    bool isTka200() const { return m_isTka200; }
    bool isTka300() const { return m_isTka300; }
    bool isOrbIta1000() const { return m_isOrbIta1000; }
    bool isOrbIta2000() const { return m_isOrbIta2000; }
    bool isQv8() const { return m_isQv8; }
    // The sibling speed-log system types; never set in this product.
    bool isWqmQv7() const { return m_siblingFlags[0]; }
    bool isWqmQv7Compact() const { return m_siblingFlags[1]; }
    bool isWqmQv7Dual() const { return m_siblingFlags[2]; }
    bool isWqmQv7Doppler() const { return m_siblingFlags[3]; }
    bool isWqmQv7Gnss() const { return m_siblingFlags[4]; }
    bool isAnySiblingSystem() const;

    // The identity a program of the given role has; used by instance() and by tests.
    static SystemInformation forRole(Role role);

private:
    SystemInformation(const QString& softwarePart);

    QString m_hardwarePart;
    QString m_softwarePart;
    QString m_operatingSystem;
    QString m_productType;
    QString m_systemMnemonic;
    QString m_systemTypeId;
    bool m_isHardwareJB = false;
    bool m_isHardwareCU = false;
    bool m_isSoftwareJB = false;
    bool m_isSoftwareCU = false;
    bool m_isWindows = false;
    bool m_isLinux = false;
    bool m_isCombinedUnit = true;
    bool m_hasNetworkedDisplay = false;
    bool m_isTka100 = false;
    bool m_isTka200 = false;
    bool m_isTka300 = false;
    bool m_isOrbIta1000 = false;
    bool m_isOrbIta2000 = false;
    bool m_isQv8 = false;
    bool m_siblingFlags[5] = {false, false, false, false, false};
    QString m_productName;
};
