/*
 * Extends the per-port message log with two more recorders, one for rejected NMEA datagrams and
 * one for rejected binary datagrams, each with its own file in the same folder. Sentence errors go
 * to the port's inherited recorder. Datagram errors go to the matching datagram recorder only
 * while its switch is on. Folder changes, writes and flushes first run the base class's version
 * and then repeat the step on both datagram recorders, so all files follow the same path and
 * timing.
 */
#include "inputerrorlogger.h"

#include "bufferedrecorder.h"

#include <QRegularExpression>

namespace {
// The records of a recorder, each without its date-time and " >> " part.
QStringList recordTexts(const BufferedRecorder* recorder)
{
    // A record is taken as the text after a three-letter word in parentheses and " >> ", up to the
    // next "<<". The lazy match with DotMatchesEverythingOption lets a record span line breaks but
    // stops at its first "<<".
    static const QRegularExpression record(QStringLiteral("\\(\\w{3}\\) >> (.*?)<<"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    auto matches = record.globalMatch(recorder->contents());
    while (matches.hasNext())
        texts.append(matches.next().captured(1));
    return texts;
}
}

InputErrorLogger::InputErrorLogger(const QString& dir_path, int maximum_record_count, QObject* parent)
    : MessageLogger(dir_path, maximum_record_count, parent)
    , m_nmea_datagram_recorder(new BufferedRecorder(dir_path + m_nmea_datagram_file_name, maximum_record_count))
    , m_binary_datagram_recorder(new BufferedRecorder(dir_path + m_binary_datagram_file_name, maximum_record_count))
{
}

// This class owns only the two datagram recorders; the base destructor deletes the port recorders.
InputErrorLogger::~InputErrorLogger()
{
    delete m_nmea_datagram_recorder;
    delete m_binary_datagram_recorder;
}

QStringList InputErrorLogger::udpNmeaDatagramRecords() const
{
    return recordTexts(m_nmea_datagram_recorder);
}

QStringList InputErrorLogger::udpBinaryDatagramRecords() const
{
    return recordTexts(m_binary_datagram_recorder);
}

void InputErrorLogger::logNmeaMessageErrorToFile(NmeaErrorType type, Port port, const QString& text)
{
    // loggingRecorder gives null when the port's logging is off or the port has no file, so such
    // errors are dropped.
    if (BufferedRecorder* recorder = loggingRecorder(port))
        recorder->record(type, text);
}

void InputErrorLogger::logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram)
{
    // While the switch is off, the datagram is dropped without being buffered.
    if (m_nmea_datagram_logging)
        m_nmea_datagram_recorder->record(type, datagram);
}

void InputErrorLogger::logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram)
{
    if (m_binary_datagram_logging)
        m_binary_datagram_recorder->record(type, datagram);
}

void InputErrorLogger::setDirPath(const QString& dir_path)
{
    // The base call first deletes files with a suffix other than "txt" from the new folder. Both
    // datagram file names end in ".txt", so their files are kept.
    MessageLogger::setDirPath(dir_path);
    m_nmea_datagram_recorder->setFilePath(dir_path + m_nmea_datagram_file_name);
    m_binary_datagram_recorder->setFilePath(dir_path + m_binary_datagram_file_name);
}

void InputErrorLogger::writeToFiles()
{
    MessageLogger::writeToFiles();
    m_nmea_datagram_recorder->writeToFile();
    m_binary_datagram_recorder->writeToFile();
}

void InputErrorLogger::flushToFiles()
{
    MessageLogger::flushToFiles();
    m_nmea_datagram_recorder->flushToFile();
    m_binary_datagram_recorder->flushToFile();
}
