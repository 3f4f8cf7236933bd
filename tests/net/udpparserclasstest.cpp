/*
 * Exercises UdpParserClass's static functions: building TAG headers, the checksum rule, the
 * single-field checks with their return codes and debug lines, the readers that pull fields from
 * whole datagrams, and removing a destination from every TAG block. Inputs come from the UdpTest
 * helpers, so well-formed blocks carry the checksum that xorHex computes. initTestCase runs before
 * any test function and sets the throttle interval override to zero. That lets each expected debug
 * line reach captureDebug, and tagChecks relies on it. runCheck turns a table column back into a
 * call to one of the five format checks.
 */
#include "net/udpparserclass.h"
#include "net/throttledlog.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QTest>

using namespace UdpTest;

namespace {
// Check values are stored in the data table as plain ints and mapped back by runCheck, so their
// order fixes the numbers 0 to 4 that the rows hold.
enum Check { SourceCheck, LineCheck, DestinationCheck, DestinationClusterCheck, SourceClusterCheck };

// Returns the check's code unchanged, so the table can compare 0, 1 and the negative codes
// directly.
int runCheck(int check, const QString& tag)
{
    switch (check) {
    case SourceCheck:
        return UdpParserClass::isSourceTagCorrectlyFormatted_Argument_Is_Tag_Only(tag);
    case LineCheck:
        return UdpParserClass::isLineTagCorrectlyFormatted_Argument_Is_Tag_Only(tag);
    case DestinationCheck:
        return UdpParserClass::isDestinationTagCorrectlyFormatted_Argument_Is_Tag_Only(tag);
    case DestinationClusterCheck:
        return UdpParserClass::isDestinationClusterCorrectlyFormatted_Argument_Is_Tag_Only(tag);
    // Reached by SourceClusterCheck and by any int outside 0 to 3, all of which run the
    // source-cluster check.
    default:
        return UdpParserClass::isSourceClusterCorrectlyFormatted_Argument_Is_Tag_Only(tag);
    }
}
} // namespace

class UdpParserTest : public QObject
{
    Q_OBJECT
private slots:
    // Every line is checked here: none is held back.
    void initTestCase() { ThrottledLog::setIntervalOverride(0); }
    // Runs once after the last test function of this case, so the zero override covers every test
    // here and is replaced by -1 before other cases run.
    void cleanupTestCase() { ThrottledLog::setIntervalOverride(-1); }

    // Every row uses source AB0001 and the numbers 2, 3, 17 and 245. The first three form the g
    // field and 245 becomes n. Each destination gets its own d field, in list order. A plain
    // header carries t only for a tag that is neither empty nor noTag. An alert header never
    // carries t, and it has x and z only when there are destinations.
    void headers_data()
    {
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QString>("textTag");
        QTest::addColumn<QString>("expected");
        const QStringList two{"CD0002", "EF0003"};
        QTest::newRow("tag and destinations") << false << two << "pzrwsetup"
                                              << "\\g:2-3-17,s:AB0001,d:CD0002,d:EF0003,n:245,t:pzrwsetup";
        QTest::newRow("tag, no destination: line lands in n") << false << QStringList() << "pzrwruntime"
                                                              << "\\g:2-3-17,s:AB0001,n:245,t:pzrwruntime";
        QTest::newRow("noTag counts as none") << false << two << "noTag"
                                              << "\\g:2-3-17,s:AB0001,d:CD0002,d:EF0003,n:245";
        QTest::newRow("empty tag, no destination") << false << QStringList() << ""
                                                   << "\\g:2-3-17,s:AB0001,n:245";
        QTest::newRow("alert with destinations") << true << QStringList{"CD0002"} << "pzrwsetup"
                                                 << "\\g:2-3-17,s:AB0001,d:CD0002,x:Nav,z:Nav,n:245";
        QTest::newRow("alert without destinations") << true << QStringList() << "pzrwsetup"
                                                    << "\\g:2-3-17,s:AB0001,n:245";
    }
    void headers()
    {
        QFETCH(bool, alert);
        QFETCH(QStringList, destinations);
        QFETCH(QString, textTag);
        QFETCH(QString, expected);
        // The alert call takes the two cluster names as its last arguments. In the "alert with
        // destinations" row they appear as x:Nav,z:Nav between the last d field and n.
        const QString built =
            alert ? UdpParserClass::createAlertMessageHeader("AB0001", destinations, 2, 3, textTag, 17, 245, "Nav", "Nav")
                  : UdpParserClass::createMessageHeader("AB0001", destinations, 2, 3, textTag, 17, 245);
        QCOMPARE(built, expected);
    }

    // The checksum is the XOR of the fields between the backslash and "*",
    // two upper-case hex digits with a leading zero.
    void checksumRule_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("checksum");
        // The checksums here are literals rather than xorHex results, so the parser is checked
        // against the stated rule and not against the test helper.
        QTest::newRow("setup unit") << "g:2-3-17,s:AB0001,d:CD0002,n:245,t:pzrwsetup" << "0B";
        QTest::newRow("leading zero") << "g:1-1-7,s:AB0001,d:CD0002,n:10" << "03";
        QTest::newRow("alert unit") << "g:1-1-5,s:AB0001,d:CD0002,x:Nav,z:Nav,n:7" << "35";
    }
    void checksumRule()
    {
        QFETCH(QString, fields);
        QFETCH(QString, checksum);
        // Same layout as unit(), but the checksum is the row's literal, placed between the star
        // and the closing backslash.
        const QByteArray good = header() + "\\" + fields.toLatin1() + "*" + checksum.toLatin1() + "\\" + kGga.toLatin1();
        QVERIFY(UdpParserClass::checkDatagramChecksums(good));
        QByteArray lowerCase = good;
        // The same digits in lower case must also pass, so hex digits are compared without regard
        // to case.
        lowerCase.replace("*" + checksum.toLatin1(), "*" + checksum.toLower().toLatin1());
        QVERIFY(UdpParserClass::checkDatagramChecksums(lowerCase));
        QByteArray wrong = good;
        // XOR-ing one more nonzero byte ('x') into the fields always changes the value. The result
        // is a well-shaped, two-digit checksum that is still wrong, so only the value can cause
        // the rejection.
        wrong.replace("*" + checksum.toLatin1(), "*" + xorHex(fields + "x").toLatin1());
        QVERIFY(!UdpParserClass::checkDatagramChecksums(wrong));
    }

    // Rows give the check, the TAG text without backslashes, the expected code and the debug-line
    // prefix. Codes seen here: 0 passes, -1 field absent, -2 no end (no star, or an empty value),
    // -3 wrong format, -4 line out of range. The destination check returns 1 when no d field
    // exists. A missing cluster returns -1 with no debug line.
    void tagChecks_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("debugText");
        const QString none;
        QTest::newRow("source ok") << int(SourceCheck) << "g:1-1-1,s:AB0001,n:5*00" << 0 << none;
        // The s field may end at the star instead of a comma.
        QTest::newRow("source last before star") << int(SourceCheck) << "g:1-1-1,n:5,s:AB0001*00" << 0 << none;
        // An SFI must have exactly six characters: AB001 (five) and AB00011 (seven) both give -3.
        QTest::newRow("source 5 chars") << int(SourceCheck) << "g:1-1-1,s:AB001,n:5*00" << -3
                                        << "Wrong format of source tag: ";
        QTest::newRow("source 7 chars") << int(SourceCheck) << "s:AB00011,n:5*00" << -3 << "Wrong format of source tag: ";
        QTest::newRow("source missing") << int(SourceCheck) << "g:1-1-1,n:5*00" << -1 << "Source tag not found: ";
        QTest::newRow("source no end") << int(SourceCheck) << "n:5,s:AB0001" << -2 << "Missing end of tag: ";
        QTest::newRow("source empty") << int(SourceCheck) << "n:5,s:*00" << -2 << "Missing end of tag: ";
        // Accepted line numbers run from 1 to 999 inclusive. "1a" fails as not an integer (-3),
        // while "-5" parses and then fails the range (-4).
        QTest::newRow("line 999") << int(LineCheck) << "s:AB0001,n:999*00" << 0 << none;
        QTest::newRow("line 1") << int(LineCheck) << "s:AB0001,n:1,t:pzrwsetup*00" << 0 << none;
        QTest::newRow("line 0") << int(LineCheck) << "s:AB0001,n:0*00" << -4
                                << "Line number inside tag is out of range (1 - 999): ";
        QTest::newRow("line 1000") << int(LineCheck) << "s:AB0001,n:1000*00" << -4
                                   << "Line number inside tag is out of range (1 - 999): ";
        QTest::newRow("line -5") << int(LineCheck) << "s:AB0001,n:-5*00" << -4
                                 << "Line number inside tag is out of range (1 - 999): ";
        QTest::newRow("line 1a") << int(LineCheck) << "s:AB0001,n:1a*00" << -3
                                 << "Line number inside tag is not an integer: ";
        QTest::newRow("line missing") << int(LineCheck) << "s:AB0001*00" << -1 << "Line tag not found: ";
        QTest::newRow("line no end") << int(LineCheck) << "s:AB0001,n:5" << -2 << "Missing end of tag: ";
        QTest::newRow("no destination") << int(DestinationCheck) << "s:AB0001,n:5*00" << 1 << none;
        QTest::newRow("two destinations") << int(DestinationCheck) << "s:AB0001,d:CD0002,d:EF0003,n:5*00" << 0 << none;
        // Every d field is checked, not only the first: a bad second destination still gives -3.
        QTest::newRow("second destination 7 chars") << int(DestinationCheck) << "s:AB0001,d:CD0002,d:EF00033,n:5*00"
                                                    << -3 << "Wrong format of destination tag: ";
        QTest::newRow("destination no end") << int(DestinationCheck) << "s:AB0001,d:CD0002" << -2
                                            << "Missing end of tag: ";
        // A destination cluster may hold up to 15 characters; 16 gives -3. The source-cluster rows
        // below show the same limit.
        QTest::newRow("cluster 15") << int(DestinationClusterCheck) << "d:CD0002,x:ABCDEFGHIJKLMNO,z:Nav,n:5*00" << 0
                                    << none;
        QTest::newRow("cluster 16") << int(DestinationClusterCheck) << "d:CD0002,x:ABCDEFGHIJKLMNOP,z:Nav,n:5*00" << -3
                                    << "Wrong format of destination cluster: ";
        QTest::newRow("cluster missing") << int(DestinationClusterCheck) << "s:AB0001,n:5*00" << -1 << none;
        QTest::newRow("cluster no end") << int(DestinationClusterCheck) << "s:AB0001,x:Nav" << -2
                                        << "Missing end of cluster: ";
        QTest::newRow("source cluster 16") << int(SourceClusterCheck) << "x:Nav,z:ABCDEFGHIJKLMNOP,n:5*00" << -3
                                           << "Wrong format of source cluster: ";
        QTest::newRow("source cluster ok") << int(SourceClusterCheck) << "x:Nav,z:Nav,n:5*00" << 0 << none;
        QTest::newRow("source cluster missing") << int(SourceClusterCheck) << "x:Nav,n:5*00" << -1 << none;
    }
    // The debug output must be exactly one line, the prefix followed by the whole tag argument, or
    // nothing. That holds only while the interval override keeps the throttle from holding lines
    // back.
    void tagChecks()
    {
        QFETCH(int, check);
        QFETCH(QString, tag);
        QFETCH(int, expected);
        QFETCH(QString, debugText);
        // 99 is never an expected code, so a stale value cannot pass the comparison by accident.
        int result = 99;
        const QStringList lines = captureDebug([&] { result = runCheck(check, tag); });
        QCOMPARE(result, expected);
        QCOMPARE(lines, debugText.isEmpty() ? QStringList() : QStringList{debugText + tag});
    }

    void datagramReaders()
    {
        const QByteArray data = datagram({{"g:1-3-17,s:AB0001,d:CD0002,d:EF0003,n:245,t:pzrwsetup", kGga},
                                          {"g:2-3-17,s:AB0001,d:CD0002,d:EF0003,n:246,t:pzrwsetup", kGga}});
        QCOMPARE(UdpParserClass::getLastUdpTag(data),
                 "g:2-3-17,s:AB0001,d:CD0002,d:EF0003,n:246,t:pzrwsetup*"
                     + xorHex("g:2-3-17,s:AB0001,d:CD0002,d:EF0003,n:246,t:pzrwsetup"));
        QCOMPARE(UdpParserClass::getSourceSFITag(data), QString("AB0001"));
        QCOMPARE(UdpParserClass::getDestinationSFITag(data), QStringList({"CD0002", "EF0003"}));
        QCOMPARE(UdpParserClass::getLineTag(data), QString("245"));
        // The sentence numbers of the last TAG block, the line of the first.
        QCOMPARE(UdpParserClass::getDatagramTag(data), QString("2-3-17-245"));
        QVERIFY(UdpParserClass::isDatagramAnInternalKorvaneMessage(data));
        QVERIFY(!UdpParserClass::isDatagramAnAcknowledgement(data));

        // x holds the destination cluster and z the source cluster: Bridge and Nav here.
        const QByteArray alert = datagram("g:1-1-5,s:AB0001,d:CD0002,x:Bridge,z:Nav,n:7", kGga);
        QCOMPARE(UdpParserClass::getDestinationCluster(alert), QString("Bridge"));
        QCOMPARE(UdpParserClass::getSourceCluster(alert), QString("Nav"));
        // A datagram with no d field yields an empty list rather than an error.
        QCOMPARE(UdpParserClass::getDestinationSFITag(datagram("g:1-1-5,s:AB0001,n:7", kGga)), QStringList());

        // getAcknowledgeTag returns what follows "pzrwack" in the t field. This has the same
        // g-plus-n form that getDatagramTag produced above, 2-3-17-245.
        const QByteArray ack = datagram("g:1-1-9,s:XX9998,d:KV9998,n:31,t:pzrwack2-3-17-245", "$PZRWAVG,ackmessage\r\n");
        QVERIFY(UdpParserClass::isDatagramAnAcknowledgement(ack));
        QCOMPARE(UdpParserClass::getAcknowledgeTag(ack), QString("2-3-17-245"));
    }

    void datagramTagWithoutGroupField()
    {
        // Without a g field, getDatagramTag puts 1-1-1 before the line number.
        QCOMPARE(UdpParserClass::getDatagramTag(datagram("s:AB0001,n:245", kGga)), QString("1-1-1-245"));
    }

    // Each row removes either the s or the n field from an otherwise complete, well-checksummed
    // block.
    void lastTagWithoutSourceOrLine_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::newRow("no s") << "g:1-1-1,d:CD0002,n:5";
        QTest::newRow("no n") << "g:1-1-1,s:AB0001,d:CD0002";
    }
    void lastTagWithoutSourceOrLine()
    {
        QFETCH(QString, fields);
        const QByteArray data = datagram(fields, kGga);
        // captureDebug's result is ignored here; it only keeps the checks' debug lines out of the
        // test log.
        captureDebug([&] {
            // Removing either s or n empties both getLastUdpTag and getDatagramTag. The
            // destination check still gives 1, because it looks only for d fields.
            QCOMPARE(UdpParserClass::getLastUdpTag(data), QString());
            QCOMPARE(UdpParserClass::isSourceTagCorrectlyFormatted(data), -1);
            QCOMPARE(UdpParserClass::isLineTagCorrectlyFormatted(data), -1);
            QCOMPARE(UdpParserClass::isDestinationTagCorrectlyFormatted(data), 1);
            QCOMPARE(UdpParserClass::isDestinationClusterCorrectlyFormatted(data), -1);
            QCOMPARE(UdpParserClass::getSourceSFITag(data), QString());
            QCOMPARE(UdpParserClass::getDatagramTag(data), QString());
        });
    }

    void checksumsOfEveryTagBlock()
    {
        QByteArray data = datagram({{"g:1-2-3,s:AB0001,n:5", kGga}, {"g:2-2-3,s:AB0001,n:6", kGga}});
        QVERIFY(UdpParserClass::checkDatagramChecksums(data));
        // The edit is made after the second block's checksum was computed, so only that block is
        // now wrong. Rejecting the datagram shows that every block is checked, not just the first.
        data.replace("n:6*", "n:7*");
        QVERIFY(!UdpParserClass::checkDatagramChecksums(data));
        // A star not followed by exactly two characters fails; a TAG block without star passes.
        QVERIFY(!UdpParserClass::checkDatagramChecksums(header() + "\\g:1-1-1,s:AB0001,n:5*4\\" + kGga.toLatin1()));
        // A block with no star is not checksum-checked at all.
        QVERIFY(UdpParserClass::checkDatagramChecksums(header() + "\\g:1-1-1,s:AB0001,n:5\\" + kGga.toLatin1()));
    }

    // Removal keeps the other fields in their order. An SFI that is not present leaves the bytes
    // unchanged.
    void removeDestination_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("sfi");
        QTest::addColumn<QString>("expectedFields");
        QTest::newRow("only destination") << "g:1-1-4,s:AB0001,d:CD0002,n:9,t:pzrwsetup" << "CD0002"
                                          << "g:1-1-4,s:AB0001,n:9,t:pzrwsetup";
        QTest::newRow("first of two") << "g:1-1-4,s:AB0001,d:CD0002,d:EF0003,n:9" << "CD0002"
                                      << "g:1-1-4,s:AB0001,d:EF0003,n:9";
        QTest::newRow("second of two") << "g:1-1-4,s:AB0001,d:CD0002,d:EF0003,n:9" << "EF0003"
                                       << "g:1-1-4,s:AB0001,d:CD0002,n:9";
        QTest::newRow("absent") << "g:1-1-4,s:AB0001,d:CD0002,n:9" << "ZZ0000" << "g:1-1-4,s:AB0001,d:CD0002,n:9";
    }
    void removeDestination()
    {
        QFETCH(QString, fields);
        QFETCH(QString, sfi);
        QFETCH(QString, expectedFields);
        // Both TAG blocks of the datagram lose the destination.
        QString second = fields;
        // The second block gets n:10 so the two blocks differ. The expected datagram is rebuilt
        // with datagram(), so each shortened block must carry xorHex of its new fields.
        second.replace("n:9", "n:10");
        QString expectedSecond = expectedFields;
        expectedSecond.replace("n:9", "n:10");
        QByteArray data = datagram({{fields, kGga}, {second, kGga}});
        UdpParserClass::removeDestinationSfiTag(data, sfi);
        QCOMPARE(data, datagram({{expectedFields, kGga}, {expectedSecond, kGga}}));
    }

    // Only TAG blocks lose the destination, and only their checksums are
    // written; sentences and bytes after the text's NUL stay as they were.
    void removeDestinationOnlyFromTagBlocks_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("sfi");
        QTest::addColumn<QByteArray>("expected");
        // The sentence text contains "d:EF0003*00", which looks like a destination field with a
        // checksum. The expected output leaves it untouched in both rows below.
        const QString setup = "$PZRWAVG,Type_Setup,DisplaySetup,SystemName=Shipd:EF0003*00\r\n";
        QTest::newRow("destination named in the sentence too")
            << datagram("g:1-1-4,s:AB0001,d:CD0002,d:EF0003,n:9,t:pzrwsetup", setup) << "EF0003"
            << datagram("g:1-1-4,s:AB0001,d:CD0002,n:9,t:pzrwsetup", setup);
        QTest::newRow("destination only in the sentence")
            << datagram("g:1-1-4,s:AB0001,d:CD0002,n:9,t:pzrwsetup", setup) << "EF0003"
            << datagram("g:1-1-4,s:AB0001,d:CD0002,n:9,t:pzrwsetup", setup);
        // The explicit length keeps the NUL and the bytes after it in the literal. Those bytes
        // must come out unchanged.
        QTest::newRow("after the NUL that ends the text")
            << datagram("g:1-1-4,s:AB0001,n:9", kGga) + QByteArray("\0\\d:EF0003*00\\", 14) << "EF0003"
            << datagram("g:1-1-4,s:AB0001,n:9", kGga) + QByteArray("\0\\d:EF0003*00\\", 14);
        QTest::newRow("no TAG block, star before a NUL")
            << QByteArray::fromHex("5c643a4344303030322a003a6e3a") << "CD0002"
            << QByteArray::fromHex("5c643a4344303030322a003a6e3a");
        // The expected bytes are given literally, so this row fixes exactly which bytes the
        // removal changes in input that has no header.
        QTest::newRow("no header, text shrinks below a header's length")
            << QByteArray::fromHex("5c643a434430306e3a") + QByteArray(10, '\0') + QByteArray("02*\0:n:", 7) << "CD00n:"
            << QByteArray("\\") + QByteArray(10, '\0') + QByteArray("02*\0:n:", 7);
        // A block that had no star before gets none added after its destination is removed.
        QTest::newRow("block without checksum keeps none")
            << header() + QByteArray("\\g:1-1-4,s:AB0001,d:CD0002,d:EF0003,n:9\\") + kGga.toUtf8() << "CD0002"
            << header() + QByteArray("\\g:1-1-4,s:AB0001,d:EF0003,n:9\\") + kGga.toUtf8();
        // Matching is on the whole d value: CD0002 does not remove d:CD00021.
        QTest::newRow("longer SFI with the same start is another destination")
            << datagram("g:1-1-4,s:AB0001,d:CD00021,n:9", kGga) << "CD0002"
            << datagram("g:1-1-4,s:AB0001,d:CD00021,n:9", kGga);
    }
    void removeDestinationOnlyFromTagBlocks()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, sfi);
        QFETCH(QByteArray, expected);
        UdpParserClass::removeDestinationSfiTag(data, sfi);
        QCOMPARE(data, expected);
        // Where the bytes change, the rewritten checksum must validate the same way as the
        // expected bytes. Where they don't, this compares a datagram with itself.
        QVERIFY(UdpParserClass::checkDatagramChecksums(data) == UdpParserClass::checkDatagramChecksums(expected));
    }

    // The repaired checksum is the one every receiver computes, whatever bytes the block holds.
    void removedDestinationLeavesAValidChecksum_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("sfi");
        QTest::newRow("plain text") << datagram("g:1-1-4,s:AB0001,d:CD0002,d:EF0003,n:9", kGga) << "CD0002";
        QTest::newRow("bytes that are no text") << QByteArray::fromHex("5c6798342c643a5858393939392c6e3aff2a3539")
                                                << "XX9999";
    }
    void removedDestinationLeavesAValidChecksum()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, sfi);
        const QByteArray before = data;
        UdpParserClass::removeDestinationSfiTag(data, sfi);
        // A changed datagram proves a destination was taken out, so the validity check below
        // covers a rewritten checksum, not the original one.
        QVERIFY(data != before);
        QVERIFY(UdpParserClass::checkDatagramChecksums(data));
    }
};

ES_TEST(UdpParserTest)
#include "udpparserclasstest.moc"
