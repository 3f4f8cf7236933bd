#include "faketransceiver.h"
#include "hardware/echosounderserialreader.h"
#include "ptypair.h"
#include "settings/crossthreadcall.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <memory>

using HardwareTest::captureLog;
using HardwareTest::runFor;
using HardwareTest::waitUntil;

namespace {

const QString kParameters = QStringLiteral("$NLSP,00000,00000,00200,01000,00000,00000,02500,00001,01500,00000*00\r\n");
const QString kPing0 = QStringLiteral("$NLTT,0,00000*02\r\n");
const QString kPing1 = QStringLiteral("$NLTT,0,00001*03\r\n");
const QString kStop = QStringLiteral("$NLTT,OFF\r\n");
const QString kReset = QStringLiteral("$NLRS,0,00000*03\r\n");
const QString kStatus = QStringLiteral("$NLSR,0,00000*03\r\n");

// The link on its background thread, the transceiver on the test's, and
// what the link reported, gathered on the test's thread.
struct Link : QObject
{
    // On the line's own name, or on a board device name that the test can
    // lead to another line.
    explicit Link(const QString& boardName = QString())
        : transceiver(line)
    {
        if (boardName.isEmpty())
            line.linkOwnName();
        else
            line.linkAs(QStringLiteral("/dev/") + boardName);
        reader = std::make_unique<EchosounderSerialReader>(boardName.isEmpty() ? line.portName() : boardName, 2,
                                                           PortReadWrite, 115200);
        // Wide enough for a transceiver played on a busy test machine.
        reader->setReplyWait(200);
        reader->setDelayTime(300, 0);
        connect(reader.get(), &EchosounderSerialReader::receivedMessage, this, [this](const QByteArray& m) { messages << m; });
        connect(reader.get(), &EchosounderSerialReader::completeBinaryData, this, [this](const QByteArray& r) { records << r; });
        connect(reader.get(), &EchosounderSerialReader::commandExecutionFailed, this,
                [this](const QString& c) { failed << c; });
        connect(reader.get(), &EchosounderSerialReader::sensorCommunicationProblem, this, [this] { ++problems; });
        connect(reader.get(), &EchosounderSerialReader::sensorCommunicationFixed, this, [this] { ++fixes; });
        connect(reader.get(), &EchosounderSerialReader::onDemandPortTestingFinished, this, [this] { ++portTests; });
        captureLog([&] { opened = reader->init(); });
    }

    void send(const QString& command)
    {
        EchosounderSerialReader* link = reader.get();
        CrossThreadCall::post(link, [link, command] { link->sendCommand(command); }, Qt::AutoConnection);
    }

    void singlePing(int channel)
    {
        EchosounderSerialReader* link = reader.get();
        CrossThreadCall::post(link, [link, channel] { link->startSinglePing(channel); }, Qt::AutoConnection);
    }

    PtyPair line;
    FakeTransceiver transceiver;
    std::unique_ptr<EchosounderSerialReader> reader;
    bool opened = false;
    QList<QByteArray> messages;
    QList<QByteArray> records;
    QStringList failed;
    int problems = 0;
    int fixes = 0;
    int portTests = 0;
};

} // namespace

// The transceiver serial link against a transceiver played on a pseudo-terminal.
class EchosounderSerialReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void aPingRepeatsOneRecordAtATime()
    {
        Link link;
        QVERIFY(link.opened);
        QVERIFY(!link.reader->isGeneralPurposeNmeaPort());
        link.send(kParameters);
        QVERIFY(waitUntil([&] { return link.transceiver.commands == QStringList{kParameters}; }));
        QCOMPARE(link.transceiver.commands, QStringList{kParameters});
        link.send(kPing0);
        QVERIFY(waitUntil([&] { return link.records.size() >= 2; }, 10000));
        QCOMPARE(link.records.first(), FakeTransceiver::record(2500));
        QCOMPARE(link.transceiver.commands.mid(0, 3), QStringList({kParameters, kPing0, kPing0}));
        QVERIFY(link.messages.contains(EchosounderSerialReader::ReplyOk));
    }

    void oneCommandInFlightWhileTheTransceiverIsSilent()
    {
        Link link;
        link.transceiver.mode = FakeTransceiver::Mode::Silent;
        link.send(kReset);
        link.send(kStatus);
        link.send(kReset);
        // Each written three times, one after the other, and then given up.
        QVERIFY(waitUntil([&] { return link.transceiver.commands.size() == 6; }));
        QCOMPARE(link.transceiver.commands.size(), 6);
        QCOMPARE(link.transceiver.commands, QStringList({kReset, kReset, kReset, kStatus, kStatus, kStatus}));
        QVERIFY(waitUntil([&] { return link.problems == 2; }));
        QCOMPARE(link.problems, 2);
        QCOMPARE(link.messages.count("No response from device!"), 6);
        QCOMPARE(link.fixes, 0);

        link.transceiver.mode = FakeTransceiver::Mode::Answer;
        link.send(kReset);
        QVERIFY(waitUntil([&] { return link.fixes == 1; }));
        QCOMPARE(link.fixes, 1);
        runFor(500);
        QCOMPARE(link.transceiver.commands.size(), 7);
        QCOMPARE(link.problems, 2);
    }

    void aCommandThatFailsThreeTimesIsReported()
    {
        Link link;
        link.transceiver.mode = FakeTransceiver::Mode::Fail;
        link.send(kReset);
        QVERIFY(waitUntil([&] { return link.failed == QStringList{kReset}; }));
        QCOMPARE(link.failed, QStringList{kReset});
        QCOMPARE(link.transceiver.count(kReset), 3);
        QCOMPARE(link.messages.count(EchosounderSerialReader::ReplyFail), 3);
        QCOMPARE(link.problems, 0);
    }

    // A record is taken only whole and with the layout of one, whatever its
    // samples (a converter may give its full scale; the processing holds
    // them); one that came and was not taken is counted, and the board gets
    // its parameters again before the next ping.
    void records_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("confirmParameters");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("parametersAgain");
        QTest::addColumn<int>("refused");
        const QByteArray good = FakeTransceiver::record(2500);
        const auto withWord = [&good](int offset, quint16 value) {
            QByteArray changed = good;
            qToLittleEndian(value, changed.data() + offset);
            return changed;
        };
        QByteArray random = good;
        QByteArray fullScale = good;
        QRandomGenerator noise(5);
        for (int offset = 36; offset < 36 + 2 * 2500; offset += 2) {
            qToLittleEndian(quint16(noise.bounded(65536)), random.data() + offset);
            qToLittleEndian(quint16(65535), fullScale.data() + offset);
        }
        QByteArray otherTag = good;
        otherTag.replace(0, 5, "$NLRX");
        QTest::newRow("5041 bytes") << good << true << true << false << 0;
        QTest::newRow("stray bytes before") << "\x01\x02" + good << true << true << false << 0;
        QTest::newRow("5040 bytes") << good.left(5040) << true << false << true << 1;
        QTest::newRow("5042 bytes") << good + 'x' << true << false << true << 1;
        QTest::newRow("no parameters confirmed yet") << good << false << false << false << 0;
        QTest::newRow("a sample at 65278") << withWord(36 + 2 * 700, 65278) << true << true << false << 0;
        QTest::newRow("a sample above 65278") << withWord(36 + 2 * 700, 65279) << true << true << false << 0;
        QTest::newRow("every sample at full scale") << fullScale << true << true << false << 0;
        QTest::newRow("random 16-bit samples") << random << true << true << false << 0;
        QTest::newRow("another tag") << otherTag << true << false << true << 1;
        QTest::newRow("header with another sample count") << withWord(20, 2499) << true << false << true << 1;
        QTest::newRow("header without its fixed words") << withWord(6, 0) << true << false << true << 1;
    }

    void records()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, confirmParameters);
        Link link;
        link.transceiver.nextRecord = record;
        if (confirmParameters) {
            link.send(kParameters);
            QVERIFY(waitUntil([&] { return link.messages.contains(EchosounderSerialReader::ReplyOk); }));
        }
        link.singlePing(0);
        QVERIFY(waitUntil([&] { return link.transceiver.count(kPing0) == 1; }));
        QCOMPARE(link.transceiver.count(kPing0), 1);
        runFor(1000);
        QTEST(link.records.size() == 1, "accepted");
        if (!link.records.isEmpty())
            QCOMPARE(link.records.first(), record.mid(record.indexOf("$NLRD")));
        QTEST(link.transceiver.count(kParameters) == 2, "parametersAgain");
        QTEST(link.reader->refusedRecords(), "refused");
        QCOMPARE(link.transceiver.count(kPing0), 1);
    }

    void aStopReplacingThePingInFlightEndsThePinging()
    {
        Link link;
        link.send(kParameters);
        link.send(kPing1);
        connect(&link.transceiver, &FakeTransceiver::commandReceived, &link, [&](const QString& command) {
            if (command == kPing1)
                link.send(kStop);
        });
        QVERIFY(waitUntil([&] { return link.records.size() == 1; }));
        QCOMPARE(link.records.size(), 1);
        runFor(1000);
        QCOMPARE(link.transceiver.commands, QStringList({kParameters, kPing1}));
        QCOMPARE(link.records.size(), 1);
    }

    void singlePings_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("command");
        QTest::newRow("channel 1") << 1 << kPing1;
        QTest::newRow("channel 2 means channel 0") << 2 << kPing0;
    }

    void singlePings()
    {
        QFETCH(int, channel);
        QFETCH(QString, command);
        Link link;
        link.send(kParameters);
        link.singlePing(channel);
        QVERIFY(waitUntil([&] { return link.records.size() == 1; }));
        QCOMPARE(link.records.size(), 1);
        runFor(800);
        QCOMPARE(link.transceiver.commands, QStringList({kParameters, command}));
    }

    void aSinglePingWaitsForTheCommandInFlight()
    {
        Link link;
        link.send(kParameters);
        QVERIFY(waitUntil([&] { return link.messages.contains(EchosounderSerialReader::ReplyOk); }));
        link.send(kReset);
        connect(&link.transceiver, &FakeTransceiver::commandReceived, &link, [&](const QString& command) {
            if (command == kReset)
                link.singlePing(1);
        });
        QVERIFY(waitUntil([&] { return link.records.size() == 1; }));
        QCOMPARE(link.records.size(), 1);
        runFor(800);
        QCOMPARE(link.transceiver.commands, QStringList({kParameters, kReset, kPing1}));
        QCOMPARE(link.messages.count(EchosounderSerialReader::ReplyOk), 3);
    }

    // The same parameters sent again while a ping is in flight (the resend
    // when records are missing) cost no record: the ping was measured with them.
    void theSameParametersAgainKeepThePingInFlight()
    {
        Link link;
        // Every answer in time, also on a loaded machine: a late one is
        // taken as none and the parameters go once more.
        link.reader->setReplyWait(1000);
        link.send(kParameters);
        link.send(kPing0);
        connect(&link.transceiver, &FakeTransceiver::commandReceived, &link, [&](const QString& command) {
            if (command == kPing0 && link.transceiver.count(kPing0) == 2) {
                link.send(kParameters);
                link.send(kStop);
            }
        });
        QVERIFY(waitUntil([&] { return link.transceiver.count(kParameters) == 2; }, 10000));
        runFor(1000);
        QCOMPARE(link.transceiver.commands, QStringList({kParameters, kPing0, kPing0, kParameters}));
        QCOMPARE(link.records.size(), 2);
    }

    // The board took the parameters but its answer never came: its records
    // are not taken until it confirms them, and it gets them again at once.
    void parametersUnconfirmedGoAgainBeforeTheNextPing()
    {
        Link link;
        link.reader->setReplyWait(1000);
        link.transceiver.mode = FakeTransceiver::Mode::Silent;
        link.send(kParameters);
        QVERIFY(waitUntil([&] { return link.messages.contains("No response from device!"); }));
        link.transceiver.mode = FakeTransceiver::Mode::Answer;
        link.send(kPing0);
        QVERIFY(waitUntil([&] { return !link.records.isEmpty(); }, 10000));
        QCOMPARE(link.transceiver.commands.mid(0, 4), QStringList({kParameters, kPing0, kParameters, kPing0}));
        QCOMPARE(link.records.size(), 1);
    }

    void aSinglePingAfterNewParametersPingsWithThem()
    {
        Link link;
        // Every answer in time, also on a loaded machine: a late answer to
        // the new parameters is taken as none, and they go once more.
        link.reader->setReplyWait(1000);
        link.send(kParameters);
        link.send(kPing0);
        const QString otherParameters = QString(kParameters).replace("00001,01500", "00002,01500");
        bool asked = false;
        connect(&link.transceiver, &FakeTransceiver::commandReceived, &link, [&](const QString& command) {
            if (command == kPing0 && !asked) {
                asked = true;
                link.send(otherParameters);
                link.singlePing(1);
            }
        });
        // The single ping with the new parameters, then the pinging goes on.
        QVERIFY(waitUntil([&] { return link.transceiver.commands.size() >= 5; }, 10000));
        QCOMPARE(link.transceiver.commands.mid(0, 5),
                 QStringList({kParameters, kPing0, otherParameters, kPing1, kPing0}));
    }

    // The program starts the port test from its main thread while the link
    // pings on its own: the test runs on the link's thread and its outcome
    // is read back safely.
    void portTestStartedFromAnotherThread()
    {
        Link link;
        link.send(kParameters);
        link.send(kPing0);
        QVERIFY(waitUntil([&] { return !link.records.isEmpty(); }, 10000));
        link.reader->runPortTest();
        QVERIFY(link.reader->isPortTestRunning());
        QVERIFY(waitUntil([&] { return link.portTests == 1; }, 10000));
        QVERIFY(!link.reader->isPortTestRunning());
        QVERIFY(link.reader->isPortOk());
    }

    // The board was restarted on a new device under the same name: the
    // silent old handle is given up and the pings go on with the new board.
    void aReplacedDeviceIsOpenedAgain()
    {
        Link link(QStringLiteral("ttyS2"));
        QVERIFY(link.opened);
        link.send(kParameters);
        link.send(kPing0);
        QVERIFY(waitUntil([&] { return !link.records.isEmpty(); }, 10000));

        link.transceiver.mode = FakeTransceiver::Mode::Silent;
        PtyPair newLine;
        FakeTransceiver newBoard(newLine);
        QVERIFY(newLine.linkAs(QStringLiteral("/dev/ttyS2")));
        QVERIFY(waitUntil([&] { return link.problems >= 1; }, 10000));
        const int before = link.records.size();
        QVERIFY(waitUntil([&] { return link.fixes >= 1 && link.records.size() >= before + 2; }, 15000));
        QVERIFY(newBoard.count(kPing0) >= 2);
        QVERIFY(newBoard.count(kParameters) >= 1);
    }

    void statusReplyIsHandedOnUpToItsCarriageReturn()
    {
        Link link;
        link.send(kStatus);
        QVERIFY(waitUntil([&] { return link.messages.contains("$NLCS,00102,00203,00001*7E\r"); }));
        link.send(QStringLiteral("$NLAF,0,00000*05\r\n"));
        QVERIFY(waitUntil([&] { return link.messages.contains("$NLRF,0,12345*1B\r"); }));
    }
};

ES_TEST(EchosounderSerialReaderTest)

#include "echosounderserialreadertest.moc"
