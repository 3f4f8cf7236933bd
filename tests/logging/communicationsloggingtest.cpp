/*
 * Checks CommunicationsLogging, which holds the input message, output message and input error
 * loggers, chooses the internal storage or the USB stick, and runs the minute's write passes. Each
 * test builds a CommsLoggingSetup and a storage controller. It then changes the setup or mounts
 * media through LogTest, calls writeLogsToFiles or flushLogsToFiles, and waits with
 * drainPoolWrites before checking files. init removes /opt and /media under the resolved root so
 * that no file survives from an earlier test. The helper list names the five logs a full pass is
 * checked against, with the input NMEA_1 log first.
 */
#include "logging/bufferedrecorder.h"
#include "logging/communicationslogging.h"
#include "logging/inputerrorlogger.h"
#include "logging/messagelogger.h"
#include "heldthreadpool.h"
#include "logtesthelpers.h"
#include "slowflush.h"
#include "settings/commsloggingsetup.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QDirIterator>

namespace {
// This program's own log files on the internal storage or the USB stick.
QString internal(const QString& file)
{
    return QStringLiteral("/opt") + CommunicationsLogging::topFolder() + file;
}
QString onStick(const QString& file)
{
    // The USB tests expect this program's files exactly under this unit folder on the stick.
    return QStringLiteral("/media/usb0/korvane/TKA100_99999") + CommunicationsLogging::topFolder() + file;
}

QStringList logFiles()
{
    return {internal("Input_Messages/NMEA_1.txt"), internal("Input_Messages/NMEA_UDP.txt"),
            internal("Output_Messages/NMEA_2.txt"), internal("Input_Errors/NMEA_3.txt"),
            internal("Input_Errors/UDP_Binary_Datagrams.txt")};
}

void removeFiles()
{
    // Removing the files before a pass lets the pass show which files it wrote.
    for (const QString& file : logFiles())
        QFile::remove(RootPath::resolve(file));
}

int presentFiles()
{
    int count = 0;
    for (const QString& file : logFiles())
        count += LogTest::exists(file) ? 1 : 0;
    return count;
}
} // namespace

// The process's communication logs: folders, switches and the minute's
// write passes.
class CommunicationsLoggingTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        QDir(RootPath::resolve("/media")).removeRecursively();
    }

    void oneInstance()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        // Before init there is no instance; a second init keeps the first, and destroy clears it.
        QVERIFY(!CommunicationsLogging::instance());
        CommunicationsLogging::init(&setup, &storage, true);
        CommunicationsLogging* first = CommunicationsLogging::instance();
        CommunicationsLogging::init(&setup, &storage, true);
        QCOMPARE(CommunicationsLogging::instance(), first);
        QVERIFY(first->getInputMessageLogger() && first->getOutputMessageLogger() && first->getInputErrorLogger());
        CommunicationsLogging::destroy();
        QVERIFY(!CommunicationsLogging::instance());
    }

    // The logs' end writes each file once, with the last records: on a slow
    // disk every flush is time of the program's end.
    void theEndWritesEachLogOnce()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        // disk.count() is compared with the number of files, so the end must flush each file
        // exactly once.
        SlowFlush disk;
        {
            // Leaving the scope destroys the logging, and that writes every log.
            CommunicationsLogging logging(&setup, &storage, true);
            logging.getInputMessageLogger()->logMessageToFile(Serial_1, "last");
        }
        drainPoolWrites();
        QVERIFY(EsTest::readBoardFile(internal("Input_Messages/NMEA_1.txt")).endsWith(">> last<<"));
        int files = 0;
        for (QDirIterator it(RootPath::resolve("/opt") + CommunicationsLogging::topFolder(), QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++files;
        // More than ten files show that the end wrote the whole set and not just the changed log.
        QVERIFY(files > 10);
        QCOMPARE(disk.count(), files);
    }

    void internalOnlyKeepsTheFilesUnderOpt()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        CommunicationsLogging logging(&setup, &storage, true);
        // With true as the constructor's last argument, choosing USB later is ignored and records
        // stay under /opt even with a stick mounted.
        setup.getCommonLoggingSetup()->setLogToDevice(LogToDevice_USB);
        QCOMPARE(logging.loggingDevice(), LogToDevice_Internal);
        logging.getInputMessageLogger()->logMessageToFile(Serial_1, "in");
        logging.getInputErrorLogger()->logUdpDatagramErrorToFile(BinaryOverUdpErrorType(82), QString("bin"));
        logging.writeLogsToFiles();
        drainPoolWrites();
        QVERIFY(EsTest::readBoardFile(internal("Input_Messages/NMEA_1.txt")).endsWith(">> in<<"));
        QVERIFY(EsTest::readBoardFile(internal("Input_Errors/UDP_Binary_Datagrams.txt"))
                    .endsWith(">> 82: bin<<"));
        QVERIFY(!QDir(RootPath::resolve("/media/usb0/korvane/TKA100_99999/Communication_Logs")).exists());
    }

    // Both programs log on the unit's one storage: a pass of this program's
    // logging never rewrites the other program's file.
    void theOtherProgramsFilesAreLeftAlone()
    {
        // The other program's path depends on whether this build is the junction box, and the
        // check below first proves the two paths differ.
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        const QString other = junctionBox ? QStringLiteral("/opt/Communication_Logs/Display/Input_Messages/NMEA_1.txt")
                                          : QStringLiteral("/opt/Communication_Logs/Input_Messages/NMEA_1.txt");
        QVERIFY(other != internal(QStringLiteral("Input_Messages/NMEA_1.txt")));
        QVERIFY(EsTest::writeBoardFile(other, "the other program's record<<\n"));
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        CommunicationsLogging logging(&setup, &storage, true);
        logging.getInputMessageLogger()->logMessageToFile(Serial_1, "ours");
        logging.flushLogsToFiles();
        drainPoolWrites();
        QVERIFY(EsTest::readBoardFile(internal("Input_Messages/NMEA_1.txt")).endsWith(">> ours<<"));
        // The other program's file keeps its exact bytes after a flush of all logs.
        QCOMPARE(EsTest::readBoardFile(other), QByteArray("the other program's record<<\n"));
    }

    void switchesFollowTheSetup()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        CommunicationsLogging logging(&setup, &storage, true);
        MessageLogger* input = logging.getInputMessageLogger();
        // Here a switch value of 1 turns a port's logging off and 0 turns it on;
        // setUdpNmeaDatagram(1) stops only the NMEA datagram records, and the error logger's UDP
        // port stays on.
        setup.getInputLoggingSetup()->setNmea2(1);
        setup.getOutputLoggingSetup()->setNmeaUdp(1);
        setup.getErrorLoggingSetup()->setUdpNmeaDatagram(1);
        QVERIFY(!input->isPortLogging(Serial_2));
        QVERIFY(input->isPortLogging(Serial_1));
        QVERIFY(!logging.getOutputMessageLogger()->isPortLogging(UDP));
        QVERIFY(logging.getInputErrorLogger()->isPortLogging(UDP));
        logging.getInputErrorLogger()->logUdpDatagramErrorToFile(NmeaOverUdpErrorType(1), QString("x"));
        QCOMPARE(logging.getInputErrorLogger()->udpNmeaDatagramRecords(), QStringList());
        setup.getInputLoggingSetup()->setNmea2(0);
        QVERIFY(input->isPortLogging(Serial_2));
    }

    void everyEleventhPassRewritesAll()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        ESStorageDeviceController storage;
        CommunicationsLogging logging(&setup, &storage, true);
        // The first flush writes every file, so every counted pass starts from the same state.
        logging.flushLogsToFiles();
        drainPoolWrites();
        QList<int> fullPasses;
        for (int minute = 1; minute <= 22; ++minute) {
            removeFiles();
            logging.getInputMessageLogger()->logMessageToFile(Serial_1, "m");
            logging.writeLogsToFiles();
            drainPoolWrites();
            QVERIFY(LogTest::exists(logFiles().first()));
            // Passes 11 and 22 rewrite all five files; every other pass writes only the changed
            // NMEA_1 log.
            if (presentFiles() == logFiles().size())
                fullPasses << minute;
            else
                QCOMPARE(presentFiles(), 1);
        }
        QCOMPARE(fullPasses, QList<int>({11, 22}));
    }

    void absentDeviceWritesNothingAndCountsAgain()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        setup.getCommonLoggingSetup()->setLogToDevice(LogToDevice_USB);
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        CommunicationsLogging logging(&setup, &storage, false);
        QCOMPARE(logging.loggingDevice(), LogToDevice_USB);
        const QString usbFile = onStick("Input_Messages/NMEA_1.txt");
        logging.getInputMessageLogger()->logMessageToFile(Serial_1, "one");
        logging.writeLogsToFiles();
        drainPoolWrites();
        logging.writeLogsToFiles();
        drainPoolWrites();
        // writeCounter counts passes on a present device, so two passes give 2.
        QCOMPARE(logging.writeCounter(), 2);
        QVERIFY(LogTest::exists(usbFile));

        LogTest::mountMedia(storage, false, false);
        QFile::remove(RootPath::resolve(usbFile));
        logging.getInputMessageLogger()->logMessageToFile(Serial_1, "two");
        logging.writeLogsToFiles();
        drainPoolWrites();
        // With the stick gone, a pass writes nothing and the counter returns to 0; the pending
        // record stays in memory, reaches the stick at the next pass and makes the count 1.
        QCOMPARE(logging.writeCounter(), 0);
        QVERIFY(!LogTest::exists(usbFile));

        LogTest::mountMedia(storage, true, false);
        logging.writeLogsToFiles();
        drainPoolWrites();
        QCOMPARE(logging.writeCounter(), 1);
        QVERIFY(EsTest::readBoardFile(usbFile).endsWith(">> two<<"));
    }

    void usbStickNeverGetsTheFullPass()
    {
        CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
        setup.getCommonLoggingSetup()->setLogToDevice(LogToDevice_USB);
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        CommunicationsLogging logging(&setup, &storage, false);
        // The first flush still writes every file to the stick.
        logging.flushLogsToFiles();
        drainPoolWrites();
        const QString quiet = onStick("Output_Messages/NMEA_3.txt");
        QVERIFY(LogTest::exists(quiet));
        QFile::remove(RootPath::resolve(quiet));
        for (int minute = 1; minute <= 12; ++minute) {
            logging.writeLogsToFiles();
            drainPoolWrites();
        }
        // Twelve passes cross the eleventh, yet the removed file, which was not changed, is not
        // rewritten on the stick.
        QVERIFY(!LogTest::exists(quiet));
    }
};

ES_TEST(CommunicationsLoggingTest)
#include "communicationsloggingtest.moc"
