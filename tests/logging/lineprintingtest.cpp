/*
 * Checks LinePrinting, which builds text blocks for a receipt printer. Its formatters turn
 * coordinates into degree-and-minute text and print settings into periods in seconds.
 * printHeader() writes its block to a board file and passes that file's path to lp.
 * RecordingCommandRunner records each program and argument list LinePrinting asks to run, so the
 * slots can compare the commands.
 */
#include "logging/lineprinting.h"
#include "logtesthelpers.h"
#include "recordingcommandrunner.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "testregistry.h"

#include <cmath>

namespace {
// Fetches transducer setup 1 from the global setup tree; any other number gives setup 2.
EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
    return number == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
}
} // namespace

// Text blocks for the receipt printer, handed to the print spooler.
class LinePrintingTest : public QObject
{
    Q_OBJECT
private slots:
    void coordinates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The value is degrees times 100 plus minutes: 5930.5 gives 59 and 30.500 minutes, with
        // QChar(0xF8) between them.
        QTest::newRow("latitude") << 5930.5 << QString("59") + QChar(0xF8) + "30.500'";
        QTest::newRow("longitude") << 12345.6 << QString("123") + QChar(0xF8) + "45.600'";
        // Below 100 the degrees are "00", and the minutes appear here as "12'" with no decimals.
        QTest::newRow("minutes only") << 12.5 << QString("00") + QChar(0xF8) + "12'";
        // NaN, meaning no position, prints as "NA".
        QTest::newRow("missing") << std::nan("") << QString("NA");
    }

    void coordinates()
    {
        QFETCH(double, value);
        QTEST(LinePrinting::coordinateText(value), "text");
    }

    void periods_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("seconds");
        // The same table serves both periods: setting 2 is 10 s, 6 is 3600 s, and 0 and any value
        // outside 0 to 6 give 0.
        QTest::newRow("OFF") << 0 << 0;
        QTest::newRow("10s") << 2 << 10;
        QTest::newRow("60m") << 6 << 3600;
        QTest::newRow("outside") << 7 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void periods()
    {
        QFETCH(int, setting);
        LinePrinting printing;
        printing.setPrintDepth(setting);
        printing.setPrintGPS2(setting);
        QTEST(printing.depthPeriod(), "seconds");
        QTEST(printing.gps2Period(), "seconds");
    }

    // The block is written in Latin-1 and its path is one argument of lp.
    void headerIsPrinted()
    {
        RecordingCommandRunner runner;
        // Each draft appears in the header with one decimal and "m".
        transducer(1)->setPosition(1);
        transducer(1)->setDraft(2.4);
        transducer(2)->setPosition(4);
        transducer(2)->setDraft(3.0);
        LinePrinting printing;
        printing.setPrintDepth(1);
        printing.printHeader();
        const QString expected = "Date:\t\t\tDraft:\tAft\tNC\nNA\t UTC\t\t\t2.4m\t3.0m\n\n";
        // With no valid time the date reads "NA"; the file holds the block encoded as Latin-1.
        QCOMPARE(EsTest::readBoardFile("/opt/Tmp_LinePrinting/PrintingLine"), expected.toLatin1());
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.at(0).program, QString("lp"));
        QCOMPARE(runner.calls.at(0).arguments,
                 (QStringList{"-d", "tm-t20III", RootPath::resolve("/opt/Tmp_LinePrinting/PrintingLine")}));

        // With depth printing off, the draft columns are left out of the header.
        printing.setPrintDepth(0);
        printing.printHeader();
        QCOMPARE(EsTest::readBoardFile("/opt/Tmp_LinePrinting/PrintingLine"), QByteArray("Date:\t\t\tDraft:\t\nNA\t UTC\t\t\t\n\n"));
    }

    void gpsBlockWithoutData()
    {
        LinePrinting printing;
        // Without GPS data every field of the block reads "NA".
        QCOMPARE(printing.gpsText(1), QString("Time GPS1\tLAT\t\tLON\nNA\t\tNA\t\tNA\t\t\nHDOP\tCRS\tSPD\tCode\tHT\nNA\tNA\tNA\tNA\tNA\n\n"));
    }

    // The thread only cancels the spooler's jobs, after five seconds.
    void threadCancelsTheJobs()
    {
        RecordingCommandRunner runner;
        LinePrinting printing;
        printing.start();
        // The thread runs exactly one command, cancel -a, before it ends within the 20 s wait.
        QVERIFY(printing.wait(20000));
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.at(0).program, QString("cancel"));
        QCOMPARE(runner.calls.at(0).arguments, QStringList{"-a"});
    }
};

ES_TEST(LinePrintingTest)
#include "lineprintingtest.moc"
