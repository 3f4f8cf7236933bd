/*
 * Drives NmeaInputBuffer and NmeaOutputBuffer directly. Their timers are set so long that only
 * tick() advances time. On the input side, datagrams are collected per group id and sender and
 * handed on through parse once the group is complete, with the sentences in order and the type and
 * clusters taken from datagram 1. Settings datagrams are acknowledged on every arrival. Incomplete
 * groups are capped per sender, in total and in bytes, and time out 22 ticks after their first
 * datagram. Resent settings groups are not handed on twice. On the output side, unacknowledged
 * datagrams are resent on ticks 2 to 11, and on tick 12 each silent destination is reported lost;
 * a group that reuses an id replaces the older one.
 */
#include "net/errorlogger.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace UdpTest;

namespace {
// Long enough that the real timer never ticks during a test; ticks are called.
constexpr int kNoRealTicks = 3600 * 1000;

// Invoking the slot by name with DirectConnection runs it synchronously, as one timer tick would.
void tick(QObject* buffer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(buffer, "groupTimedOut", Qt::DirectConnection);
}

// A sent settings group of one datagram per fields text, to the destinations given.
NmeaDatagramGroup sentGroup(const QStringList& fieldsPerDatagram, const QStringList& destinations,
                            bool overInternal = true)
{
    // Every datagram carries kGga and the same destinations, and the group is marked complete
    // before it is returned.
    NmeaDatagramGroup group;
    for (const QString& fields : fieldsPerDatagram) {
        Datagram datagram(UdpTest::datagram(fields, kGga), destinations);
        datagram.setOverInternalInterface(overInternal);
        group.addToNmeaDatagramGroup(datagram);
    }
    group.setIsComplete(true);
    return group;
}
} // namespace

class NmeaBuffersTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The interval is one hour, far longer than any case takes.
        m_input = std::make_unique<NmeaInputBuffer>(kNoRealTicks);
        m_output = std::make_unique<NmeaOutputBuffer>(kNoRealTicks);
    }
    void cleanup()
    {
        m_input.reset();
        m_output.reset();
    }

    // "g:1-1-4" is datagram 1 of 1, so the group is complete on arrival: parse is emitted inside
    // add and nothing stays held.
    void oneDatagramGroupHandedOnAtOnce()
    {
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        m_input->add(Datagram(datagram("g:1-1-4,s:AB0001,d:CD0002,n:8", kGga), {}));
        QCOMPARE(parsed.count(), 1);
        const auto info = parsed.first().first().value<NmeaGroupInfo>();
        QCOMPARE(info.getNmeaMessages(), QStringList(kGga));
        QCOMPARE(info.getSource_sfi(), QString("AB0001"));
        QCOMPARE(info.getDestination_sfis(), QStringList("CD0002"));
        QCOMPARE(info.getPort(), UDP);
        QCOMPARE(info.getMessageType(), Other_Message);
        QCOMPARE(m_input->size(), 0);
    }

    // Datagram 2 of 2 arrives first and is held. When datagram 1 arrives, the sentences come out
    // in order 1, 2, and the clusters come from datagram 1 (Nav, Bridge), not from the one that
    // arrived first.
    void handedOnInSentenceOrderWithLastClusters()
    {
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        const QString vtg = "$GPVTG,1*00\r\n";
        m_input->add(Datagram(datagram("g:2-2-4,s:AB0001,d:CD0002,x:Far,z:Away,n:9", vtg), {}));
        QCOMPARE(parsed.count(), 0);
        QCOMPARE(m_input->size(), 1);
        m_input->add(Datagram(datagram("g:1-2-4,s:AB0001,d:CD0002,x:Nav,z:Bridge,n:8", kGga), {}));
        QCOMPARE(parsed.count(), 1);
        const auto info = parsed.first().first().value<NmeaGroupInfo>();
        QCOMPARE(info.getNmeaMessages(), QStringList({kGga, vtg}));
        QCOMPARE(info.getDestinationCluster(), QString("Nav"));
        QCOMPARE(info.getSourceCluster(), QString("Bridge"));
        QCOMPARE(m_input->size(), 0);
    }

    // The type is Internal only when datagram 1 carries t:pzrwruntime; the tag on datagram 2 alone
    // gives Other.
    void messageTypeFromFirstDatagram_data()
    {
        QTest::addColumn<QString>("firstTextTag");
        QTest::addColumn<QString>("secondTextTag");
        QTest::addColumn<int>("expected");
        QTest::newRow("internal") << ",t:pzrwruntime" << ",t:pzrwruntime" << int(Internal_Message);
        QTest::newRow("only the later one") << "" << ",t:pzrwruntime" << int(Other_Message);
    }
    void messageTypeFromFirstDatagram()
    {
        QFETCH(QString, firstTextTag);
        QFETCH(QString, secondTextTag);
        QFETCH(int, expected);
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        m_input->add(Datagram(datagram("g:1-2-4,s:KV9998,n:8" + firstTextTag, kGga), {}));
        m_input->add(Datagram(datagram("g:2-2-4,s:KV9998,n:9" + secondTextTag, kGga), {}));
        QCOMPARE(parsed.count(), 1);
        QCOMPARE(int(parsed.first().first().value<NmeaGroupInfo>().getMessageType()), expected);
    }

    // Each arrival emits an acknowledgement of "1-2-4-8" (group tag plus n) with the source SFI,
    // even for the duplicate. The duplicate is not stored again, and the half group stays held.
    void settingsDatagramAcknowledgedOnEveryArrival()
    {
        QSignalSpy acks(m_input.get(), &NmeaInputBuffer::emitAckSignal);
        const Datagram first(datagram("g:1-2-4,s:KV9998,d:XX9998,n:8,t:pzrwsetup", kGga), {});
        m_input->add(first);
        m_input->add(first);
        QCOMPARE(acks.count(), 2);
        QCOMPARE(acks.at(1), QVariantList({"1-2-4-8", "KV9998"}));
        QCOMPARE(m_input->size(), 1);
    }

    // Groups are kept per sender as well as per id: the same g:1-2-4 from two SFIs gives two held
    // groups, and completing EF0003's hands on only that one.
    void twoSendersSameGroupId()
    {
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        m_input->add(Datagram(datagram("g:1-2-4,s:AB0001,n:8", kGga), {}));
        m_input->add(Datagram(datagram("g:1-2-4,s:EF0003,n:8", kGga), {}));
        QCOMPARE(m_input->size(), 2);
        m_input->add(Datagram(datagram("g:2-2-4,s:EF0003,n:9", kGga), {}));
        QCOMPARE(parsed.count(), 1);
        QCOMPARE(parsed.first().first().value<NmeaGroupInfo>().getSource_sfi(), QString("EF0003"));
        QCOMPARE(m_input->size(), 1);
    }

    // Incomplete groups from the network are capped per sender, in total and
    // in bytes; past a cap the oldest group goes and is counted.
    void capsDropTheOldestGroup_data()
    {
        QTest::addColumn<int>("senders");
        QTest::addColumn<int>("groupsPerSender");
        QTest::addColumn<int>("sentenceLength"); // bytes of each sentence
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("dropped");
        const int perSender = NmeaInputBuffer::kMaxGroupsPerSender;
        const int total = NmeaInputBuffer::kMaxGroups;
        // Every datagram is half of a group, so nothing completes. With total/4+1 senders sending
        // 4 groups each, total+4 groups arrive and 4 are dropped. In the byte-cap row, 60000-byte
        // groups overrun kMaxHeldBytes by about five groups; held and dropped are -1 there, so
        // only the bounds are checked.
        QTest::newRow("one sender at its cap") << 1 << perSender << 80 << perSender << 0;
        QTest::newRow("one sender past its cap") << 1 << perSender + 1 << 80 << perSender << 1;
        QTest::newRow("all senders at the total cap") << total / 4 << 4 << 80 << total << 0;
        QTest::newRow("all senders past the total cap") << total / 4 + 1 << 4 << 80 << total << 4;
        // Datagrams as long as UDP allows reach the byte cap long before the group cap.
        QTest::newRow("byte cap") << int(NmeaInputBuffer::kMaxHeldBytes / 60000) + 5 << 1 << 60000 << -1 << -1;
    }
    void capsDropTheOldestGroup()
    {
        QFETCH(int, senders);
        QFETCH(int, groupsPerSender);
        QFETCH(int, sentenceLength);
        QFETCH(int, held);
        QFETCH(int, dropped);
        const int errorsBefore = ErrorLogger::instance()->getUdpTotalOfType(UdpOtherSentenceError);
        const QString sentence = "$GPTXT," + QString(sentenceLength - 10, 'x') + "\r\n";
        const auto halfGroup = [&](int sender, int group) {
            // Group id and n are both group+1, and senders are AA0000, AA0001 and so on, so the
            // first group added is "1-2-1-1" from AA0000.
            const QString fields = QString("g:1-2-%1,s:AA%2,n:%3").arg(group + 1).arg(sender, 4, 10, QChar('0')).arg(group + 1);
            return Datagram(datagram(fields, sentence), {});
        };
        // Groups are added round by round across senders, so in arrival order the oldest is sender
        // 0's group 0.
        for (int group = 0; group < groupsPerSender; ++group)
            for (int sender = 0; sender < senders; ++sender)
                m_input->add(halfGroup(sender, group));

        QVERIFY(m_input->size() <= NmeaInputBuffer::kMaxGroups);
        QVERIFY(m_input->heldBytes() <= NmeaInputBuffer::kMaxHeldBytes);
        if (held >= 0) {
            QCOMPARE(m_input->size(), held);
            QCOMPARE(m_input->droppedGroupCount(), quint64(dropped));
            QCOMPARE(ErrorLogger::instance()->getUdpTotalOfType(UdpOtherSentenceError), errorsBefore + dropped);
        } else {
            QVERIFY(m_input->droppedGroupCount() > 0);
        }
        // The oldest went: the first sender's first group is gone exactly when
        // something was dropped, and the newest group is still completed.
        const bool firstGone = m_input->droppedGroupCount() > 0;
        QCOMPARE(m_input->containsDatagramWithSenderSFI("1-2-1-1", "AA0000"), !firstGone);
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        // The last sender's group with id groupsPerSender was added last; n:900 is a sequence
        // number not used by any held datagram.
        const QString last = QString("g:2-2-%1,s:AA%2,n:900").arg(groupsPerSender).arg(senders - 1, 4, 10, QChar('0'));
        m_input->add(Datagram(datagram(last, sentence), {}));
        QCOMPARE(parsed.count(), 1);
    }

    // A flood from many senders leaves the buffer within its caps, and the
    // held bytes are given back as groups leave.
    void floodStaysWithinTheCaps()
    {
        // 5000 datagrams from 700 senders over 99 group ids, each datagram 1 of 3, so none
        // completes; the size is checked after every add.
        for (int i = 0; i < 5000; ++i) {
            const QString fields = QString("g:1-3-%1,s:SD%2,n:%3").arg(i % 99 + 1).arg(i % 700, 4, 10, QChar('0')).arg(i % 999 + 1);
            m_input->add(Datagram(datagram(fields, kGga), {}));
            QVERIFY(m_input->size() <= NmeaInputBuffer::kMaxGroups);
        }
        QVERIFY(m_input->heldBytes() > 0);
        // Twenty-two ticks time out everything, and heldBytes returns to 0, so bytes are released
        // on timeout too, not only on parse.
        tick(m_input.get(), 22);
        QCOMPARE(m_input->size(), 0);
        QCOMPARE(m_input->heldBytes(), qint64(0));
    }

    // Group 4 arrives at tick 0 and group 6 after tick 5. After 21 ticks both are held; tick 22
    // drops group 4, and 5 ticks later group 6 goes, 22 ticks after its own arrival. Unlike drops
    // at a cap, timeouts count no UdpOtherSentenceError.
    void incompleteGroupTimesOutOnTick22()
    {
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        const int errorsBefore = ErrorLogger::instance()->getUdpTotalOfType(UdpOtherSentenceError);
        m_input->add(Datagram(datagram("g:1-2-4,s:AB0001,n:8", kGga), {}));
        tick(m_input.get(), 5);
        // A later datagram does not extend the group's life.
        m_input->add(Datagram(datagram("g:2-3-6,s:AB0001,n:20", kGga), {}));
        tick(m_input.get(), 16);
        QCOMPARE(m_input->size(), 2);
        tick(m_input.get());
        QCOMPARE(m_input->size(), 1);
        tick(m_input.get(), 5);
        QCOMPARE(m_input->size(), 0);
        QCOMPARE(parsed.count(), 0);
        QCOMPARE(ErrorLogger::instance()->getUdpTotalOfType(UdpOtherSentenceError), errorsBefore);
    }

    // A settings group whose acknowledgement got lost comes again; applying it
    // again could overwrite a newer value of the same setting.
    void resentSettingsGroupNotHandedOnTwice()
    {
        // Old and new groups are each one datagram, so parse reaches 2. After 12 ticks, the resend
        // of 1-1-4 n:8 from KV9998 is acknowledged (a third ack) but not parsed. After 10 more
        // ticks, 22 in all, the same group is handed on again.
        QSignalSpy parsed(m_input.get(), &NmeaInputBuffer::parse);
        QSignalSpy acks(m_input.get(), &NmeaInputBuffer::emitAckSignal);
        const auto older = [] {
            return Datagram(datagram("g:1-1-4,s:KV9998,d:XX9998,d:AB0001,n:8,t:pzrwsetup", "$PZRWAVG,old*00\r\n"), {});
        };
        m_input->add(older());
        m_input->add(Datagram(datagram("g:1-1-5,s:KV9998,d:XX9998,n:9,t:pzrwsetup", "$PZRWAVG,new*00\r\n"), {}));
        QCOMPARE(parsed.count(), 2);
        tick(m_input.get(), 12);
        // The resend no longer names the destination that did acknowledge.
        m_input->add(Datagram(datagram("g:1-1-4,s:KV9998,d:XX9998,n:8,t:pzrwsetup", "$PZRWAVG,old*00\r\n"), {}));
        QCOMPARE(parsed.count(), 2);
        QCOMPARE(acks.count(), 3);
        // Ordinary traffic is not held back, nor is the same content in a new group.
        m_input->add(Datagram(datagram("g:1-1-4,s:AB0001,n:8", kGga), {}));
        m_input->add(Datagram(datagram("g:1-1-4,s:AB0001,n:8", kGga), {}));
        m_input->add(Datagram(datagram("g:1-1-6,s:KV9998,d:XX9998,n:10,t:pzrwsetup", "$PZRWAVG,old*00\r\n"), {}));
        // The two AB0001 groups and the id-6 group make three more, so parse reaches 5.
        QCOMPARE(parsed.count(), 5);
        // Long after the sender has given up, the record is gone.
        tick(m_input.get(), 10);
        m_input->add(older());
        QCOMPARE(parsed.count(), 6);
    }

    // The group is sent with overInternal false. Tick 1 resends nothing, ticks 2 to 11 resend the
    // datagram bytes once each with flag false, and tick 12 reports XX9998 lost and removes the
    // group.
    void unacknowledgedGroupResentThenLost()
    {
        QSignalSpy resent(m_output.get(), &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(m_output.get(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        const NmeaDatagramGroup group = sentGroup({"g:1-1-4,s:KV9998,d:XX9998,n:8,t:pzrwsetup"}, {"XX9998"}, false);
        m_output->moveToOutputBuffer(group);
        tick(m_output.get());
        QCOMPARE(resent.count(), 0);
        for (int t = 2; t <= 11; ++t) {
            tick(m_output.get());
            QCOMPARE(resent.count(), t - 1);
            QCOMPARE(resent.last(), QVariantList({QVariant::fromValue(QList<QByteArray>{group.udp_packets().first().getDataArray()}),
                                                  false}));
            QCOMPARE(lost.count(), 0);
        }
        tick(m_output.get());
        QCOMPARE(resent.count(), 10);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.first().first().toString(), QString("XX9998"));
        QCOMPARE(m_output->size(), 0);
    }

    // After XX9998 acknowledges, the resend is the datagram rebuilt to name only AB0001, sent with
    // flag true, the sentGroup default. By tick 12 only AB0001 is reported lost.
    void partlyAcknowledgedGroup()
    {
        QSignalSpy resent(m_output.get(), &NmeaOutputBuffer::resendDatagram);
        QSignalSpy lost(m_output.get(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        m_output->moveToOutputBuffer(
            sentGroup({"g:1-1-4,s:KV9998,d:XX9998,d:AB0001,n:8,t:pzrwsetup"}, {"XX9998", "AB0001"}));
        Datagram* datagram = nullptr;
        NmeaDatagramGroup* group = nullptr;
        m_output->getDatagramAndContainingGroupPointers_2("1-1-4-8", &datagram, &group);
        QVERIFY(datagram && group);
        datagram->ackDatagram("XX9998");
        tick(m_output.get(), 2);
        QCOMPARE(resent.count(), 1);
        QCOMPARE(resent.first().first().value<QList<QByteArray>>(),
                 QList<QByteArray>{UdpTest::datagram("g:1-1-4,s:KV9998,d:AB0001,n:8,t:pzrwsetup", kGga)});
        QCOMPARE(resent.first().at(1).toBool(), true);
        tick(m_output.get(), 10);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.first().first().toString(), QString("AB0001"));
    }

    // AB0001 acknowledged only the first datagram, so both destinations are still silent on the
    // second. Each is reported once, XX9998 first, so reports go per SFI, not per datagram.
    void silentDestinationsOfAllDatagramsReported()
    {
        QSignalSpy lost(m_output.get(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        const QStringList both{"XX9998", "AB0001"};
        m_output->moveToOutputBuffer(sentGroup({"g:1-2-4,s:KV9998,d:XX9998,d:AB0001,n:8,t:pzrwsetup",
                                                "g:2-2-4,s:KV9998,d:XX9998,d:AB0001,n:9,t:pzrwsetup"},
                                               both));
        Datagram* first = nullptr;
        NmeaDatagramGroup* group = nullptr;
        m_output->getDatagramAndContainingGroupPointers_2("1-2-4-8", &first, &group);
        QVERIFY(first);
        first->ackDatagram("AB0001");
        tick(m_output.get(), 12);
        QCOMPARE(lost.count(), 2);
        QCOMPARE(lost.at(0).first().toString(), QString("XX9998"));
        QCOMPARE(lost.at(1).first().toString(), QString("AB0001"));
    }

    // Groups 4 and 5 coexist. A third group reusing id 4 replaces the first at once and reports
    // its destination XX9998 lost. Lookups by "id-n" then find n:400, not n:8.
    void replacedGroupReportedLost()
    {
        QSignalSpy lost(m_output.get(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        m_output->moveToOutputBuffer(sentGroup({"g:1-1-4,s:KV9998,d:XX9998,n:8,t:pzrwsetup"}, {"XX9998"}));
        m_output->moveToOutputBuffer(sentGroup({"g:1-1-5,s:KV9998,d:XX9998,n:9,t:pzrwsetup"}, {"XX9998"}));
        QCOMPARE(lost.count(), 0);
        m_output->moveToOutputBuffer(sentGroup({"g:1-1-4,s:KV9998,d:AB0001,n:400,t:pzrwsetup"}, {"AB0001"}));
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.first().first().toString(), QString("XX9998"));
        QCOMPARE(m_output->size(), 2);
        QCOMPARE(m_output->getGroupContainingUdp("1-1-4-400").size(), 1);
        QCOMPARE(m_output->getGroupContainingUdp("1-1-4-8").size(), 0);
    }

private:
    std::unique_ptr<NmeaInputBuffer> m_input;
    std::unique_ptr<NmeaOutputBuffer> m_output;
};

ES_TEST(NmeaBuffersTest)
#include "nmeabufferstest.moc"
