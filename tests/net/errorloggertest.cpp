/*
 * Checks the process-wide error logger: the datagram counters of the NMEA family (70–79) and the
 * binary family (80–84), the sentence counters kept per port, the sums built from them, resetAll,
 * and the saturating arithmetic behind every count. Each case raises errors through ErrorLogger
 * and then reads them back at several levels: the family logger, the UDP logger's combined table
 * and the top-level totals. This shows how a single raise feeds each level. Throttling is
 * overridden for the whole class, so every binary raise prints its debug line, and the test
 * announces that line first.
 */
#include "net/errorlogger.h"
#include "net/saturatingcount.h"
#include "net/throttledlog.h"
#include "testregistry.h"

#include <QTest>

// The logger is process-wide: every case starts from resetAll(), which zeroes
// the counts (the latest identifiers stay, and are checked on fresh loggers).
class ErrorLoggerTest : public QObject
{
    Q_OBJECT
private:
    // Every call returns the same instance, so counts from one case would carry into the next
    // without the reset in init.
    ErrorLogger* logger() { return ErrorLogger::instance(); }

private slots:
    // Every line is checked here: none is held back.
    void initTestCase() { ThrottledLog::setIntervalOverride(0); }
    void cleanupTestCase() { ThrottledLog::setIntervalOverride(-1); }

    void init() { logger()->resetAll(); }

    // A newly constructed family logger reports identifier 0 with count -1. Throughout these
    // tests, -1 is what a query returns when there is no counter for it.
    void freshLatestErrorIsZeroWithoutCount()
    {
        NmeaOverUdpErrorLogger nmea;
        QCOMPARE(nmea.getLatestErrorID(), 0);
        QCOMPARE(nmea.getLatestErrorIDCount(), -1);
        BinaryOverUdpErrorLogger binary;
        QCOMPARE(binary.getLatestErrorID(), 0);
        QCOMPARE(binary.getLatestErrorIDCount(), -1);
    }

    // Each row raises one identifier twice. Identifiers 78 and 84 are the family totals, which are
    // not counters themselves, so raising them leaves every figure at 0.
    void datagramErrors_data()
    {
        QTest::addColumn<int>("raised");
        QTest::addColumn<int>("countOfRaised"); // after raising it twice
        QTest::addColumn<int>("nmeaTotal");
        QTest::addColumn<int>("binaryTotal");
        QTest::newRow("70 reserved, counted") << 70 << 2 << 2 << 0;
        QTest::newRow("71 tag checksum") << 71 << 2 << 2 << 0;
        QTest::newRow("77 reserved, counted") << 77 << 2 << 2 << 0;
        QTest::newRow("78 is the total, not a counter") << 78 << 0 << 0 << 0;
        QTest::newRow("79 header") << 79 << 2 << 2 << 0;
        QTest::newRow("80 image length") << 80 << 2 << 0 << 2;
        QTest::newRow("83 binary too long") << 83 << 2 << 0 << 2;
        QTest::newRow("84 is the total, not a counter") << 84 << 0 << 0 << 0;
    }
    void datagramErrors()
    {
        QFETCH(int, raised);
        QFETCH(int, countOfRaised);
        QFETCH(int, nmeaTotal);
        QFETCH(int, binaryTotal);
        // 80 divides the families: 70–79 take the NMEA-over-UDP overload and 80–84 the binary one.
        const bool binary = raised >= 80;
        for (int i = 0; i < 2; ++i) {
            if (binary) {
                // ignoreMessage both silences the line and fails the case if the line is never
                // printed, so each binary raise is checked to log.
                QTest::ignoreMessage(QtDebugMsg, qPrintable("Binary over udp error type: " + QString::number(raised)));
                logger()->increaseUdpTotalOfType(static_cast<BinaryOverUdpErrorType>(raised));
            } else {
                logger()->increaseUdpTotalOfType(static_cast<NmeaOverUdpErrorType>(raised));
            }
        }
        QCOMPARE(logger()->getNmeaOverUdpTotal(), nmeaTotal);
        QCOMPARE(logger()->getBinaryOverUdpTotal(), binaryTotal);
        // Only datagram errors were raised since the reset, so the UDP total and the grand total
        // both equal the sum of the two families.
        QCOMPARE(logger()->getUdpTotal(), nmeaTotal + binaryTotal);
        QCOMPARE(logger()->getTotal(), nmeaTotal + binaryTotal);

        UdpErrorLogger* udp = logger()->getUdpLogger();
        const int latest = binary ? udp->getBinaryLogger()->getLatestErrorID() : udp->getNmeaLogger()->getLatestErrorID();
        const int latestCount = binary ? udp->getBinaryLogger()->getLatestErrorIDCount()
                                       : udp->getNmeaLogger()->getLatestErrorIDCount();
        // The latest identifier is recorded even for 78 and 84, although nothing is counted for
        // them.
        QCOMPARE(latest, raised);
        // The total identifiers read as the family total; others as their count.
        QCOMPARE(latestCount, countOfRaised);
        const QList<int> counts = udp->getErrorCounts();
        // The combined table is indexed from 70. Raised 83 sits at index 13, index 8 is identifier
        // 78 and index 14 is identifier 84, and the last two hold the family totals.
        QCOMPARE(counts.at(raised - 70), countOfRaised);
        QCOMPARE(counts.at(8), nmeaTotal);    // 78
        QCOMPARE(counts.at(14), binaryTotal); // 84
    }

    // Two NMEA raises and one binary raise. Querying the total identifiers gives 2 and 1, the
    // family sums, not counters of their own.
    void totalsReadAsFamilyTotals()
    {
        logger()->increaseUdpTotalOfType(UdpTagBlockFramingError);
        logger()->increaseUdpTotalOfType(UdpDatagramTooLongError);
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 82");
        logger()->increaseUdpTotalOfType(BinaryDatagramHeaderError);
        QCOMPARE(logger()->getUdpTotalOfType(UdpNmeaErrorTotal), 2);
        QCOMPARE(logger()->getUdpTotalOfType(BinaryErrorTotal), 1);
        QCOMPARE(logger()->getUdpTotalOfType(UdpTagBlockFramingError), 1);
        // An identifier of the other family has no counter here.
        QCOMPARE(logger()->getUdpLogger()->getNmeaLogger()->getTotalOfType(static_cast<NmeaOverUdpErrorType>(80)), -1);
    }

    // The combined table lists all 15 identifiers from 70 to 84 in order, even with nothing
    // counted. Each family table keeps the same 15 places and puts -1 in the other family's
    // places, so an index means the same identifier in all three tables.
    void combinedTableAlwaysHasFifteenEntries()
    {
        UdpErrorLogger* udp = logger()->getUdpLogger();
        const QList<int> expectedIds = {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84};
        QCOMPARE(udp->getErrorIDs(), expectedIds);
        QCOMPARE(udp->getErrorCounts(), QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The family tables mark the other family's places with -1.
        QCOMPARE(udp->getNmeaLogger()->getErrorIDs(),
                 QList<int>({70, 71, 72, 73, 74, 75, 76, 77, 78, 79, -1, -1, -1, -1, -1}));
        QCOMPARE(udp->getBinaryLogger()->getErrorIDs(),
                 QList<int>({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 80, 81, 82, 83, 84}));
        QCOMPARE(udp->getNmeaLogger()->getErrorCounts().mid(10), QList<int>({-1, -1, -1, -1, -1}));
    }

    // Types and ports are raw enum values. From the rows, ports 0–2 are serial, 3 is UDP, 4 is an
    // additional port and 9 is undefined. A sentence error over UDP is also counted as a datagram
    // error: type 7 as 74 and any other type as 76.
    void sentenceErrorsByPort_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("portCount");
        QTest::addColumn<int>("serialTotal");
        QTest::addColumn<int>("id74");
        QTest::addColumn<int>("id76");
        QTest::addColumn<int>("total");
        QTest::newRow("checksum on Serial_1") << 1 << 0 << 1 << 1 << 0 << 0 << 1;
        QTest::newRow("framing on Serial_3") << 2 << 2 << 1 << 1 << 0 << 0 << 1;
        QTest::newRow("too long on UDP -> 74") << 7 << 3 << 1 << 0 << 1 << 0 << 1;
        QTest::newRow("checksum on UDP -> 76") << 1 << 3 << 1 << 0 << 0 << 1 << 1;
        // Type 3 over UDP also lands on 76, yet the total stays 1, so getTotal does not add both
        // the port counter and the datagram counter.
        QTest::newRow("address on UDP counted once in total") << 3 << 3 << 1 << 0 << 0 << 1 << 1;
        // Ports without a counter, and type 9, read -1 and raise no sum.
        QTest::newRow("additional port not counted") << 1 << 4 << -1 << 0 << 0 << 0 << 0;
        QTest::newRow("undefined port not counted") << 1 << 9 << -1 << 0 << 0 << 0 << 0;
        QTest::newRow("type without counter") << 9 << 0 << -1 << 0 << 0 << 0 << 0;
    }
    void sentenceErrorsByPort()
    {
        QFETCH(int, type);
        QFETCH(int, port);
        QFETCH(int, portCount);
        QFETCH(int, serialTotal);
        QFETCH(int, id74);
        QFETCH(int, id76);
        QFETCH(int, total);
        const auto errorType = static_cast<NmeaErrorType>(type);
        const auto errorPort = static_cast<Port>(port);
        logger()->increaseNmeaTotalOfTypeOverPort(errorType, errorPort);
        QCOMPARE(logger()->getNmeaTotalOfTypeOverPort(errorType, errorPort), portCount);
        QCOMPARE(logger()->getSerialTotal(), serialTotal);
        QCOMPARE(logger()->getUdpTotalOfType(UdpSentenceTooLongError), id74);
        QCOMPARE(logger()->getUdpTotalOfType(UdpOtherSentenceError), id76);
        QCOMPARE(logger()->getTotal(), total);
    }

    // Checksum errors on Serial_1 and Serial_2 plus an invalid value on Serial_3 make a serial
    // total of 3, of which 2 are checksum errors. One more checksum error over UDP gives 3 NMEA
    // checksum errors and an NMEA total of 4.
    void sumsOverPorts()
    {
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaChecksumError, Serial_1);
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaChecksumError, Serial_2);
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaInvalidValue, Serial_3);
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaChecksumError, UDP);
        QCOMPARE(logger()->getSerialTotalOfType(NmeaChecksumError), 2);
        QCOMPARE(logger()->getSerialTotal(), 3);
        QCOMPARE(logger()->getNmeaTotalOfType(NmeaChecksumError), 3);
        QCOMPARE(logger()->getNmeaTotal(), 4);
        QCOMPARE(logger()->getNmeaTotalOverPort(Serial_2), 1);
        QCOMPARE(logger()->getNmeaTotalOverPort(Add_Serial_1), -1);
        QCOMPARE(logger()->getNmeaPort3Logger()->getTotalOfType(NmeaInvalidValue), 1);
        // A type without counter does not add up to a negative sum.
        QCOMPARE(logger()->getSerialTotalOfType(static_cast<NmeaErrorType>(0)), -1);
        QCOMPARE(logger()->getNmeaTotalOfType(static_cast<NmeaErrorType>(9)), -1);
        // Types 5 and 8 have counters although nothing raises them.
        logger()->getNmeaPort1Logger()->increaseTotalOfType(static_cast<NmeaErrorType>(8));
        // Type 8 raised directly on the Serial_1 port logger is read back through ErrorLogger, so
        // the top-level query reads that same counter.
        QCOMPARE(logger()->getNmeaTotalOfTypeOverPort(static_cast<NmeaErrorType>(8), Serial_1), 1);
    }

    // resetAll zeroes every count but keeps each family's latest identifier, so the count shown
    // for that identifier becomes 0, not -1.
    void resetAllKeepsLatestErrorId()
    {
        // A too-long sentence over UDP makes 74 the NMEA family's latest identifier. The framing
        // error on Serial_1 raises no datagram identifier.
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaTooLong, UDP);
        logger()->increaseNmeaTotalOfTypeOverPort(NmeaFramingError, Serial_1);
        QTest::ignoreMessage(QtDebugMsg, "Binary over udp error type: 81");
        logger()->increaseUdpTotalOfType(BinaryImageIncompleteError);
        NmeaOverUdpErrorLogger* nmea = logger()->getUdpLogger()->getNmeaLogger();
        QCOMPARE(nmea->getLatestErrorID(), 74);
        QCOMPARE(nmea->getLatestErrorIDCount(), 1);

        logger()->resetAll();
        QCOMPARE(logger()->getTotal(), 0);
        QCOMPARE(logger()->getNmeaTotal(), 0);
        QCOMPARE(logger()->getUdpLogger()->getErrorCounts(), QVector<int>(15, 0).toList());
        QCOMPARE(nmea->getLatestErrorID(), 74);
        QCOMPARE(nmea->getLatestErrorIDCount(), 0);
        // The binary family keeps 81 from BinaryImageIncompleteError across the reset.
        QCOMPARE(logger()->getUdpLogger()->getBinaryLogger()->getLatestErrorID(), 81);
    }

    // Counts raised from the network stop at the ceiling instead of
    // overflowing, and so do their sums.
    void countsSaturate_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("incremented");
        // kCeiling is the largest value that add and increment return.
        const int top = SaturatingCount::kCeiling;
        QTest::newRow("small") << 2 << 3 << 5 << 3;
        QTest::newRow("just below the ceiling") << top - 1 << 1 << top << top;
        QTest::newRow("at the ceiling") << top << 1 << top << top;
        QTest::newRow("two large counts") << top << top << top << top;
        // -1, which stands for no counter, is still added as a number: -1 + 4 gives 3, and
        // incrementing -1 gives 0.
        QTest::newRow("-1 for no counter") << -1 << 4 << 3 << 0;
    }
    void countsSaturate()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sum);
        QFETCH(int, incremented);
        QCOMPARE(SaturatingCount::add(a, b), sum);
        // Traced through the rows: 2 becomes 3, kCeiling - 1 becomes kCeiling, and kCeiling stays
        // kCeiling.
        QCOMPARE(SaturatingCount::increment(a), incremented);
    }
};

ES_TEST(ErrorLoggerTest)
#include "errorloggertest.moc"
