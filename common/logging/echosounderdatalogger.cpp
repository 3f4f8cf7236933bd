/*
 * Builds and writes the raw echo records. headerFor turns a history point's comma-separated text,
 * the navigation store and the options setting into a RawEchoDataFile header.
 * receivedDataForLogging builds that header on the caller's thread and passes the write to the
 * logger's own thread, where writeRecord appends it to the current channel file. writeRecord
 * starts a new numbered pair when there is none or when either file has reached the size limit.
 * startStopLogging and setDeviceInfo decide whether anything is written; when a device becomes
 * usable, numbering continues after the newest channel-1 file that latestFileIndex finds.
 */
#include "echosounderdatalogger.h"

#include "nmea/nmeadata.h"
#include "settings/applicationdatetime.h"
#include "settings/crossthreadcall.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/validatedfloatproperty.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QTime>

#include <cmath>

namespace {
// Fields of the history point's communication text.
const int kTimeField = 1;
const int kDepthField = 2;
const int kNoiseLevelField = 6;
const int kMinSnrField = 12;
const int kStartingIndexField = 14;

const qint32 kSpeedNotValid = -20;
const quint16 kAutoFunctionsOn = 50;
const quint16 kAutoFunctionsOff = 40;

// Truncation toward zero; negative (and not-a-number) values become 0.
quint32 toUnsigned(double value)
{
    // Written as a negated comparison so that not-a-number is caught as well as zero and
    // negatives, since every comparison with NaN is false.
    if (!(value > 0.0))
        return 0;
    // Values at or above the largest quint32 are clamped instead of converted, because converting
    // an out-of-range double is undefined.
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return quint32(value);
}

quint32 secondsOfDay(const QString& text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("hh-mm-ss-zzz"));
    // Empty or malformed text gives 0, and milliseconds are dropped: "12-30-15-250" gives 43200 +
    // 1800 + 15 = 45015 seconds.
    return time.isValid() ? quint32(time.msecsSinceStartOfDay() / 1000) : 0;
}

double numberOf(const QString& text)
{
    bool ok = false;
    // The text is parsed in single precision, and any text that does not parse reads as 0.
    const float value = text.toFloat(&ok);
    return ok ? double(value) : 0.0;
}

quint16 unsigned16Of(const QString& text)
{
    bool ok = false;
    // Negative values, values above 65535 and non-numeric text all read as 0.
    const ushort value = text.toUShort(&ok);
    return ok ? value : 0;
}

// The value of a navigation store field, or nothing when it is not valid.
bool validValue(ValidatedProperty* field, double* value)
{
    // qobject_cast gives null for any field that is not a ValidatedFloatProperty, so such a field
    // counts as not valid.
    auto* number = qobject_cast<ValidatedFloatProperty*>(field);
    if (!number || !number->isValid())
        return false;
    *value = number->getValue();
    return true;
}

quint32 scaledOrZero(ValidatedProperty* field, double factor)
{
    double value = 0.0;
    return validValue(field, &value) ? toUnsigned(value * factor) : 0;
}
} // namespace

EchosounderDataLogger::EchosounderDataLogger(const QString& path, qint64 logging_space, int file_length_seconds,
                                             QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_max_file_size(qint64(file_length_seconds) * bytesPerSecond)
{
    qDebug() << "Logging space: " << logging_space;
    qDebug() << "m_loggingFileMaxSize: " << m_max_file_size;
}

RawEchoDataFile::Header EchosounderDataLogger::headerFor(const QString& info)
{
    // A shorter text than the point's 17 fields reads as empty fields.
    const QStringList fields = info.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // An index beyond the last field yields an empty string, which each parser above turns into 0.
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };

    RawEchoDataFile::Header header;
    header.secondsSinceMidnight = secondsOfDay(field(kTimeField));
    // Single precision, as the depth travels.
    header.depthTimesTen = quint16(toUnsigned(double(float(numberOf(field(kDepthField))) * 10.0f)));
    header.noiseLevel = unsigned16Of(field(kNoiseLevelField));
    header.startingIndex = unsigned16Of(field(kStartingIndexField));
    header.minSnr = quint16(toUnsigned(numberOf(field(kMinSnrField))));

    NmeaData* navigation = NmeaData::instance();
    header.latitudeTimes1000 = scaledOrZero(navigation->getLatitude(), 1000.0);
    header.longitudeTimes1000 = scaledOrZero(navigation->getLongitude(), 1000.0);
    double speed = 0.0;
    // A missing speed gets kSpeedNotValid, which no valid speed can produce, because valid speeds
    // pass through toUnsigned and are never negative.
    header.speedTimesTen =
        validValue(navigation->getSpeedOverGroundKnots(), &speed) ? qint32(toUnsigned(speed * 10.0)) : kSpeedNotValid;
    header.rateOfTurnTimesTen = quint16(scaledOrZero(navigation->getROT(), 10.0));

    const ESOptionsSetup* options = ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
    // Only the setting value 0 maps to kAutoFunctionsOn; every other value maps to
    // kAutoFunctionsOff.
    header.autoFunctions = options->getAutoFunctions() == 0 ? kAutoFunctionsOn : kAutoFunctionsOff;
    return header;
}

int EchosounderDataLogger::latestFileIndex(const QString& resolved_folder)
{
    // The filter is "*EchoData_ch1_n*_utc*.bin". File numbers are zero-padded to seven digits, so
    // sorting by name puts the highest number last.
    const QString filter = QLatin1Char('*') + fileNamePattern().arg(QStringLiteral("1"), QStringLiteral("*"),
                                                                     QStringLiteral("*"));
    const QStringList names = QDir(resolved_folder).entryList({filter}, QDir::Files, QDir::Name);
    int index = -1;
    if (!names.isEmpty()) {
        const QString& last = names.last();
        // Reads the digits between "_n" and the next underscore: "EchoData_ch1_n0000042_utc…"
        // gives 42. A name with no such digits leaves the index at -1.
        const int start = last.indexOf(QStringLiteral("_n"));
        const int end = start < 0 ? -1 : last.indexOf(QLatin1Char('_'), start + 2);
        bool ok = false;
        const int number = end < 0 ? -1 : last.mid(start + 2, end - start - 2).toInt(&ok, 10);
        if (ok && number >= 0)
            index = number;
    }
    if (index < 0)
        qDebug().noquote() << "getLatestFileIndex failed, not found latest index for CH: 1. Directory: "
                                  + resolved_folder;
    return index;
}

QString EchosounderDataLogger::fileName(int channel, const QString& time) const
{
    // Each arg call fills the lowest remaining placeholder in turn. Channel 1 with number 42 gives
    // "EchoData_ch1_n0000042_utc<time>.bin" in the resolved folder.
    return RootPath::resolve(m_path) + QLatin1Char('/')
           + fileNamePattern().arg(channel).arg(m_file_number, 7, 10, QLatin1Char('0')).arg(time);
}

void EchosounderDataLogger::closeFiles()
{
    // Files are closed after every record; only the pair is forgotten.
    m_ch1_file.clear();
    m_ch2_file.clear();
}

void EchosounderDataLogger::changeFile()
{
    createNewLoggingFiles();
}

void EchosounderDataLogger::createNewLoggingFiles()
{
    closeFiles();
    // Creates the folder if it is missing, so the first append has somewhere to write.
    QDir().mkpath(RootPath::resolve(m_path));
    // The number wraps to 0 after lastFileNumber so it always fits in seven digits. Starting from
    // -1 (no earlier file), the first pair is number 0.
    ++m_file_number;
    if (m_file_number > lastFileNumber)
        m_file_number = 0;
    const QString time = ApplicationDateTime::utcDateTimeString(QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
    m_ch1_file = fileName(1, time);
    m_ch2_file = fileName(2, time);
}

void EchosounderDataLogger::startStopLogging(bool logging_on)
{
    qDebug() << "Raw data logging was" << m_logging_on << "and becomes" << logging_on;
    // A repeated request for the current state does nothing, so the open pair is kept.
    if (logging_on == m_logging_on)
        return;
    m_logging_on = logging_on;
    if (!m_logging_on)
        closeFiles();
}

void EchosounderDataLogger::setDeviceInfo(bool bLoggingPossible, QString path)
{
    if (bLoggingPossible == m_logging_possible && path == m_path)
        return;
    m_logging_possible = bLoggingPossible;
    // The pair is forgotten whenever the state or the folder changes, so no record goes into a
    // file in the old folder.
    closeFiles();
    m_path = path;
    if (!m_logging_possible)
        return;
    // The numbering continues after the newest pair already in the folder.
    m_file_number = latestFileIndex(RootPath::resolve(m_path));
    // While logging is off, no pair is created here; writeRecord creates one when the first record
    // arrives after logging is switched on.
    if (m_logging_on)
        changeFile();
}

void EchosounderDataLogger::receivedDataForLogging(QByteArray raw_buffer, QString info, int channel)
{
    const RawEchoDataFile::Header header = headerFor(info);
    // On the logger's own thread the record is written at once. From any other thread, the lambda
    // captures the buffer, header and channel by value and is posted to the logger's thread.
    if (QThread::currentThread() == thread()) {
        writeRecord(raw_buffer, header, channel);
        return;
    }
    CrossThreadCall::post(this, [this, raw_buffer, header, channel] { writeRecord(raw_buffer, header, channel); });
}

void EchosounderDataLogger::writeRecord(const QByteArray& raw_buffer, const RawEchoDataFile::Header& header,
                                        int channel)
{
    // Records that arrive while logging is off or no device is usable are dropped without being
    // written.
    if (!m_logging_on || !m_logging_possible)
        return;
    if (channel != 1 && channel != 2) {
        qDebug() << "Raw data of unknown channel" << channel << "not logged";
        return;
    }
    // There is no pair right after logging starts or after a device change, so one is created
    // before the first write.
    if (m_ch1_file.isEmpty() || m_ch2_file.isEmpty()) {
        qDebug() << "***Memory/Logging, receivedDataForLogging but object is null, changeFile()";
        changeFile();
    }
    const qint64 size1 = QFileInfo(m_ch1_file).size();
    const qint64 size2 = QFileInfo(m_ch2_file).size();
    // When either file reaches the limit, both channels move to a new pair, so the two files
    // always carry the same number.
    if (size1 >= m_max_file_size || size2 >= m_max_file_size) {
        qDebug() << "Raw data files full:" << size1 << size2 << "of" << m_max_file_size;
        changeFile();
    }
    RawEchoDataFile::appendEntry(channel == 1 ? m_ch1_file : m_ch2_file, header, raw_buffer);
}
