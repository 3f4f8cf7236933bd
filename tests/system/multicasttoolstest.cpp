/*
 * Drives the listener and flood tools as separate processes over loopback multicast and checks
 * what they print and send. The tests build datagrams with the project's TAG-block helpers and
 * with BinaryTransmissionController, then send them through sendTo on fixed group and port pairs.
 * Tool gathers each program's stdout and stderr so that waitForLine can poll for expected text.
 * The flood tests work the other way: a QUdpSocket joined to the ship group collects what the
 * flood emits, and UdpParserClass and Datagram read back its tags and sentences. Each test starts
 * its own tool, and Tool's destructor stops it when the test returns.
 */
#include "net/binarytransmissioncontroller.h"
#include "net/datagram.h"
#include "net/udpparserclass.h"
#include "net/udpsfiprovider.h"
#include "nmea/crc8.h"
#include "privatenetwork.h"
#include "testregistry.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

#include <sys/socket.h>

namespace
{

// Group and port pairs for ship sentences, alerts and binary images; the listener tests send to
// them and the flood tests receive on the first pair.
const QHostAddress kShipGroup(QStringLiteral("239.192.0.4"));
const quint16 kShipPort = 60004;
const QHostAddress kAlertGroup(QStringLiteral("239.192.0.17"));
const quint16 kAlertPort = 60017;
const QHostAddress kBinaryGroup(QStringLiteral("239.192.0.24"));
const quint16 kBinaryPort = 60024;

// "lo" is the Linux name for the loopback device, so both sending and joining stay on this host.
QNetworkInterface loopback()
{
    return QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
}

// One TAG-blocked sentence as a unit on the ship's network sends it.
QByteArray tagged(const QString& sfi, const QString& sentence)
{
    // The TAG checksum covers only the text between the opening backslash and the '*', which here
    // is "s:<sfi>,n:1".
    const QString tag = QStringLiteral("s:") + sfi + QStringLiteral(",n:1");
    // The length 6 copies the five letters plus the terminating zero byte, so the header is six
    // bytes long.
    return QByteArray("UdPbC", 6)
        + (QLatin1Char('\\') + tag + QLatin1Char('*') + CRC8::calculateChecksum(tag) + QLatin1Char('\\') + sentence)
              .toLatin1();
}

void sendTo(const QByteArray& data, const QHostAddress& group, quint16 port)
{
    QUdpSocket sender;
    // Port 0 lets the system pick a free source port. The multicast interface and loopback option
    // make the datagram reach receivers on this same host.
    sender.bind(QHostAddress(QHostAddress::LocalHost), 0);
    sender.setMulticastInterface(loopback());
    sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    // QCOMPARE inside a void helper records the failure and returns only from sendTo, so the
    // calling test carries on past a failed send.
    QCOMPARE(sender.writeDatagram(data, group, port), qint64(data.size()));
}

// Fixed SFIs handed to the image controller so its output has known sources; no SFI is listed as
// externally connected.
struct JunctionBoxSfis : UdpSfiProvider {
    QString internalLocalSfi() const override { return QStringLiteral("SD9999"); }
    QString internalPairedSfi() const override { return QStringLiteral("XX9998"); }
    QString externalLocalSfi() const override { return QStringLiteral("SD0105"); }
    QStringList externallyConnectedSfis() const override { return {}; }
};

// A tool run as a program of its own; its output is collected line by line.
class Tool
{
public:
    Tool(const QString& program, const QStringList& arguments)
    {
        m_process.start(program, arguments);
        m_process.waitForStarted(5000);
    }
    // Asks the process to end, and kills it if it has not exited within five seconds, so a failed
    // check never leaves a tool running.
    ~Tool()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess& process() { return m_process; }

    // Waits for an output line (stdout or stderr) that contains the text.
    bool waitForLine(const QString& text, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
            m_output += QString::fromLocal8Bit(m_process.readAllStandardError());
            // The whole accumulated output is split again on each pass, so a line seen on an
            // earlier call still matches, and a partial last line is searched too.
            for (const QString& line : m_output.split(QLatin1Char('\n'))) {
                if (line.contains(text))
                    return true;
            }
            // Gives up early once the program has exited and nothing is left to read, instead of
            // waiting out the timeout.
            if (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable())
                return false;
            QTest::qWait(20);
        }
        return false;
    }
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

// The listener and the flood of the demo run and the soak benchmark, in the
// test's private network: what is sent on the unit's groups is printed, the
// flood sends what was asked, and neither tool uses anything but loopback.
class MulticastToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every case sends multicast on loopback, so it first needs to be inside the test's
        // private network.
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::enterPrivateNetwork());
    }

    void listenerPrintsSentencesAndImages()
    {
        // With --alert given, the test expects the listener to label ship sentences NMEA and
        // alerts ALERT separately.
        Tool listener(QStringLiteral(ES_LISTENER_PROGRAM), { "--alert", "239.192.0.17:60017" });
        QVERIFY2(listener.waitForLine("es_listener: NMEA"), qPrintable(listener.output()));

        sendTo(tagged("SD0105", "$SDDPT,35.00,0.00,*4D\r\n"), kShipGroup, kShipPort);
        QVERIFY2(listener.waitForLine("NMEA s:SD0105 $SDDPT,35.00,0.00,*4D"), qPrintable(listener.output()));
        sendTo(
            tagged("SD0105", "$SDALF,1,1,0,124304.50,A,W,V,,192,1,1,0,Shallow water*36\r\n"), kAlertGroup, kAlertPort);
        QVERIFY2(listener.waitForLine("ALERT s:SD0105 $SDALF,1,1,0"), qPrintable(listener.output()));

        BinaryTransmissionController images;
        JunctionBoxSfis sfis;
        images.setSfiProvider(&sfis);
        QList<QByteArray> datagrams;
        // Collects every batch the controller emits; the bool argument is not needed here.
        connect(&images, &BinaryTransmissionController::sendDatagrams, this,
            [&datagrams](const QList<QByteArray>& sent, bool) { datagrams += sent; });
        // 3000 bytes is more than one datagram holds, as the next check requires, so the listener
        // has to reassemble several parts into one image.
        images.packBinaryMessageForSending(QByteArray(3000, '\x40'), "DataType=Ech,1;2;3", 1);
        QVERIFY(datagrams.size() > 1);
        for (const QByteArray& datagram : qAsConst(datagrams))
            sendTo(datagram, kBinaryGroup, kBinaryPort);
        // The summary must count exactly the datagrams sent, and the type Ech comes from the
        // DataType field of the descriptor.
        const QString summary = QStringLiteral("IMAGES 1 images, %1 datagrams, types: Ech=1").arg(datagrams.size());
        QVERIFY2(listener.waitForLine(summary, 5000), qPrintable(listener.output()));
        // The test also expects a summary line reporting zero images and zero datagrams with no
        // types.
        QVERIFY(listener.waitForLine("IMAGES 0 images, 0 datagrams, types: -", 5000));
    }

    void listenerShowsWhatItCannotRead()
    {
        Tool listener(QStringLiteral(ES_LISTENER_PROGRAM), {});
        QVERIFY(listener.waitForLine("es_listener: NMEA"));
        QByteArray corrupt = tagged("GP0001", "$GPZDA,120000.00,01,01,2026,,*60\r\n");
        // The tag is changed after its checksum was computed, so the TAG block no longer matches
        // its checksum.
        corrupt.replace("n:1*", "n:2*");
        sendTo(corrupt + "\x1b[2J", kShipGroup, kShipPort);
        // Without --alert, one socket serves both groups, so lines carry the combined NMEA+ALERT
        // label.
        QVERIFY2(listener.waitForLine("NMEA+ALERT unreadable datagram"), qPrintable(listener.output()));
        QVERIFY(!listener.output().contains(QLatin1Char('\x1b')));
    }

    void listenerPrintsOnlyTheChosenSentences()
    {
        // Only DPT and PZRWDPT are chosen, so GGA must be dropped. With --timestamps, each line is
        // prefixed with HH:MM:SS.mmm.
        Tool listener(QStringLiteral(ES_LISTENER_PROGRAM), { "--sentences", "DPT,PZRWDPT", "--timestamps" });
        QVERIFY(listener.waitForLine("es_listener: NMEA"));
        sendTo(tagged("GP0001", "$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n"), kShipGroup,
            kShipPort);
        sendTo(tagged("SD0105", "$PZRWDPT,35.00*00\r\n"), kShipGroup, kShipPort);
        sendTo(tagged("SD0105", "$SDDPT,35.00,0.00,*4D\r\n"), kShipGroup, kShipPort);
        // DPT is sent last, so once its line appears the earlier PZRWDPT line must already be in
        // the output.
        QVERIFY(listener.waitForLine("NMEA+ALERT s:SD0105 $SDDPT,35.00,0.00,*4D"));
        QVERIFY(listener.output().contains(
            QRegularExpression("\\d\\d:\\d\\d:\\d\\d\\.\\d{3} NMEA\\+ALERT s:SD0105 \\$PZRWDPT")));
        QVERIFY(!listener.output().contains("GPGGA"));
    }

    void floodSendsTheRequestedCount()
    {
        QUdpSocket receiver;
        // ShareAddress and ReuseAddressHint let this socket bind the group port even when another
        // listener already holds it.
        QVERIFY(receiver.bind(kShipGroup, kShipPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(receiver.joinMulticastGroup(kShipGroup, loopback()));
        // Room for every datagram, however late this loop reads: only the count is checked.
        const int room = 8 * 1024 * 1024;
        // On Linux, SO_RCVBUFFORCE needs privilege. When it fails, the Qt option is used instead,
        // which the system may cap at a lower limit.
        if (::setsockopt(int(receiver.socketDescriptor()), SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room) != 0)
            receiver.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, room);
        QList<QByteArray> received;
        // A rate of 2000 per second for 0.5 s gives the 1000 datagrams checked below.
        Tool flood(QStringLiteral(ES_FLOOD_PROGRAM), { "--rate", "2000", "--duration", "0.5", "--sfi", "GP0042" });
        QElapsedTimer clock;
        clock.start();
        // The loop keeps going while the flood runs or datagrams are still queued, so packets that
        // arrive after it exits are still drained; 10 s is the hard limit.
        while (clock.elapsed() < 10000
            && (flood.process().state() != QProcess::NotRunning || receiver.hasPendingDatagrams())) {
            while (receiver.hasPendingDatagrams())
                received << receiver.receiveDatagram().data();
            QTest::qWait(2);
        }
        QCOMPARE(flood.process().exitCode(), 0);
        QVERIFY2(flood.waitForLine("es_flood: sent 1000 datagrams to 239.192.0.4:60004"), qPrintable(flood.output()));
        QCOMPARE(received.size(), 1000);
        // A unit on the ship's network wrote them: valid TAG blocks, line numbers in order.
        QCOMPARE(UdpParserClass::getSourceSFITag(received.first()), QStringLiteral("GP0042"));
        QCOMPARE(UdpParserClass::getLineTag(received.first()), QStringLiteral("1"));
        // Line numbers run from 1 to 999 and then wrap: index 998 carries 999, and index 999
        // starts again at 1.
        QCOMPARE(UdpParserClass::getLineTag(received.at(998)), QStringLiteral("999"));
        QCOMPARE(UdpParserClass::getLineTag(received.at(999)), QStringLiteral("1"));
        QCOMPARE(Datagram(received.last(), {}).getList(),
            QStringList { "$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n" });
    }

    // Many units in turn, each counting its own lines, with sentences that
    // name their sender and get their checksum.
    void floodFromManySources()
    {
        QUdpSocket receiver;
        QVERIFY(receiver.bind(kShipGroup, kShipPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(receiver.joinMulticastGroup(kShipGroup, loopback()));
        // A rate of 100 for 0.06 s gives 6 datagrams. Three SFIs counted up from AB0009 take
        // turns, and %SFI% is replaced by the sending SFI.
        Tool flood(QStringLiteral(ES_FLOOD_PROGRAM), { "--rate", "100", "--duration", "0.06", "--sfi", "AB0009",
                                                       "--sfis", "3", "--sentence", "$PZRWPAIR,%SFI%,SD0105,P",
                                                       "--sentence", "$PZRWSLP,SD0105,1*00" });
        // The receiver joined before the flood started, so datagrams wait in its buffer while this
        // waits for the summary.
        QVERIFY2(flood.waitForLine("es_flood: sent 6 datagrams"), qPrintable(flood.output()));
        QList<QByteArray> received;
        QElapsedTimer clock;
        clock.start();
        while (received.size() < 6 && clock.elapsed() < 5000) {
            while (receiver.hasPendingDatagrams())
                received << receiver.receiveDatagram().data();
            QTest::qWait(10);
        }
        QCOMPARE(received.size(), 6);
        const QStringList sources{"AB0009", "AB0010", "AB0011"};
        for (int i = 0; i < 6; ++i) {
            const QString source = sources.at(i % 3);
            QCOMPARE(UdpParserClass::getSourceSFITag(received.at(i)), source);
            // Example: i = 4 comes from sources[4 % 3] = AB0010 and is that source's second line,
            // so its tag is 4 / 3 + 1 = 2.
            QCOMPARE(UdpParserClass::getLineTag(received.at(i)), QString::number(i / 3 + 1));
            // The first three datagrams are PAIR sentences whose checksum is computed for each
            // source. The last three are the SLP sentence, sent exactly as given.
            const QString expected = i < 3 ? "$" + CRC8::addChecksumAndEndCharacters("PZRWPAIR," + source + ",SD0105,P")
                                           : QStringLiteral("$PZRWSLP,SD0105,1*00\r\n");
            QCOMPARE(Datagram(received.at(i), {}).getList(), QStringList{expected});
        }
    }

    void toolsRefuseAnythingButLoopback_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QString flood = QStringLiteral(ES_FLOOD_PROGRAM);
        const QString listener = QStringLiteral(ES_LISTENER_PROGRAM);
        QTest::newRow("flood to a private address") << flood << QStringList { "--group", "192.168.1.5:60004" }
                                                    << "neither a multicast group nor a loopback address";
        QTest::newRow("flood to a public address")
            << flood << QStringList { "--group", "8.8.8.8:53" } << "neither a multicast group nor a loopback address";
        QTest::newRow("flood on another device") << flood << QStringList { "--interface", "eth0" } << "eth0";
        QTest::newRow("flood on a ship device outside a test network")
            << flood << QStringList { "--ship-interface", "eth0" } << "eth0";
        // From GP9990, eleven SFIs would end at GP10000, which no longer fits four digits.
        QTest::newRow("flood from many SFIs past the last")
            << flood << QStringList { "--sfi", "GP9990", "--sfis", "11" } << "--sfis counts";
        // A comma and "n:" inside the SFI would read as an extra field in the "s:<sfi>,n:<line>"
        // tag.
        QTest::newRow("flood with a bad SFI") << flood << QStringList { "--sfi", "GP1,n:5" } << "an SFI is";
        QTest::newRow("listener on a private address") << listener << QStringList { "--nmea", "10.1.1.1:60004" }
                                                       << "neither a multicast group nor a loopback address";
        QTest::newRow("listener without a port")
            << listener << QStringList { "--binary", "239.192.0.24" } << "not an IPv4 address and port";
    }
    void toolsRefuseAnythingButLoopback()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        Tool tool(program, arguments);
        // Refusal must happen at startup, with exit code 2 and the reason printed, and before any
        // "sent" summary appears.
        QVERIFY(tool.process().waitForFinished(10000));
        QCOMPARE(tool.process().exitCode(), 2);
        QVERIFY2(tool.waitForLine(reason), qPrintable(tool.output()));
        QVERIFY(!tool.output().contains("es_flood: sent"));
    }
};

ES_TEST_JUNCTIONBOX(MulticastToolsTest)
#include "multicasttoolstest.moc"
