/*
 * Tests how NmeaOverUdpController packs sentence groups into UDP datagrams with TAG blocks, and
 * how it receives them back. The tests cover group ids, line numbers, the 1460-byte datagram
 * limit, routing by SFI, held settings groups with resends and acknowledgements, and a full
 * exchange between two controllers. Before each test, init builds a junction box and a display,
 * each with a FixedSfis provider that names the other as its paired unit. Outgoing signals are
 * observed with QSignalSpy or lambdas, and wire feeds one controller's output into the other's
 * processReceivedDatagram. Buffer timers are stopped, so resend timeouts happen only when a test
 * invokes groupTimedOut.
 */
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/udpparserclass.h"
#include "net/udpsfiprovider.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace UdpTest;

namespace {

// Provider that returns the SFIs passed to its constructor. Tests assign connected after init has
// already built the controllers, so their expectations rely on the controller reading it at
// packing time.
class FixedSfis : public UdpSfiProvider
{
public:
    FixedSfis(const QString& internal, const QString& paired, const QString& external)
        : m_internal(internal)
        , m_paired(paired)
        , m_external(external)
    {
    }
    QString internalLocalSfi() const override { return m_internal; }
    QString internalPairedSfi() const override { return m_paired; }
    QString externalLocalSfi() const override { return m_external; }
    QStringList externallyConnectedSfis() const override { return connected; }

    // Public and mutable so a test can change the externally connected units between steps.
    QStringList connected;

private:
    QString m_internal;
    QString m_paired;
    QString m_external;
};

// Junction box and display as the programs configure them: groups 56, 5, 10.
std::unique_ptr<NmeaOverUdpController> makeController(const UdpSfiProvider* sfis)
{
    // The controller keeps only the raw provider pointer, so the fixture must keep the FixedSfis
    // alive for as long as the controller exists.
    auto controller = std::make_unique<NmeaOverUdpController>(56, 5, 10, sfis);
    // Ticks are called by the tests, never left to the clock.
    controller->nmeaInputBuffer()->findChild<QTimer*>()->stop();
    // Only the first QTimer child that findChild returns is stopped in each buffer.
    controller->nmeaOutputBuffer()->findChild<QTimer*>()->stop();
    return controller;
}

// The first argument of a captured emission is the datagram list; where a signal has a second
// argument, tests read it separately with at(1) as the interface flag.
QList<QByteArray> datagramsOf(const QList<QVariant>& emitted)
{
    return emitted.first().value<QList<QByteArray>>();
}

// The TAG texts of every sentence of a datagram.
QStringList tagsOf(const QByteArray& datagram)
{
    // TAG blocks are framed by backslashes, so "x\tag1\s1\tag2\s2" splits into x, tag1, s1, tag2,
    // s2. Odd indices are tags, and the i + 1 bound keeps only tags that a sentence follows: with
    // five parts, i takes 1 and 3, giving two tags.
    const QStringList parts = UdpParserClass::datagramText(datagram).split('\\');
    QStringList tags;
    for (int i = 1; i + 1 < parts.size(); i += 2)
        tags << parts.at(i);
    return tags;
}

QString sentence(int length)
{
    // The result is exactly length characters long: 1 for the dollar sign, length - 3 letters and
    // 2 for CRLF. For example, sentence(702) has 702 characters. The length must be at least 3.
    return "$" + QString(length - 3, 'A') + "\r\n";
}

QString settingsSentence(const QString& typeField)
{
    // The checksum field is a fixed *00 and is not computed.
    return "$PZRWAVG," + typeField + ",DisplaySetup,Group=3,*00\r\n";
}

} // namespace

class NmeaOverUdpControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The junction box and display mirror each other: each one's internal SFI is the other's
        // paired SFI, while the external SFIs differ.
        m_junctionBoxSfis = std::make_unique<FixedSfis>("KV9998", "XX9998", "AB0001");
        m_displaySfis = std::make_unique<FixedSfis>("XX9998", "KV9998", "CD0002");
        m_junctionBox = makeController(m_junctionBoxSfis.get());
        m_display = makeController(m_displaySfis.get());
    }
    void cleanup()
    {
        // The controllers go before the providers they point to; init then replaces the providers,
        // which is only sound because the controllers are already gone.
        m_junctionBox.reset();
        m_display.reset();
    }

    void threeSentencesInOneDatagram()
    {
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        const QStringList sentences{kGga, "$GPVTG,1*00\r\n", "$GPZDA,2*00\r\n"};
        // The sentences carry fields g:index-count-groupId and n:line, with AB0001, the external
        // SFI, as source. All three fit in one datagram.
        m_junctionBox->packUdp(sentences, Other_Message, false, QString());
        QCOMPARE(sent.count(), 1);
        QCOMPARE(datagramsOf(sent.first()),
                 QList<QByteArray>{datagram({{"g:1-3-1,s:AB0001,n:1", sentences[0]},
                                             {"g:2-3-1,s:AB0001,n:2", sentences[1]},
                                             {"g:3-3-1,s:AB0001,n:3", sentences[2]}})});
        // The bool passed to packUdp comes back as the emitted interface flag.
        QCOMPARE(sent.first().at(1).toBool(), false);
        // Other traffic is not kept in the output buffer for resending.
        QCOMPARE(m_junctionBox->nmeaOutputBuffer()->size(), 0);
    }

    // Both units carry a TAG block of 25 bytes; 6 + 2 * 25 + 1404 = 1460.
    void datagramSizeLimit_data()
    {
        QTest::addColumn<int>("secondLength");
        QTest::addColumn<int>("datagrams");
        // Two 702-byte sentences fill 1460 exactly; 703 exceeds it by one, so the second sentence
        // moves to its own datagram. In the third row, 6 + 25 + 1400 = 1431, so the long sentence
        // fits a datagram alone but not with the first.
        QTest::newRow("exactly 1460 bytes") << 702 << 1;
        QTest::newRow("one byte more") << 703 << 2;
        QTest::newRow("long second sentence") << 1400 << 2;
    }
    void datagramSizeLimit()
    {
        QFETCH(int, secondLength);
        QFETCH(int, datagrams);
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        const QStringList sentences{sentence(702), sentence(secondLength)};
        m_junctionBox->packUdp(sentences, Other_Message, false, QString());
        const QList<QByteArray> packed = datagramsOf(sent.first());
        QCOMPARE(packed.size(), datagrams);
        QStringList received;
        for (const QByteArray& one : packed) {
            QVERIFY(one.size() <= 1460);
            // Concatenating each datagram's sentences must give back the input list in order, so a
            // split loses and reorders nothing.
            received << Datagram(one, {}).getList();
        }
        QCOMPARE(received, sentences);
        const QString lastTag = UdpParserClass::getLastUdpTag(packed.last());
        // A sentence moved to a second datagram still keeps its place in the group (2 of 2, group
        // 1) and its line number 2. startsWith is used because the checksum follows the asterisk.
        QVERIFY(lastTag.startsWith("g:2-2-1,s:AB0001,n:2*"));
    }

    void oversizedSentenceRefused()
    {
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        // ignoreMessage must come before the call that warns, and the test fails if the warning
        // never appears. Here 6 + 25 + 1440 = 1471 exceeds 1460, so the whole group is refused,
        // including kGga.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("fits into no datagram; group not sent"));
        m_junctionBox->packUdp({kGga, sentence(1440)}, Other_Message, false, QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("empty sentence group is not sent"));
        m_junctionBox->packUdp({}, Other_Message, false, QString());
        QCOMPARE(sent.count(), 0);
        // The refused group used up no numbers.
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(tagsOf(datagramsOf(sent.first()).first()).first().section('*', 0, 0), QString("g:1-1-1,s:AB0001,n:1"));
    }

    void groupIdWrapsAfter99()
    {
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        // One sentence per group, so group ids run 1 to 99 and then restart at 1. The datagram tag
        // joins the g fields with the line number, and the line number keeps counting to 100.
        for (int i = 0; i < 100; ++i)
            m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(UdpParserClass::getDatagramTag(datagramsOf(sent.at(98)).first()), QString("1-1-99-99"));
        QCOMPARE(UdpParserClass::getDatagramTag(datagramsOf(sent.at(99)).first()), QString("1-1-1-100"));
    }

    // A held settings group keeps its id, however many other groups go out.
    void heldSettingsGroupKeepsItsId()
    {
        QSignalSpy lost(m_junctionBox->nmeaOutputBuffer(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        const QStringList setup{settingsSentence("Type_Setup")};
        // This call passes destinations and a source SFI. A pzrwsetup group is held in the output
        // buffer until it is acknowledged.
        m_junctionBox->packUdp(setup, Internal_Message, true, "pzrwsetup", {"XX9998"}, "KV9998");
        // 150 groups take the id counter past 99 and around again. The second setup group
        // therefore passes id 1 while the first is still held, and the buffer must end up with two
        // separate entries.
        for (int i = 0; i < 150; ++i)
            m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        m_junctionBox->packUdp(setup, Internal_Message, true, "pzrwsetup", {"XX9998"}, "KV9998");
        NmeaOutputBuffer* output = m_junctionBox->nmeaOutputBuffer();
        QCOMPARE(output->size(), 2);
        QCOMPARE(lost.count(), 0);
        QSignalSpy resent(output, &NmeaOutputBuffer::resendDatagram);
        for (int t = 1; t <= 11; ++t)
            QMetaObject::invokeMethod(output, "groupTimedOut");
        // Two held groups and 20 resends over eleven ticks mean ten resends per group, the same
        // cap that backToBackWithoutAcknowledgements shows for a single group.
        QCOMPARE(resent.count(), 20);
    }

    void lineNumbersWrapAfter999()
    {
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        // Other traffic: 999 is the last line of a group.
        for (int i = 0; i < 997; ++i)
            m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        m_junctionBox->packUdp({kGga, kGga}, Other_Message, false, QString());
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        // getLineTag reads the first sentence's line number, so it shows 998 here while the second
        // tag holds 999.
        QCOMPARE(UdpParserClass::getLineTag(datagramsOf(sent.at(997)).first()), QString("998"));
        QVERIFY(tagsOf(datagramsOf(sent.at(997)).first()).at(1).contains(",n:999*"));
        QCOMPARE(UdpParserClass::getLineTag(datagramsOf(sent.at(998)).first()), QString("1"));
        // Internal traffic: the wrap falls inside a group.
        for (int i = 0; i < 997; ++i)
            m_junctionBox->packUdp({kGga}, Internal_Message, true, "pzrwruntime");
        // Internal traffic counts separately from 1, so this group gets 998, 999 and then 1. The
        // trailing commas in the checks below are there because the t: field follows n: in these
        // tags.
        m_junctionBox->packUdp({kGga, kGga, kGga}, Internal_Message, true, "pzrwruntime");
        const QStringList wrapped = tagsOf(datagramsOf(sent.last()).first());
        QVERIFY(wrapped.at(0).contains(",n:998,"));
        QVERIFY(wrapped.at(1).contains(",n:999,"));
        QVERIFY(wrapped.at(2).contains(",n:1,"));
    }

    void lineNumberKeys()
    {
        QList<QByteArray> all;
        const auto collect = [&all](const QList<QByteArray>& datagrams) { all << datagrams; };
        // These connections use this as context; the controller, their sender, is destroyed in
        // cleanup, so the connections do not pile up across tests.
        connect(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams, this, collect);
        connect(m_junctionBox.get(), &NmeaOverUdpController::sendNetworkAdministrationDatagrams, this, collect);
        connect(m_junctionBox.get(), &NmeaOverUdpController::sendAlertDatagrams, this, collect);
        const auto line = [&] { return UdpParserClass::getLineTag(all.last()).toInt(); };

        m_junctionBox->packUdp({kGga, kGga}, Other_Message, false, QString());
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(line(), 3);
        m_junctionBox->packUdp({kGga}, Internal_Message, true, "pzrwruntime");
        // Internal and network administration traffic each keep their own count, starting at 1.
        QCOMPARE(line(), 1);
        m_junctionBox->packUdp({kGga}, Network_Administration_Message, false, QString());
        QCOMPARE(line(), 1);
        // Alerts on the NMEA group count with it.
        m_junctionBox->packUdp({kGga}, Alert_Message, false, QString());
        // The alert takes the next Other line (3 becomes 4), and the Other group that follows
        // continues at 5.
        QCOMPARE(line(), 4);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(line(), 5);

        // A group not used before goes on with the count of the one it
        // replaces (the groups learned after the start replace the first
        // ones); coming back continues the old group's own count.
        m_junctionBox->setCurrentNmeaGroup(3, 9);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        // Group (3, 9) has not been used before, so it continues from the 5 of the group it
        // replaces.
        QCOMPARE(line(), 6);
        m_junctionBox->packUdp({kGga}, Internal_Message, true, "pzrwruntime");
        // The internal count is also kept per group, and it continues from the replaced group's 1.
        QCOMPARE(line(), 2);
        // Setting the same group again changes nothing, so the count goes on at 7.
        m_junctionBox->setCurrentNmeaGroup(3, 9);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(line(), 7);
        m_junctionBox->setCurrentNmeaGroup(5, 10);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        // Back on (5, 10), that group continues from its own 5, not from the 7 reached on (3, 9).
        // The internal count likewise continues from its own 1, giving 2.
        QCOMPARE(line(), 6);
        m_junctionBox->packUdp({kGga}, Internal_Message, true, "pzrwruntime");
        QCOMPARE(line(), 2);

        // Alerts on a group of their own count there, from where they were.
        m_junctionBox->setAlertGroup(18);
        m_junctionBox->packUdp({kGga}, Alert_Message, false, QString());
        // The alert group continues from the 6 that alerts had on the NMEA group, giving 7. The
        // Other sentence after it also gets 7, so the alert did not advance the NMEA group's
        // count.
        QCOMPARE(line(), 7);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(line(), 7);
    }

    // The external copy of an internal settings group goes to the ship's NMEA
    // group: it continues that group's line numbers, not the local group's,
    // so receivers there never see the count jump back.
    void externalCopyNumberedByItsOwnGroup()
    {
        m_junctionBoxSfis->connected = QStringList{"EF0003"};
        // One entry is recorded per datagram, using the line of its first sentence.
        QList<QPair<bool, int>> lines; // interface flag, line number
        connect(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams, this,
                [&lines](const QList<QByteArray>& datagrams, bool internal) {
                    for (const QByteArray& datagram : datagrams)
                        lines << qMakePair(internal, UdpParserClass::getLineTag(datagram).toInt());
                });
        m_junctionBox->packUdp({kGga, kGga}, Other_Message, false, QString());
        m_junctionBox->packUdp({kGga}, Internal_Message, true, "pzrwruntime");
        m_junctionBox->packSerializedString(
            NmeaGroupInfo("", {}, {settingsSentence("Type_Setup")}, UDP, Internal_Message), true);
        m_junctionBox->packUdp({kGga}, Other_Message, false, QString());
        QCOMPARE(lines, (QList<QPair<bool, int>>{{false, 1}, {true, 1}, {true, 2}, {false, 3}, {false, 4}}));
    }

    void textTagOfSerializedGroups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeField");
        QTest::addColumn<QString>("textTag");
        // Setup and mark groups get t:pzrwsetup and are held. SetupNoAck and runtime groups get
        // t:pzrwruntime and are not held. Other traffic gets no t: field, even when its sentence
        // says Type_Setup.
        QTest::newRow("setup") << int(Internal_Message) << "Type_Setup" << ",t:pzrwsetup";
        QTest::newRow("setup without acknowledgement") << int(Internal_Message) << "Type_SetupNoAck" << ",t:pzrwruntime";
        QTest::newRow("mark") << int(Internal_Message) << "Type_Mark" << ",t:pzrwsetup";
        QTest::newRow("runtime") << int(Internal_Message) << "Type_Runtime" << ",t:pzrwruntime";
        QTest::newRow("other traffic") << int(Other_Message) << "Type_Setup" << "";
    }
    void textTagOfSerializedGroups()
    {
        QFETCH(int, type);
        QFETCH(QString, typeField);
        QFETCH(QString, textTag);
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        const NmeaGroupInfo group("", {}, {settingsSentence(typeField)}, UDP, MessageType(type));
        m_junctionBox->packSerializedString(group, false, {"XX9998"});
        QCOMPARE(sent.count(), 1);
        const QString tag = tagsOf(datagramsOf(sent.first()).first()).first();
        QCOMPARE(tag.section('*', 0, 0), "g:1-1-1,s:AB0001,d:XX9998,n:1" + textTag);
        QCOMPARE(m_junctionBox->nmeaOutputBuffer()->size(), textTag == ",t:pzrwsetup" ? 1 : 0);
    }

    void networkAdministrationPackedOnce()
    {
        QSignalSpy admin(m_junctionBox.get(), &NmeaOverUdpController::sendNetworkAdministrationDatagrams);
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        const NmeaGroupInfo group("EF0003", {}, {"$GPSRP,1*00\r\n"}, UDP, Network_Administration_Message);
        // The source comes from the group info (EF0003) rather than this unit's SFIs. Both
        // destinations appear as d: fields, in the order given.
        m_junctionBox->packSerializedString(group, true, {"XX9998", "CD0002"});
        // Network administration goes only through its own signal, packed once for all
        // destinations together.
        QCOMPARE(sent.count(), 0);
        QCOMPARE(admin.count(), 1);
        QCOMPARE(tagsOf(datagramsOf(admin.first()).first()).first().section('*', 0, 0),
                 QString("g:1-1-1,s:EF0003,d:XX9998,d:CD0002,n:1"));
    }

    void routingToConnectedDevices_data()
    {
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QStringList>("externallyConnected");
        // Per packed group: interface flag, source SFI and destinations.
        QTest::addColumn<QStringList>("expected");
        // With no destinations, the group goes to the paired unit over the internal interface. An
        // external copy from AB0001 goes to the connected units only when there are any.
        QTest::newRow("no destinations, nobody outside") << QStringList() << QStringList()
                                                         << QStringList{"internal KV9998 XX9998"};
        QTest::newRow("no destinations, external units")
            << QStringList() << QStringList{"EF0003", "GH0004"}
            << QStringList{"internal KV9998 XX9998", "external AB0001 EF0003,GH0004"};
        // The paired SFI picks the internal copy, and each other destination goes into the
        // external copy.
        QTest::newRow("paired and another") << QStringList{"XX9998", "EF0003"} << QStringList()
                                            << QStringList{"internal KV9998 XX9998", "external AB0001 EF0003"};
        // Connected units get no copy when the destinations name only the paired unit.
        QTest::newRow("paired only") << QStringList{"XX9998"} << QStringList{"EF0003"}
                                     << QStringList{"internal KV9998 XX9998"};
        QTest::newRow("external only") << QStringList{"EF0003"} << QStringList() << QStringList{"external AB0001 EF0003"};
    }
    void routingToConnectedDevices()
    {
        QFETCH(QStringList, destinations);
        QFETCH(QStringList, externallyConnected);
        QFETCH(QStringList, expected);
        m_junctionBoxSfis->connected = externallyConnected;
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        const NmeaGroupInfo group("", {}, {settingsSentence("Type_Runtime")}, UDP, Internal_Message);
        m_junctionBox->packSerializedString(group, true, destinations);
        QStringList packed;
        for (const QList<QVariant>& emitted : sent) {
            const QByteArray first = datagramsOf(emitted).first();
            // Each emission is reduced to its interface flag, the source SFI of its first
            // datagram, and its destinations joined with commas.
            packed << QString("%1 %2 %3")
                          .arg(emitted.at(1).toBool() ? "internal" : "external", UdpParserClass::getSourceSFITag(first),
                               UdpParserClass::getDestinationSFITag(first).join(','));
        }
        QCOMPARE(packed, expected);
    }

    // Every receiver refuses a TAG block of more than 80 characters.
    void manyDestinationsSplitIntoGroups()
    {
        const QStringList five{"AA0001", "BB0002", "CC0003", "DD0004", "EE0005"};
        m_junctionBoxSfis->connected = five;
        QSignalSpy sent(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams);
        QStringList sentences;
        // Twelve identical setup sentences make the group large enough to span several datagrams,
        // and each part carries the TAG fields being measured.
        for (int i = 0; i < 12; ++i)
            sentences << settingsSentence("Type_Setup");
        const NmeaGroupInfo group("", {}, sentences, UDP, Internal_Message);
        m_junctionBox->packSerializedString(group, true);
        QVERIFY(sent.count() >= 3);
        QStringList reached;
        // Emission 0 is skipped. Together, the remaining emissions must name each of the five
        // units exactly once and in order, with every tag at most 80 characters.
        for (int i = 1; i < sent.count(); ++i) {
            for (const QByteArray& one : datagramsOf(sent.at(i))) {
                for (const QString& tag : tagsOf(one))
                    QVERIFY2(tag.size() <= 80, qPrintable(tag));
            }
            reached << UdpParserClass::getDestinationSFITag(datagramsOf(sent.at(i)).first());
        }
        QCOMPARE(reached, five);
        // Each part is kept for acknowledgement on its own.
        QCOMPARE(m_junctionBox->nmeaOutputBuffer()->size(), sent.count());
    }

    void alertGroups()
    {
        QSignalSpy alerts(m_junctionBox.get(), &NmeaOverUdpController::sendAlertDatagrams);
        // With a destination, the alert tag gains d: together with x:Nav and z:Nav. The second
        // alert, without destinations, gets neither. Neither alert carries a t: field, although a
        // text tag is passed.
        m_junctionBox->packUdp({"$VDALF,1*00\r\n"}, Alert_Message, false, "pzrwruntime", {"EF0003"});
        m_junctionBox->packUdp({"$VDALF,2*00\r\n"}, Alert_Message, false, "pzrwruntime");
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(tagsOf(datagramsOf(alerts.at(0)).first()).first().section('*', 0, 0),
                 QString("g:1-1-1,s:AB0001,d:EF0003,x:Nav,z:Nav,n:1"));
        QCOMPARE(tagsOf(datagramsOf(alerts.at(1)).first()).first().section('*', 0, 0),
                 QString("g:1-1-2,s:AB0001,n:2"));
    }

    void receivedSettingsDatagramAcknowledged()
    {
        QSignalSpy sent(m_display.get(), &NmeaOverUdpController::sendDatagrams);
        QSignalSpy parsed(m_display->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        const QByteArray setup = datagram("g:1-1-17,s:KV9998,d:XX9998,n:245,t:pzrwsetup", settingsSentence("Type_Setup"));
        // The second argument says the datagram is internal traffic, and the third says it arrived
        // on the internal interface.
        m_display->processReceivedDatagram(setup, true, true);
        QCOMPARE(parsed.count(), 1);
        QCOMPARE(parsed.first().first().value<NmeaGroupInfo>().getMessageType(), Internal_Message);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().at(1).toBool(), true);
        // The display sends an acknowledgement to its paired unit over the internal interface. Its
        // text tag is pzrwack followed by the received datagram tag 1-1-17-245, which joins the g
        // fields and the line.
        QCOMPARE(datagramsOf(sent.first()),
                 QList<QByteArray>{datagram("g:1-1-1,s:XX9998,d:KV9998,n:1,t:pzrwack1-1-17-245",
                                            "$PZRWAVG,ackmessage\r\n")});
        // Acknowledgements are not held for resending.
        QCOMPARE(m_display->nmeaOutputBuffer()->size(), 0);
    }

    // Settings traffic comes only over the internal link from the paired
    // program; nothing else may change a setting.
    void settingsOnlyFromThePairedProgram_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("fromInternalInterface");
        QTest::addColumn<bool>("accepted");
        // The display's paired SFI is KV9998. Only this row, and ordinary traffic without a text
        // tag from an external unit, reach the parser. The sentence says Type_Setup in every row,
        // so acceptance is decided by the TAG fields and the interface alone.
        QTest::newRow("paired, internal link") << "g:1-1-3,s:KV9998,d:XX9998,n:4,t:pzrwsetup" << true << true;
        QTest::newRow("paired SFI from the ship's network") << "g:1-1-3,s:KV9998,d:XX9998,n:4,t:pzrwsetup" << false
                                                            << false;
        QTest::newRow("another unit, internal link") << "g:1-1-3,s:EF0003,d:XX9998,n:4,t:pzrwsetup" << true << false;
        QTest::newRow("runtime from the ship's network") << "g:1-1-3,s:EF0003,n:4,t:pzrwruntime" << false << false;
        QTest::newRow("paired SFI without text tag from outside") << "g:1-1-3,s:KV9998,n:4" << false << false;
        QTest::newRow("ordinary traffic from outside") << "g:1-1-3,s:EF0003,n:4" << false << true;
    }
    void settingsOnlyFromThePairedProgram()
    {
        QFETCH(QString, fields);
        QFETCH(bool, fromInternalInterface);
        QFETCH(bool, accepted);
        QSignalSpy parsed(m_display->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        QSignalSpy sent(m_display.get(), &NmeaOverUdpController::sendDatagrams);
        const QByteArray data = datagram(fields, settingsSentence("Type_Setup"));
        // The internal-message flag is computed from the datagram, as a receiving socket would
        // compute it; only the interface flag varies independently.
        m_display->processReceivedDatagram(data, UdpParserClass::isDatagramAnInternalKorvaneMessage(data),
                                           fromInternalInterface);
        QCOMPARE(parsed.count(), accepted ? 1 : 0);
        if (!accepted)
            QCOMPARE(sent.count(), 0);
    }

    void acknowledgementsOfSentGroups()
    {
        QSignalSpy parsed(m_junctionBox->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        m_junctionBoxSfis->connected = QStringList{"EF0003"};
        const NmeaGroupInfo group("", {}, {settingsSentence("Type_Setup")}, UDP, Internal_Message);
        m_junctionBox->packUdp(group.getNmeaMessages(), Internal_Message, false, "pzrwsetup", {"XX9998", "EF0003"},
                               "KV9998");
        NmeaOutputBuffer* output = m_junctionBox->nmeaOutputBuffer();
        QCOMPARE(output->size(), 1);
        const QByteArray fromOutside = datagram("g:1-1-1,s:EF0003,d:AB0001,n:1,t:pzrwack1-1-1-1", "$PZRWAVG,ackmessage\r\n");
        // EF0003 acknowledges its part over the external interface, and the repeat shows a
        // duplicate does no harm. The group stays held, with XX9998 still unacknowledged.
        m_junctionBox->processReceivedDatagram(fromOutside, true, false);
        m_junctionBox->processReceivedDatagram(fromOutside, true, false);
        QCOMPARE(output->size(), 1);
        QCOMPARE(output->getGroupContainingUdp("1-1-1-1").first()->udp_packets().first().getUnackedSfis(),
                 QStringList("XX9998"));
        // The paired program's acknowledgement counts only over the internal link.
        const QByteArray fromPaired = datagram("g:1-1-1,s:XX9998,d:KV9998,n:1,t:pzrwack1-1-1-1", "$PZRWAVG,ackmessage\r\n");
        // The paired unit's acknowledgement arriving on the external interface is ignored.
        m_junctionBox->processReceivedDatagram(fromPaired, true, false);
        QCOMPARE(output->size(), 1);
        // Once it arrives over the internal link, the group is removed. A further acknowledgement
        // then finds nothing to remove, and acknowledgements never reach the parser.
        m_junctionBox->processReceivedDatagram(fromPaired, true, true);
        QCOMPARE(output->size(), 0);
        m_junctionBox->processReceivedDatagram(fromPaired, true, true);
        QCOMPARE(parsed.count(), 0);
    }

    // An acknowledgement counts only from the destination it acknowledges and
    // over the interface that destination is reached on: nobody silences the
    // resends to another unit.
    void acknowledgementOnlyFromItsDestination_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("fromInternalInterface");
        QTest::addColumn<bool>("acknowledged");
        // Group 1 went to the paired program, group 2 to an external display.
        QTest::newRow("external display, its own") << "1-1-2-1" << "EF0003" << false << true;
        QTest::newRow("forged source for the external display") << "1-1-2-1" << "GH0004" << false << false;
        QTest::newRow("external display's SFI over the internal link") << "1-1-2-1" << "EF0003" << true << false;
        QTest::newRow("paired program for the external display") << "1-1-2-1" << "XX9998" << true << false;
        QTest::newRow("paired program, its own") << "1-1-1-1" << "XX9998" << true << true;
        QTest::newRow("external display for the paired program") << "1-1-1-1" << "EF0003" << false << false;
    }
    void acknowledgementOnlyFromItsDestination()
    {
        QFETCH(QString, tag);
        QFETCH(QString, source);
        QFETCH(bool, fromInternalInterface);
        QFETCH(bool, acknowledged);
        const QStringList setup{settingsSentence("Type_Setup")};
        // Group 1 goes to the paired unit over the internal interface, and group 2 to EF0003 from
        // AB0001 over the external one.
        m_junctionBox->packUdp(setup, Internal_Message, true, "pzrwsetup", {"XX9998"}, "KV9998");
        m_junctionBox->packUdp(setup, Internal_Message, false, "pzrwsetup", {"EF0003"}, "AB0001");
        NmeaOutputBuffer* output = m_junctionBox->nmeaOutputBuffer();
        QCOMPARE(output->size(), 2);
        // The tag must name exactly one held group before the acknowledgement, so a row that
        // expects refusal cannot pass just because the tag was wrong.
        QCOMPARE(output->getGroupContainingUdp(tag).size(), 1);
        const QByteArray ack = datagram("g:1-1-1,s:" + source + ",d:AB0001,n:1,t:pzrwack" + tag, "$PZRWAVG,ackmessage\r\n");
        m_junctionBox->processReceivedDatagram(ack, true, fromInternalInterface);
        QCOMPARE(output->getGroupContainingUdp(tag).isEmpty(), acknowledged);
        QCOMPARE(output->size(), acknowledged ? 1 : 2);
    }

    void backToBack()
    {
        wire(true);
        QSignalSpy parsed(m_display->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        // The text is 49 + 150 = 199 characters, so 68-character slices give three sentences (68,
        // 68, 63). Each one is 9 + 68 + 5 = 82 characters or less.
        const QString line = "Type_Setup,TransducerSetup1,Draft=1.5,Offset=0.2," + QString(150, 'x');
        QStringList sentences;
        for (int at = 0; at < line.size(); at += 68)
            sentences << "$PZRWAVG," + line.mid(at, 68) + "*00\r\n";
        m_junctionBox->packSerializedString(NmeaGroupInfo("", {}, sentences, UDP, Internal_Message), true);
        // The display reassembles the three sentences into one group from KV9998. The returned
        // acknowledgement empties the junction box's buffer.
        QCOMPARE(parsed.count(), 1);
        const auto received = parsed.first().first().value<NmeaGroupInfo>();
        QCOMPARE(received.getNmeaMessages(), sentences);
        QCOMPARE(received.getSource_sfi(), QString("KV9998"));
        QCOMPARE(received.getMessageType(), Internal_Message);
        QCOMPARE(m_junctionBox->nmeaOutputBuffer()->size(), 0);
    }

    void backToBackWithoutAcknowledgements()
    {
        wire(false);
        QSignalSpy parsed(m_display->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        QSignalSpy lost(m_junctionBox->nmeaOutputBuffer(), &NmeaOutputBuffer::lostCommunicationWithSfi);
        m_junctionBox->packSerializedString(NmeaGroupInfo("", {}, {settingsSentence("Type_Setup")}, UDP, Internal_Message),
                                            true);
        // Without acknowledgements, twelve ticks use up the ten resends and then give up. Resent
        // copies are not parsed again, and the paired SFI is reported lost once.
        for (int t = 1; t <= 12; ++t)
            QMetaObject::invokeMethod(m_junctionBox->nmeaOutputBuffer(), "groupTimedOut");
        // Resent ten times, applied once, then given up.
        QCOMPARE(m_resent, 10);
        QCOMPARE(parsed.count(), 1);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.first().first().toString(), QString("XX9998"));
        QCOMPARE(m_junctionBox->nmeaOutputBuffer()->size(), 0);
    }

private:
    // The junction box's sends and resends go to the display, passing the emitted interface flag
    // as the receiving interface; resends are also counted. The display's replies are fed back
    // only when acknowledgementsArrive is true.
    void wire(bool acknowledgementsArrive)
    {
        m_resent = 0;
        const auto deliver = [](NmeaOverUdpController* to) {
            return [to](const QList<QByteArray>& datagrams, bool internal) {
                for (const QByteArray& one : datagrams)
                    to->processReceivedDatagram(one, UdpParserClass::isDatagramAnInternalKorvaneMessage(one), internal);
            };
        };
        connect(m_junctionBox.get(), &NmeaOverUdpController::sendDatagrams, this, deliver(m_display.get()));
        connect(m_junctionBox->nmeaOutputBuffer(), &NmeaOutputBuffer::resendDatagram, this, deliver(m_display.get()));
        connect(m_junctionBox->nmeaOutputBuffer(), &NmeaOutputBuffer::resendDatagram, this, [this] { ++m_resent; });
        if (acknowledgementsArrive)
            connect(m_display.get(), &NmeaOverUdpController::sendDatagrams, this, deliver(m_junctionBox.get()));
    }

    std::unique_ptr<FixedSfis> m_junctionBoxSfis;
    std::unique_ptr<FixedSfis> m_displaySfis;
    std::unique_ptr<NmeaOverUdpController> m_junctionBox;
    std::unique_ptr<NmeaOverUdpController> m_display;
    // Reset by wire, and read only in tests that call it.
    int m_resent = 0;
};

ES_TEST(NmeaOverUdpControllerTest)
#include "nmeaoverudpcontrollertest.moc"
