/*
 * Tests how finished PDF files are copied from a temporary folder into per-channel folders on the
 * logging device, and how available bytes become hours of logging left. In FileLoggingTest, each
 * test builds its own history setup, storage controller and logging device controller, then drives
 * the PDF logger and checks the files on disk. The copy itself runs as a thread-pool job and never
 * overwrites an existing file. In EsFileLoggingTest, the tests check the parts the logging root
 * builds, its hours estimate, and how the noise self-test log is trimmed.
 */
#include "logging/echosounderdatalogger.h"
#include "logging/esfilelogging.h"
#include "logging/esloggingdevicecontroller.h"
#include "logging/filelogger.h"
#include "logging/noiseselftestlogger.h"
#include "logging/pdffilelogger.h"
#include "heldthreadpool.h"
#include "logtesthelpers.h"
#include "settings/eshistorysetup.h"
#include "testregistry.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QThreadPool>

namespace {
// Creates a source file in the temporary PDF folder, making its parent folder first, and returns
// the resolved path. The content ends in the file's own name, so a copy found on the device can be
// traced back to its source.
QString source(const QString& name)
{
    const QString path = RootPath::resolve("/opt/Tmp_Pdf_Printing/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("%PDF-1.4 " + name.toLatin1());
    return path;
}

using Map = QMap<enum_LogToDevice, qint64>;
} // namespace

// Copying finished PDF files onto the logging device, and the estimate of
// logging hours left.
class FileLoggingTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Both trees are wiped before every test, because several checks look for the absence of
        // files and a leftover from an earlier row would break them.
        QDir(RootPath::resolve("/opt")).removeRecursively();
        QDir(RootPath::resolve("/media")).removeRecursively();
    }

    // For the echogram setting, 3 copies both channels, 2 only channel 2 and 1 only channel 1. For
    // marks, 0 copies nothing and 1 copies channel 1. Channel 1 files land in a Ch1 subfolder,
    // while channel 2 files go straight into the type's folder. The upper-case row shows that
    // names match without regard to case, and an empty destination means nothing may be copied.
    void pdfRouting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("echogram");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("destination");
        QTest::newRow("echogram ch1, both") << "Echogram_ch1_1.pdf" << 3 << 3 << "/TKA_Echogram_Files/Ch1";
        QTest::newRow("echogram ch2, both") << "Echogram_ch2_1.pdf" << 3 << 3 << "/TKA_Echogram_Files";
        QTest::newRow("echogram ch1, channel 2 only") << "Echogram_ch1_1.pdf" << 2 << 3 << "";
        QTest::newRow("echogram ch2, channel 2 only") << "Echogram_ch2_1.pdf" << 2 << 3 << "/TKA_Echogram_Files";
        QTest::newRow("echogram ch2, channel 1 only") << "Echogram_ch2_1.pdf" << 1 << 3 << "";
        QTest::newRow("echogram ch1, channel 1 only") << "ECHOGRAM_CH1_1.pdf" << 1 << 0 << "/TKA_Echogram_Files/Ch1";
        QTest::newRow("marks, none") << "Marks_ch1_1.pdf" << 3 << 0 << "";
        QTest::newRow("marks ch1, channel 1") << "Marks_ch1_1.pdf" << 0 << 1 << "/TKA_Marks_Files/Ch1";
        QTest::newRow("unknown file") << "report.pdf" << 3 << 3 << "";
    }

    void pdfRouting()
    {
        QFETCH(QString, name);
        QFETCH(int, echogram);
        QFETCH(int, marks);
        QFETCH(QString, destination);
        ESHistorySetup setup(nullptr, "HistorySetup");
        setup.setEchogramPdfLogging(echogram);
        setup.setMarksPdfLogging(marks);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        PdfFileLogger logger(&controller, &setup);
        const QString file = source(name);
        logger.logFile(file);
        QTRY_VERIFY(!QFile::exists(file)); // the source goes in every case
        const QString logFolder = controller.getCurrentLoggingPath();
        // An expected drop is checked by walking the whole logging folder, so a file routed into
        // any subfolder also fails the row.
        if (destination.isEmpty()) {
            QDirIterator it(RootPath::resolve(logFolder), QDir::Files, QDirIterator::Subdirectories);
            QVERIFY(!it.hasNext());
        } else {
            QCOMPARE(EsTest::readBoardFile(logFolder + destination + "/" + name), "%PDF-1.4 " + name.toLatin1());
        }
    }

    // A file of the same name already sits at the destination, so the copy is refused. The source
    // is then kept rather than deleted, and the existing file keeps its older content.
    void failedCopyKeepsTheSource()
    {
        ESHistorySetup setup(nullptr, "HistorySetup");
        setup.setEchogramPdfLogging(3);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        PdfFileLogger logger(&controller, &setup);
        const QString taken = controller.getCurrentLoggingPath() + "/TKA_Echogram_Files/Echogram_ch2_1.pdf";
        QVERIFY(EsTest::writeBoardFile(taken, "older"));
        const QString file = source("Echogram_ch2_1.pdf");
        logger.logFile(file);
        // This uses a fixed wait instead of QTRY, because the expected state equals the starting
        // state, so there is no change to wait for.
        QTest::qWait(20);
        QVERIFY(QFile::exists(file));
        QCOMPARE(EsTest::readBoardFile(taken), QByteArray("older"));
    }

    // The copy, perhaps to a slow USB stick, is a thread-pool job: the main
    // thread goes on, and the source goes only once the copy is whole.
    void copyWaitsForTheDiskOffTheMainThread()
    {
        FileLogger logger(true, "/opt/Logs", "/Copies", true, true, 0);
        QSignalSpy processed(&logger, &FileLogger::fileProcessed);
        const QString file = source("Echogram_ch1_7.pdf");
        {
            // Inside this scope the copy has not happened yet: processFile has already returned,
            // yet no copy exists and fileProcessed has not fired.
            HeldThreadPool slowDisk;
            logger.processFile(file, true);
            QVERIFY(!LogTest::exists("/opt/Logs/Copies/Echogram_ch1_7.pdf"));
            QCOMPARE(processed.count(), 0);
        }
        // Once the held pool is gone, the job runs and fileProcessed fires once, with true as its
        // second argument. The source disappears only after that.
        QTRY_COMPARE(processed.count(), 1);
        QCOMPARE(processed.first().at(1).toBool(), true);
        QCOMPARE(EsTest::readBoardFile("/opt/Logs/Copies/Echogram_ch1_7.pdf"), QByteArray("%PDF-1.4 Echogram_ch1_7.pdf"));
        QTRY_VERIFY(!QFile::exists(file));
    }

    void noRoomDropsWithoutCopy()
    {
        ESHistorySetup setup(nullptr, "HistorySetup");
        setup.setEchogramPdfLogging(3);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        PdfFileLogger logger(&controller, &setup);
        // Once the current device is announced with both flags false, the logger drops the file:
        // the source is still deleted, but nothing is written to the device.
        emit controller.deviceInfoChanged(false, false, controller.getCurrentLoggingPath());
        const QString file = source("Echogram_ch2_1.pdf");
        logger.logFile(file);
        QTRY_VERIFY(!QFile::exists(file));
        QVERIFY(!LogTest::exists(controller.getCurrentLoggingPath() + "/TKA_Echogram_Files/Echogram_ch2_1.pdf"));
    }

    void copyIsWholeOrAbsent()
    {
        // The source grows by 300000 bytes, so the size check compares more than the short header
        // text.
        const QString from = source("big.pdf");
        QFile grow(from);
        QVERIFY(grow.open(QIODevice::Append));
        grow.write(QByteArray(300000, 'x'));
        grow.close();
        const QString to = RootPath::resolve("/opt/copy.pdf");
        QVERIFY(FileLogger::copyWhole(from, to));
        QCOMPARE(QFileInfo(to).size(), QFileInfo(from).size());
        QVERIFY(!FileLogger::copyWhole(from, to)); // never over an existing file
        // A missing source must fail and leave no empty target file behind.
        QVERIFY(!FileLogger::copyWhole(from + ".none", RootPath::resolve("/opt/none.pdf")));
        QVERIFY(!QFile::exists(RootPath::resolve("/opt/none.pdf")));
    }
};

// The junction box's file logging root.
class EsFileLoggingTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        QDir(RootPath::resolve("/media")).removeRecursively();
        // Besides the same clean slate as FileLoggingTest, each test here first makes sure the
        // watchdog helper is in place.
        LogTest::ensureWatchdog();
    }

    // With every setting at 3, 2310000000 bytes give 1000 hours, a rate of 2310000 bytes an hour.
    // At setting 1 the rate halves to 1155000, so 11550007 bytes give 10 hours with the remainder
    // dropped. Unknown bytes (-1) stay -1. Setting 0, and the out-of-range 7, give -1 for every
    // listed device.
    void hoursLeft_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<Map>("bytes");
        QTest::addColumn<Map>("hours");
        QTest::newRow("all both channels") << 3 << Map{{LogToDevice_USB, 2310000000}} << Map{{LogToDevice_USB, 1000}};
        QTest::newRow("all one channel") << 1 << Map{{LogToDevice_SD, 1155000 * 10 + 7}} << Map{{LogToDevice_SD, 10}};
        QTest::newRow("unknown bytes") << 3 << Map{{LogToDevice_USB, -1}} << Map{{LogToDevice_USB, -1}};
        QTest::newRow("nothing logged") << 0 << Map{{LogToDevice_Internal, 5000}, {LogToDevice_USB, 9}}
                                        << Map{{LogToDevice_Internal, -1}, {LogToDevice_USB, -1}};
        QTest::newRow("out of range counts as none") << 7 << Map{{LogToDevice_USB, 5}} << Map{{LogToDevice_USB, -1}};
    }

    void hoursLeft()
    {
        QFETCH(int, setting);
        QFETCH(Map, bytes);
        QFETCH(Map, hours);
        ESHistorySetup setup(nullptr, "HistorySetup");
        ESStorageDeviceController storage;
        ESFileLogging logging(&storage, &setup);
        LogTest::settleRegistrations();
        setup.setLongTermLogging(setting);
        setup.setEchogramPdfLogging(setting);
        setup.setMarksPdfLogging(setting);
        QSignalSpy bytesOut(&logging, &ESFileLogging::bytesAvailableForLogging);
        QSignalSpy hoursOut(&logging, &ESFileLogging::hoursAvailableForLogging);
        // Feeding bytes straight into the slot must emit the bytes signal once, and the hours
        // signal with per-device hours.
        logging.availableBytesCalculatedSlot(bytes);
        QCOMPARE(bytesOut.size(), 1);
        QCOMPARE(hoursOut.last().at(0).value<Map>(), hours);
    }

    // The last bytes received are kept, so turning marks logging off recomputes hours without new
    // bytes. The rate falls from 2310000 to 2110000 bytes an hour, and integer division turns
    // 2310000000 bytes into 1094 hours.
    void settingChangeRecomputesFromTheStoredBytes()
    {
        ESHistorySetup setup(nullptr, "HistorySetup");
        setup.setLongTermLogging(3);
        setup.setEchogramPdfLogging(3);
        setup.setMarksPdfLogging(3);
        ESStorageDeviceController storage;
        ESFileLogging logging(&storage, &setup);
        LogTest::settleRegistrations();
        logging.availableBytesCalculatedSlot(Map{{LogToDevice_USB, 2310000000}});
        QSignalSpy hoursOut(&logging, &ESFileLogging::hoursAvailableForLogging);
        setup.setMarksPdfLogging(0);
        QCOMPARE(hoursOut.size(), 1);
        QCOMPARE(hoursOut.last().at(0).value<Map>(), (Map{{LogToDevice_USB, 2310000000 / 2110000}}));
    }

    // ESFileLogging creates every logger and controller itself, and moves the raw echo data logger
    // onto its own named thread. Later setup changes reach the device controller: device SD is
    // passed through, and mode 1 becomes LoggingMode_Stop.
    void builtParts()
    {
        ESHistorySetup setup(nullptr, "HistorySetup");
        ESStorageDeviceController storage;
        ESFileLogging logging(&storage, &setup);
        LogTest::settleRegistrations();
        QVERIFY(logging.loggingDeviceController());
        QVERIFY(logging.pdfLogger());
        QVERIFY(logging.noiseSelfTestLogger());
        QVERIFY(logging.setupFileController());
        QVERIFY(logging.rawEchoDataLogger());
        QCOMPARE(logging.rawEchoDataLogger()->thread(), logging.rawDataThread());
        QCOMPARE(logging.rawDataThread()->objectName(), QString("Raw data logging thread"));
        setup.setLogToDevice(LogToDevice_SD);
        QCOMPARE(logging.loggingDeviceController()->loggingDevice(), LogToDevice_SD);
        setup.setMode(1);
        QCOMPARE(logging.loggingDeviceController()->loggingMode(), LoggingMode_Stop);
    }

    // The noise log keeps its last 100 lines. Sixty earlier lines plus 41 new ones make 101, so
    // "old 0" is dropped and "old 1" comes first. Splitting gives 101 parts because the file ends
    // in a newline. Carriage return and line feed in a result are written as the visible text
    // <CR><LF>, followed by a real newline.
    void noiseSelfTestKeepsTheLastHundred()
    {
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        const QString file = "/media/usb0/korvane/TKA100_99999/Diagnostic_Files/Noise_Self_Tests";
        QByteArray earlier;
        for (int i = 0; i < 60; ++i)
            earlier += "old " + QByteArray::number(i) + "\n";
        QVERIFY(EsTest::writeBoardFile(file, earlier));
        NoiseSelfTestLogger logger(&storage, LogToDevice_USB, "/Diagnostic_Files/", "Noise_Self_Tests");
        for (int i = 0; i < 41; ++i)
            logger.logTestResults("new " + QString::number(i) + "\r\n");
        QTRY_VERIFY(EsTest::readBoardFile(file).endsWith("new 40<CR><LF>\n"));
        // This waits for any pool job still writing, so the line count is taken from the file in
        // its final form.
        QThreadPool::globalInstance()->waitForDone();
        const QList<QByteArray> lines = EsTest::readBoardFile(file).split('\n');
        QCOMPARE(lines.size(), 101);
        QCOMPARE(lines.first(), QByteArray("old 1"));
    }
};

ES_TEST(FileLoggingTest)
ES_TEST_JUNCTIONBOX(EsFileLoggingTest)
#include "fileloggingtest.moc"
