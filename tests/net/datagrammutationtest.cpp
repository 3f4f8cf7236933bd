// Received datagrams come from anywhere: every parser of this path must take
// any bytes. Valid datagrams are mutated at random (fixed seed) and pushed
// through the TAG readers, the datagram records, group assembly and the
// controller with its buffers. Run under the sanitizer build, a crash, a hang
// or a read past the data fails the test.

#include "net/datagram.h"
#include "net/nmeadatagramgroup.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/udpparserclass.h"
#include "net/udpsfiprovider.h"
#include "logging/inputerrorlogger.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A provider with fixed SFIs; its two externally connected SFIs are the ones the packing calls and
// the external corpus datagram address.
class MutationSfis : public UdpSfiProvider
{
public:
    MutationSfis(const QString& internal, const QString& paired)
        : m_internal(internal)
        , m_paired(paired)
    {
    }
    QString internalLocalSfi() const override { return m_internal; }
    QString internalPairedSfi() const override { return m_paired; }
    QString externalLocalSfi() const override { return "AB0001"; }
    QStringList externallyConnectedSfis() const override { return {"EF0003", "GH0004"}; }

private:
    QString m_internal;
    QString m_paired;
};

// A message handler that drops all output, installed during the mutant loop so the log lines that
// malformed input produces stay out of the test output.
void silence(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// Fragments that mutations insert: TAG delimiters and field names, sentence starts and ends, a NUL
// byte and a checksum. This keeps many mutants close to valid datagrams, and every token is
// non-empty, so at(0) below always exists.
const QList<QByteArray> kTokens{"\\",     "*",  ",",  ":",           "-",          "d:",         "n:",
                                "s:",     "g:", "x:", "z:",          "t:pzrwsetup", "t:pzrwack", "\r\n",
                                "$",      "!",  "9",  QByteArray(1, '\0'), "UdPbC", "1-1-1",    "*00"};

QByteArray mutate(QByteArray data, const QList<QByteArray>& corpus, QRandomGenerator& random)
{
    // Applies 1 to 4 random edits; bounded(4) yields 0 to 3.
    const int steps = 1 + random.bounded(4);
    for (int step = 0; step < steps; ++step) {
        // Positions run from 0 to the size inclusive, so overwriting cases check that the position
        // is inside the data first.
        const int at = data.isEmpty() ? 0 : random.bounded(data.size() + 1);
        switch (random.bounded(7)) {
        case 0:
            if (at < data.size())
                data[at] = char(random.bounded(256));
            break;
        case 1:
            data.insert(at, kTokens.at(random.bounded(kTokens.size())));
            break;
        case 2:
            // Removes 1 to 8 bytes; a range past the end only shortens the data.
            data.remove(at, 1 + random.bounded(8));
            break;
        case 3:
            data.truncate(at);
            break;
        case 4:
            // Duplicates a slice of up to 39 bytes of the datagram itself at the chosen position.
            data.insert(at, data.mid(random.bounded(data.size() + 1), random.bounded(40)));
            break;
        case 5: {
            const QByteArray& other = corpus.at(random.bounded(corpus.size()));
            // Splices: keeps this datagram's prefix and appends a suffix of another corpus
            // datagram.
            data = data.left(at) + other.mid(random.bounded(other.size() + 1));
            break;
        }
        default:
            if (at < data.size())
                data[at] = kTokens.at(random.bounded(kTokens.size())).at(0);
            break;
        }
    }
    return data;
}

// Gives every TAG block a valid checksum again, so that mutants get past the
// checksum tests into group assembly.
QByteArray repairChecksums(const QByteArray& data)
{
    // Splitting on backslashes separates TAG blocks from sentences; only parts with an n: field
    // and two characters after a star are treated as TAG blocks.
    QList<QByteArray> parts = data.split('\\');
    for (QByteArray& part : parts) {
        const int star = part.indexOf('*');
        if (star < 0 || star + 2 >= part.size() || !part.contains("n:"))
            continue;
        // The checksum is the XOR of everything before the star, written as two hex characters
        // over the two after it; anything after those is kept.
        const QByteArray checksum = UdpTest::xorHex(QString::fromUtf8(part.left(star))).toLatin1();
        part[star + 1] = checksum.at(0);
        part[star + 2] = checksum.at(1);
    }
    return parts.join('\\');
}

std::unique_ptr<NmeaOverUdpController> makeController(const UdpSfiProvider* sfis)
{
    auto controller = std::make_unique<NmeaOverUdpController>(56, 5, 10, sfis);
    // Stopping both buffer timers means time-outs happen only when tick calls them, so a run
    // depends on the seed alone.
    controller->nmeaInputBuffer()->findChild<QTimer*>()->stop();
    controller->nmeaOutputBuffer()->findChild<QTimer*>()->stop();
    return controller;
}

void tick(NmeaOverUdpController* controller)
{
    // Calls each buffer's time-out handler by name through the meta-object system, as a firing
    // timer would.
    QMetaObject::invokeMethod(controller->nmeaInputBuffer(), "groupTimedOut");
    QMetaObject::invokeMethod(controller->nmeaOutputBuffer(), "groupTimedOut");
}

// Feeds count mutants of valid datagrams, drawn from seed, to the parser
// functions and to a display's and a junction box's controllers.
void feedMutants(QObject* context, quint32 seed, int count)
{
    MutationSfis junctionBoxSfis("KV9998", "XX9998");
    MutationSfis displaySfis("XX9998", "KV9998");
    auto junctionBox = makeController(&junctionBoxSfis);
    auto display = makeController(&displaySfis);
    InputErrorLogger errorLog("", 500);
    display->setInputErrorLogger(&errorLog);

    // Valid datagrams of every kind the packer makes, and what a display sends back.
    QList<QByteArray> corpus;
    // Every datagram either controller emits while packing ends up in the corpus, so mutants start
    // from real output.
    const auto collect = [&corpus](const QList<QByteArray>& datagrams) { corpus << datagrams; };
    QObject::connect(junctionBox.get(), &NmeaOverUdpController::sendDatagrams, context, collect);
    QObject::connect(junctionBox.get(), &NmeaOverUdpController::sendAlertDatagrams, context, collect);
    QObject::connect(junctionBox.get(), &NmeaOverUdpController::sendNetworkAdministrationDatagrams, context, collect);
    QObject::connect(display.get(), &NmeaOverUdpController::sendDatagrams, context, collect);
    QStringList settings;
    for (int i = 0; i < 30; ++i)
        settings << "$PZRWAVG,Type_Setup,DisplaySetup,Group=" + QString::number(i) + ",*00\r\n";
    junctionBox->packSerializedString(NmeaGroupInfo("", {}, settings, UDP, Internal_Message), true,
                                      {"XX9998", "EF0003", "GH0004"});
    junctionBox->packSerializedString(NmeaGroupInfo({UdpTest::kGga, "$GPVTG,1*00\r\n"}, UDP), false);
    junctionBox->packUdp({"$VDALF,1*00\r\n"}, Alert_Message, false, QString(), {"EF0003"});
    junctionBox->packUdp({"$GPSRP,1*00\r\n"}, Network_Administration_Message, false, QString());
    // Iterates over a copy because the display's replies are appended to the corpus during the
    // loop.
    for (const QByteArray& datagram : QList<QByteArray>(corpus))
        display->processReceivedDatagram(datagram, true, true);
    // Adds one datagram from an externally connected source that carries x and z cluster fields.
    corpus << UdpTest::datagram("g:1-1-5,s:EF0003,d:AB0001,x:Nav,z:Nav,n:7", UdpTest::kGga);
    QVERIFY(corpus.size() > 5);

    int handedOn = 0;
    int incomplete = 0;
    // Counts each group that an input buffer hands on for parsing, showing mutants got through
    // assembly.
    QObject::connect(display->nmeaInputBuffer(), &NmeaInputBuffer::parse, context, [&handedOn] { ++handedOn; });
    QObject::connect(junctionBox->nmeaInputBuffer(), &NmeaInputBuffer::parse, context, [&handedOn] { ++handedOn; });
    // The previous handler is saved so it can be put back after the loop.
    const QtMessageHandler previous = qInstallMessageHandler(silence);
    QRandomGenerator random(seed);
    NmeaDatagramGroup group;
    int handled = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray data = mutate(corpus.at(random.bounded(corpus.size())), corpus, random);
        // Half the mutants get valid TAG checksums again, so they get past the checksum tests.
        if (random.bounded(2) == 1)
            data = repairChecksums(data);

        UdpParserClass::getLastUdpTag(data);
        UdpParserClass::isSourceTagCorrectlyFormatted(data);
        UdpParserClass::isLineTagCorrectlyFormatted(data);
        UdpParserClass::isDestinationClusterCorrectlyFormatted(data);
        UdpParserClass::isSourceClusterCorrectlyFormatted(data);
        const QStringList destinations = UdpParserClass::getDestinationSFITag(data);
        UdpParserClass::getSourceSFITag(data);
        UdpParserClass::getDestinationCluster(data);
        UdpParserClass::getSourceCluster(data);
        UdpParserClass::checkDatagramChecksums(data);
        UdpParserClass::getAcknowledgeTag(data);
        QByteArray stripped = data;
        // Works on a copy because removeDestinationSfiTag changes the datagram it is given.
        UdpParserClass::removeDestinationSfiTag(stripped, destinations.value(0, "XX9998"));

        Datagram record(data, destinations);
        record.messageCount();
        record.getList();
        // Acknowledges with the first or second destination, or with EF0003 when that entry is
        // missing.
        record.ackDatagram(destinations.value(random.bounded(2), "EF0003"));
        // A fresh group every 64 mutants, so later mutants also meet a group from its start.
        if (i % 64 == 0)
            group = NmeaDatagramGroup();
        group.addToNmeaDatagramGroup(Datagram(data, {}), &errorLog);
        group.getCompleteGroup();

        const bool internal = random.bounded(2) == 1;
        display->processReceivedDatagram(data, internal, random.bounded(2) == 1);
        junctionBox->processReceivedDatagram(data, internal, random.bounded(2) == 1);
        if (i % 500 == 0) {
            // Counts groups still waiting in the input buffers before forcing a time-out, every
            // 500 mutants.
            incomplete += display->nmeaInputBuffer()->size() + junctionBox->nmeaInputBuffer()->size();
            tick(display.get());
            tick(junctionBox.get());
        }
        ++handled;
    }
    qInstallMessageHandler(previous);
    QCOMPARE(handled, count);
    // The mutants reached group assembly, not only the first checks.
    QVERIFY(handedOn > 100);
    QVERIFY(incomplete > 100);

    // Whatever arrived, nothing outlives its time-out.
    for (int t = 0; t < 22; ++t) {
        tick(display.get());
        tick(junctionBox.get());
    }
    QCOMPARE(display->nmeaInputBuffer()->size(), 0);
    QCOMPARE(junctionBox->nmeaInputBuffer()->size(), 0);
    QCOMPARE(junctionBox->nmeaOutputBuffer()->size(), 0);
}

} // namespace

class DatagramMutationTest : public QObject
{
    Q_OBJECT
private slots:
    // Two streams of mutants, each a CTest entry of its own under a minute.
    void mutatedDatagrams() { feedMutants(this, 20240611, 50000); }
    // A second seed gives a different stream of 50000 mutants.
    void moreMutatedDatagrams() { feedMutants(this, 20261214, 50000); }
};

ES_TEST_DISPLAY(DatagramMutationTest)
#include "datagrammutationtest.moc"
