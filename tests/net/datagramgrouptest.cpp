/*
 * Checks the NMEA-over-UDP datagram record and how datagrams are grouped. A Datagram reads its TAG
 * block into a tag, a message count and flags for processing and acknowledging. An
 * NmeaDatagramGroup collects the datagrams of one group and hands out the sentences in part order
 * once all parts are there. Acknowledgements strip destinations from a datagram, and NmeaGroupInfo
 * edits its sentence list. The datagram, header, kGga and captureDebug helpers come from UdpTest;
 * captureDebug runs the given code and returns the lines it logs.
 */
#include "logging/inputerrorlogger.h"
#include "net/datagram.h"
#include "net/errorlogger.h"
#include "net/nmeadatagramgroup.h"
#include "net/nmeagroupinfo.h"
#include "net/udpparserclass.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QTest>

using namespace UdpTest;

class DatagramGroupTest : public QObject
{
    Q_OBJECT
private slots:
    void firstDatagramOfTwo()
    {
        // The tag joins the g value with the n line number: g:1-2-7 and n:12 give 1-2-7-12, and
        // the group ID is the last g component, 7.
        const Datagram first(datagram("g:1-2-7,s:KV9998,n:12", kGga), {});
        QCOMPARE(first.tag(), QString("1-2-7-12"));
        QCOMPARE(first.messageCount(), 1);
        QVERIFY(first.getToBeProcessed());
        // No destination SFIs are passed, so no acknowledgement is needed.
        QVERIFY(!first.getNeedsToBeAcked());

        NmeaDatagramGroup group;
        group.addToNmeaDatagramGroup(first);
        QCOMPARE(group.group_ID(), QString("7"));
        QVERIFY(group.containsMessageTag_2("2-2-7-13"));
        // A tag with the same group number but another part count, 3 instead of 2, does not belong
        // to this group.
        QVERIFY(!group.containsMessageTag_2("2-3-7-13"));
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.getSource_sfi(), QString("KV9998"));
        QVERIFY(!group.getIsComplete());
    }

    void completesInSentenceOrder_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        const QString second = "$GPVTG,1*00\r\n";
        const QString third = "$GPZDA,1*00\r\n";
        const QByteArray one = datagram("g:1-3-7,s:KV9998,n:12", kGga);
        const QByteArray two = datagram("g:2-3-7,s:KV9998,n:13", second);
        const QByteArray three = datagram("g:3-3-7,s:KV9998,n:14", third);
        // One datagram carrying two TAG-blocked sentences, parts 2 and 3.
        const QByteArray twoAndThree = datagram({{"g:2-3-7,s:KV9998,n:13", second}, {"g:3-3-7,s:KV9998,n:14", third}});
        QTest::newRow("in order") << QList<QByteArray>{one, two, three};
        QTest::newRow("first resent last") << QList<QByteArray>{two, three, one};
        QTest::newRow("reversed") << QList<QByteArray>{three, two, one};
        // Whatever the arrival order, the finished group must list the sentences in part order 1,
        // 2, 3.
        QTest::newRow("two in one datagram, first last") << QList<QByteArray>{twoAndThree, one};
    }

    void completesInSentenceOrder()
    {
        QFETCH(QList<QByteArray>, arrivals);
        NmeaDatagramGroup group;
        for (const QByteArray& data : arrivals) {
            // Checked before each addition, so the group may only report complete after the last
            // part arrives.
            QVERIFY(!group.getIsComplete());
            group.addToNmeaDatagramGroup(Datagram(data, {}));
        }
        QVERIFY(group.getIsComplete());
        QCOMPARE(group.getCompleteGroup(), QStringList({kGga, "$GPVTG,1*00\r\n", "$GPZDA,1*00\r\n"}));
    }

    void neverCompleteWithoutSource()
    {
        // A five-character s value reads as no source at all.
        NmeaDatagramGroup group;
        captureDebug([&] {
            group.addToNmeaDatagramGroup(Datagram(datagram("g:1-2-7,s:KV998,n:12", kGga), {}));
            group.addToNmeaDatagramGroup(Datagram(datagram("g:2-2-7,s:KV998,n:13", kGga), {}));
        });
        // Both datagrams are held, yet the group never completes without a source.
        QCOMPARE(group.size(), 2);
        QVERIFY(!group.getIsComplete());
    }

    void duplicateHeldOnce()
    {
        const Datagram first(datagram("g:1-2-7,s:KV9998,n:12", kGga), {});
        NmeaDatagramGroup group;
        group.addToNmeaDatagramGroup(first);
        // Adding the same datagram twice leaves one entry, both in the count and in the packet
        // list.
        group.addToNmeaDatagramGroup(first);
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.udp_packets().size(), 1);
    }

    void notToBeProcessed_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("no line number") << datagram("g:1-1-7,s:KV9998", kGga);
        // A well-formed TAG block whose checksum field is 00 and does not match.
        QTest::newRow("wrong TAG checksum") << (header() + "\\g:1-1-7,s:KV9998,n:3*00\\" + kGga.toLatin1());
        QTest::newRow("header only") << header();
        QTest::newRow("empty") << QByteArray();
    }
    void notToBeProcessed()
    {
        QFETCH(QByteArray, data);
        captureDebug([&] { QVERIFY(!Datagram(data, {}).getToBeProcessed()); });
    }

    // Settings and alert texts may contain "n:" or "d:"; the sentence is no TAG block.
    void sentenceTextLikeTagFields()
    {
        const QString text = "$PZRWAVG,Type_Alert,Connection: lost,Paired:XX9998*00\r\n";
        const QByteArray data = datagram("g:1-1-7,s:KV9998,d:CD0002,n:3,t:pzrwruntime", text);
        const Datagram record(data, {});
        QVERIFY(record.getToBeProcessed());
        QCOMPARE(record.getList(), QStringList(text));
        // Only the TAG block's d field counts; the "n:" at the end of Connection: and the "d:" at
        // the end of Paired: inside the sentence are not read as fields.
        QCOMPARE(UdpParserClass::getDestinationSFITag(data), QStringList("CD0002"));
    }

    void datagramWithoutSentenceCounted()
    {
        ErrorLogger* counters = ErrorLogger::instance();
        // The counters are a process-wide instance shared by all tests, so the test compares
        // increases, not totals.
        const int before76 = counters->getUdpTotalOfType(UdpOtherSentenceError);
        const int beforeFraming = counters->getNmeaTotalOfTypeOverPort(NmeaFramingError, UDP);
        const QByteArray data = datagram("g:1-1-7,s:KV9998,n:3", "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n");
        const Datagram onlyBang(data, {});
        // A sentence starting with ! is not counted as a message, so this datagram holds none.
        QCOMPARE(onlyBang.messageCount(), 0);

        InputErrorLogger log("", 500);
        NmeaDatagramGroup group;
        // Adding it raises the UDP other-sentence count and the NMEA framing count over UDP by one
        // each, and writes one record numbered 76 to the log.
        group.addToNmeaDatagramGroup(onlyBang, &log);
        QCOMPARE(counters->getUdpTotalOfType(UdpOtherSentenceError), before76 + 1);
        QCOMPARE(counters->getNmeaTotalOfTypeOverPort(NmeaFramingError, UDP), beforeFraming + 1);
        QCOMPARE(log.udpNmeaDatagramRecords(), QStringList("76: UdPbC" + QString::fromLatin1(data.mid(6))));
        QVERIFY(!group.getIsComplete());
    }

    void corruptHeaderGivesNoSentences()
    {
        QByteArray data = datagram({{"g:1-2-7,s:KV9998,n:12", kGga}, {"g:2-2-7,s:KV9998,n:13", kGga}});
        QCOMPARE(Datagram(data, {}).getList(), QStringList({kGga, kGga}));
        // Changes the second TAG's line number without its checksum, so that block no longer
        // matches its checksum.
        data.replace("n:13*", "n:14*");
        // Preset to a non-empty value so the comparison proves getList really returned an empty
        // list.
        QStringList list{"not empty"};
        const QStringList lines = captureDebug([&] { list = Datagram(data, {}).getList(); });
        QCOMPARE(list, QStringList());
        QCOMPARE(lines.size(), 1);
        // One bad TAG block discards every sentence of the datagram, including the valid first
        // one, and logs one Corrupt Header line.
        QVERIFY(lines.first().startsWith("Corrupt Header! g:2-2-7,s:KV9998,n:14*"));
    }

    void acknowledgements()
    {
        const QByteArray data = datagram("g:1-1-7,s:KV9998,d:XX9998,d:AB0001,n:3,t:pzrwsetup", kGga);
        Datagram sent(data, {"XX9998", "AB0001"});
        QVERIFY(sent.getNeedsToBeAcked());
        // The first acknowledgement removes that SFI's d field from the data; acknowledging it
        // again leaves the data unchanged.
        sent.ackDatagram("XX9998");
        QVERIFY(!sent.isAcked());
        QCOMPARE(sent.getUnackedSfis(), QStringList("AB0001"));
        QCOMPARE(sent.getDataArray(), datagram("g:1-1-7,s:KV9998,d:AB0001,n:3,t:pzrwsetup", kGga));
        const QByteArray afterFirst = sent.getDataArray();
        sent.ackDatagram("XX9998");
        QCOMPARE(sent.getDataArray(), afterFirst);
        // The last one marks it acknowledged and leaves the data as it is.
        sent.ackDatagram("AB0001");
        QVERIFY(sent.isAcked());
        QCOMPARE(sent.getDataArray(), afterFirst);
    }

    void groupAcknowledgement()
    {
        NmeaDatagramGroup group;
        group.addToNmeaDatagramGroup(Datagram(datagram("g:1-2-7,s:KV9998,d:XX9998,n:12,t:pzrwsetup", kGga), {"XX9998"}));
        group.addToNmeaDatagramGroup(Datagram(datagram("g:2-2-7,s:KV9998,d:XX9998,n:13,t:pzrwsetup", kGga), {"XX9998"}));
        // The result is false for an unknown tag and for the first datagram, and true only once
        // the second datagram is acknowledged as well.
        QVERIFY(!group.ackUdpDatagram("9-9-9-9", "XX9998"));
        QVERIFY(!group.ackUdpDatagram("1-2-7-12", "XX9998"));
        QVERIFY(group.ackUdpDatagram("2-2-7-13", "XX9998"));
        // Removal takes the pointer that getDatagramPointer_2 finds for the tag.
        group.removeDatagram_2(group.getDatagramPointer_2("1-2-7-12"));
        QCOMPARE(group.udp_packets().size(), 1);
        QCOMPARE(group.udp_packets().first().tag(), QString("2-2-7-13"));
    }

    void copyStartsCountingAfresh()
    {
        NmeaDatagramGroup group;
        group.addToNmeaDatagramGroup(Datagram(datagram("g:1-1-7,s:KV9998,n:12", kGga), {}));
        QVERIFY(group.getIsComplete());
        // A copy keeps the group ID and completeness but none of the datagrams, so it holds
        // nothing and no longer knows the tag.
        const NmeaDatagramGroup copy(group);
        QCOMPARE(copy.size(), 0);
        QVERIFY(copy.getIsComplete());
        QCOMPARE(copy.group_ID(), QString("7"));
        QVERIFY(!copy.containsMessageTag_2("1-1-7-12"));
    }

    void groupInfo()
    {
        // Built from sentences and a port alone, the info is of type other and has no source SFI.
        NmeaGroupInfo info({"$A\r\n", "$B\r\n"}, Serial_2);
        QVERIFY(info.isTypeOther());
        QCOMPARE(info.getSource_sfi(), QString());
        QCOMPARE(info.portName(), QString("Serial_2"));
        info.removeMessageAtIndex(2);
        // Indices 2 and -1 are out of range and leave both sentences in place.
        info.removeMessageAtIndex(-1);
        QCOMPARE(info.size(), 2);
        info.removeMessageAtIndex(0);
        QCOMPARE(info.getNmeaMessages(), QStringList("$B\r\n"));
        // Built with source, destinations, sentences, port and type; its copy keeps the
        // destination list.
        const NmeaGroupInfo internal("KV9998", {"XX9998"}, {"$C\r\n"}, UDP, Internal_Message);
        QVERIFY(internal.isTypeInternal());
        QCOMPARE(NmeaGroupInfo(internal).getDestination_sfis(), QStringList("XX9998"));
    }
};

ES_TEST(DatagramGroupTest)
#include "datagramgrouptest.moc"
