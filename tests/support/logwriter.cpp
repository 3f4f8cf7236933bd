// A program that writes communication logs, raw echo data and copies PDF
// files under ES_ROOT as fast as it can, until it is killed: the other half
// of the logging crash test. Prints "ready" once its logs are loaded.

#include "hardware/esstoragedevicecontroller.h"
#include "logging/communicationslogging.h"
#include "logging/echosounderdatalogger.h"
#include "logging/filelogger.h"
#include "logging/inputerrorlogger.h"
#include "logging/messagelogger.h"
#include "settings/commsloggingsetup.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {
// A PDF stand-in whose first line names its full size, so a reader can tell
// a whole copy from a cut one.
QString makeSource(int number, QRandomGenerator& random)
{
    const QString path = RootPath::resolve("/opt/Tmp_Pdf_Printing/Echogram_ch2_") + QString::number(number) + ".pdf";
    const int size = 2000 + int(random.bounded(200000));
    QByteArray content = "size " + QByteArray::number(size) + "\n";
    content += QByteArray(size - content.size(), 'p');
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// A raw record that tells its own size: its first four bytes, then a byte
// pattern a reader can check.
QByteArray rawRecord(QRandomGenerator& random)
{
    const int size = 8 + int(random.bounded(6000));
    QByteArray record(size, char(size % 251));
    for (int i = 0; i < 4; ++i)
        record[i] = char((size >> (8 * i)) & 0xFF);
    return record;
}
}

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QCoreApplication app(argc, argv);
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    ESStorageDeviceController storage;
    CommsLoggingSetup setup(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
    CommunicationsLogging::init(&setup, &storage, true);
    CommunicationsLogging* logging = CommunicationsLogging::instance();
    QDir().mkpath(RootPath::resolve("/opt/Tmp_Pdf_Printing"));
    FileLogger pdfs(true, QStringLiteral("/opt/Logs/Log_n00001_utcNA"), QStringLiteral("/TKA_Echogram_Files"), true,
                    true, 0);
    // Short files, so that the pairs change often while the writer runs.
    EchosounderDataLogger raw(QStringLiteral("/opt/Raw_Echo_Data"), 0, 20);
    raw.startStopLogging(true);
    raw.setDeviceInfo(true, QStringLiteral("/opt/Raw_Echo_Data"));
    const QString point = QStringLiteral("05-03-2019,14-22-10-123,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40");
    // The settings the record headers read are loaded before the first kill can come.
    EchosounderDataLogger::headerFor(point);
    std::printf("ready\n");
    std::fflush(stdout);

    const Port ports[] = {Serial_1, Serial_2, Serial_3, UDP};
    for (int i = 0;; ++i) {
        const Port port = ports[i % 4];
        const QString sentence = QStringLiteral("$GPGGA,%1,<<odd,").arg(i) + QString(int(random.bounded(80)), 'x')
                                 + QStringLiteral("*00\r\n");
        logging->getInputMessageLogger()->logMessageToFile(port, sentence);
        logging->getOutputMessageLogger()->logMessageToFile(port, sentence);
        logging->getInputErrorLogger()->logNmeaMessageErrorToFile(NmeaErrorType(i % 7), port, sentence);
        logging->getInputErrorLogger()->logUdpDatagramErrorToFile(NmeaOverUdpErrorType(i % 5), sentence);
        raw.receivedDataForLogging(rawRecord(random), point, 1 + i % 2);
        if (i % 25 == 0)
            logging->writeLogsToFiles();
        if (i % 40 == 0) {
            pdfs.processFile(makeSource(i, random), true);
            QCoreApplication::processEvents();
        }
    }
}
