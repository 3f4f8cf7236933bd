/*
 * Keeps the unit's serial number in one process-wide instance that reads its files on
 * construction. reload() resets both numbers to kNotSet and parses the first word of the number
 * file as a decimal. Only when that gives no valid current number does it look in the older
 * display setup file for a "SerialNumber=<n>" item. Every path goes through RootPath::resolve, so
 * the files follow the root prefix in force at each read or write.
 */
#include "serialnumbercontroller.h"

#include "system/rootpath.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const char* const kFolder = "/opt/Serial_Number/";
const char* const kFileName = "Serial_Number.txt";
const char* const kOldDisplaySetupFile = "/opt/CU_DisplaySetup.txt";

// The first whitespace-separated word of a file, or an empty text when the
// file cannot be read.
QString firstWordOfFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QString content = QString::fromUtf8(file.readAll());
    // SectionSkipEmpty makes leading whitespace harmless: for "  1234\nx" the result is "1234". An
    // empty file gives an empty text, which toUInt() rejects.
    return content.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0, QString::SectionSkipEmpty);
}
}

SerialNumberController& SerialNumberController::instance()
{
    static SerialNumberController controller;
    return controller;
}

SerialNumberController::SerialNumberController()
{
    reload();
}

QString SerialNumberController::filePath()
{
    return RootPath::resolve(QLatin1String(kFolder)) + QLatin1String(kFileName);
}

void SerialNumberController::reload()
{
    // Resetting first means a file that has vanished or become unreadable leaves kNotSet, not the
    // earlier value.
    m_current = kNotSet;
    m_old_version = kNotSet;
    readSerialNumberFile();
    if (!isCurrentSerialNumberValid())
        readOldDisplaySetupFile();
}

void SerialNumberController::readSerialNumberFile()
{
    bool ok = false;
    const unsigned int number = firstWordOfFile(filePath()).toUInt(&ok, 10);
    if (ok)
        m_current = number;
}

void SerialNumberController::readOldDisplaySetupFile()
{
    // Only the first word is split, so the comma list must hold no spaces. For
    // "A=1,SerialNumber=4711" the items are "A=1" and "SerialNumber=4711", and parts.at(1) gives
    // 4711.
    const QStringList items = firstWordOfFile(RootPath::resolve(QLatin1String(kOldDisplaySetupFile))).split(QLatin1Char(','));
    for (const QString& item : items) {
        if (!item.contains(QLatin1String("SerialNumber")))
            continue;
        // Only the first item naming the serial number is examined.
        const QStringList parts = item.split(QLatin1Char('='));
        bool ok = false;
        const unsigned int number = parts.size() >= 2 ? parts.at(1).toUInt(&ok, 10) : 0;
        if (ok)
            m_old_version = number;
        return;
    }
}

void SerialNumberController::setSerialNumber(unsigned int number)
{
    if (isSerialNumberValid(number))
        m_current = number;
    // QSaveFile replaces the target only on commit(), so an interrupted write leaves the previous
    // number in place.
    QDir().mkpath(RootPath::resolve(QLatin1String(kFolder)));
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::number(m_current));
    file.commit();
}
