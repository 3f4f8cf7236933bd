#pragma once

#include <QString>

// The unit's serial number, kept in a file of its own so that it survives
// setup restores; an older display setup file can supply a number the unit
// had before that file existed. 99999 means that no number is set.
class SerialNumberController
{
public:
    static SerialNumberController& instance();

    unsigned int currentSerialNumber() const { return m_current; }
    bool isCurrentSerialNumberValid() const { return isSerialNumberValid(m_current); }
    unsigned int oldVersionSerialNumber() const { return m_old_version; }
    bool isOldVersionSerialNumberValid() const { return isSerialNumberValid(m_old_version); }
    static bool isSerialNumberValid(unsigned int number) { return number != kNotSet; }

    // A valid number becomes the current one; the current number is then
    // written to the file in every case.
    void setSerialNumber(unsigned int number);

    // Forgets both numbers and reads the files again (the files live under
    // the root prefix in force at the time of the call).
    void reload();

    static constexpr unsigned int kNotSet = 99999;

private:
    SerialNumberController();
    static QString filePath();
    void readSerialNumberFile();
    void readOldDisplaySetupFile();

    unsigned int m_current = kNotSet;
    unsigned int m_old_version = kNotSet;
};
