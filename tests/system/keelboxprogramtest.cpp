#include "keelboxrun.h"
#include "net/datagram.h"
#include "net/nmeadatagramgroup.h"
#include "net/nmeagroupinfo.h"
#include "net/udpparserclass.h"
#include "nmea/crc8.h"
#include "system/nmeaparserclass.h"
#include "testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <functional>

using namespace KeelboxRun;

namespace {

// The display's side of the unit: sends settings the way the display does.
class DisplayPeer
{
public:
    DisplayPeer()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString root = qEnvironmentVariable("ES_ROOT") + QStringLiteral("/display-peer");
        QDir().mkpath(root);
        environment.insert(QStringLiteral("ES_ROOT"), root);
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { m_process.readAllStandardError(); });
        m_process.start(QStringLiteral(ES_ROAD_PEER_PROGRAM), {QStringLiteral("display")});
    }
    ~DisplayPeer()
    {
        send(QStringLiteral("!QUIT"));
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Waits for its start-up, as long as it runs: see waitForStartUp.
    bool ready()
    {
        return waitForStartUp(m_process, [this] {
            while (m_process.canReadLine()) {
                if (m_process.readLine().startsWith("READY"))
                    return true;
            }
            return false;
        });
    }
    void send(const QString& line) { m_process.write(line.toUtf8() + '\n'); }
    void change(const QString& path, const QString& value) { send(QStringLiteral("!CHANGE ") + path + '=' + value); }

private:
    QProcess m_process;
};

// Within 0.1 m of the truth (one decimal is what DPT carries).
const double kTolerance = 0.1001;

// A setting the automatic functions leave alone, sent on to the board.
const QString kSamples = QStringLiteral("SetupSetup.TransducerSelectSetup.TransducerSetup1.SensorSampleNumber");

// Whether one of the parameter sentences asks for that many samples (field 7).
bool samplesSent(const QStringList& parameters, int samples)
{
    for (const QString& sentence : parameters) {
        const QStringList fields = sentence.section(QLatin1Char('*'), 0, 0).split(QLatin1Char(','));
        if (fields.value(7).toInt() == samples)
            return true;
    }
    return false;
}

bool waitForSamples(Programs& programs, int samples, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(100);
        if (samplesSent(programs.takeParameterSentences(), samples))
            return true;
    }
    return false;
}

// Sends the sample count once, as the display does, and waits for the board
// to be asked for it; the link resends what is not acknowledged.
bool changeSent(DisplayPeer& display, Programs& programs, int samples)
{
    display.change(kSamples, QString::number(samples));
    return waitForSamples(programs, samples, 10000);
}

// A sentence with its checksum, as any unit on the ship's network may send
// it, in a datagram whose TAG block names the given source SFI.
QByteArray forged(const QString& sourceSfi, const QString& body)
{
    const auto checksum = [](const QString& text) {
        quint8 sum = 0;
        for (const QChar c : text)
            sum ^= quint8(c.toLatin1());
        return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
    };
    // Every sender on the ship's network counts its lines (n:); the unit
    // refuses a TAG block without one.
    static int line = 0;
    line = line % 999 + 1;
    const QString tag = QStringLiteral("s:") + sourceSfi + QStringLiteral(",n:") + QString::number(line);
    return (QStringLiteral("UdPbC") + QChar(0) + QLatin1Char('\\') + tag + QLatin1Char('*') + checksum(tag)
            + QLatin1Char('\\') + QLatin1Char('$') + body + QLatin1Char('*') + checksum(body) + QStringLiteral("\r\n"))
        .toLatin1();
}

// The settings texts the ship's group carried. Each datagram group is put
// together by the unit's own classes, which join it in sentence order: a
// datagram the test's socket lost in a burst of some two thousand comes again
// later, resent, and the text must still read whole.
class SettingsTexts
{
public:
    void add(const QList<QByteArray>& datagrams)
    {
        for (const QByteArray& data : datagrams) {
            const Datagram datagram(data, QStringList());
            // "<sentence>-<sentences>-<group id>-<line>"
            const QStringList tag = datagram.tag().split(QLatin1Char('-'));
            if (!datagram.getToBeProcessed() || tag.size() < 4)
                continue;
            const QString key = UdpParserClass::getSourceSFITag(data) + QLatin1Char('/') + tag.at(1)
                + QLatin1Char('/') + tag.at(2);
            NmeaDatagramGroup& group = m_groups[key];
            group.addToNmeaDatagramGroup(datagram);
            if (!group.getIsComplete())
                continue;
            const QStringList sentences = group.getCompleteGroup();
            m_groups.remove(key);
            if (!sentences.value(0).startsWith(QLatin1String("$PZRWAVG,")))
                continue;
            NmeaParserClass parser;
            const QString text = parser.nmeaListToData(NmeaGroupInfo(sentences, UDP));
            if (text.isNull())
                ++m_unreadable;
            else
                m_texts << text;
        }
    }
    QStringList texts() const { return m_texts; }
    // Groups that came whole but did not read as a text: a secret could hide there.
    int unreadable() const { return m_unreadable; }
    bool wholeSetupCame() const
    {
        return std::any_of(m_texts.cbegin(), m_texts.cend(), [](const QString& text) {
            return text.startsWith(QLatin1String("Type_Setup,SerializableClass1="));
        });
    }

private:
    QMap<QString, NmeaDatagramGroup> m_groups;
    QStringList m_texts;
    int m_unreadable = 0;
};

} // namespace

// The junction box as a whole: the emulated board's bottom becomes DPT on
// the ship's network and an echogram image a second on the binary group,
// and a moved bottom is followed.
class KeelboxDepthTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void publishesAndFollowsTheBottom()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        GroupListener images(kBinaryGroup, kBinaryPort, QStringLiteral("lo"));
        Programs programs(35.0);

        const double depth = waitForDepth(ship, 35.0, kTolerance, 30000);
        QVERIFY2(qAbs(depth - 35.0) <= kTolerance, qPrintable(QString::number(depth) + "\n" + programs.log().right(3000)));

        // A new image every second.
        images.take();
        for (int second = 0; second < 3; ++second) {
            QTest::qWait(1100);
            QVERIFY2(!images.take().isEmpty(), qPrintable(QStringLiteral("no image in second %1").arg(second)));
        }

        programs.takeParameterSentences();
        programs.moveBottom(60.0);
        const double moved = waitForDepth(ship, 60.0, kTolerance, 40000);
        QVERIFY2(qAbs(moved - 60.0) <= kTolerance, qPrintable(QString::number(moved) + "\n" + programs.log().right(3000)));
        QVERIFY(programs.stopKeelbox());
    }
};

// Settings reach the junction box over the internal link only; a shallow
// limit raises the alert on the ship's network; a kill during saving leaves
// readable setup files and pinging comes back.
class KeelboxSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void settingsAlertsAndRestart()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        GroupListener internal9(QHostAddress(QStringLiteral("239.192.0.9")), 60009, QStringLiteral("lo"));
        GroupListener internal10(QHostAddress(QStringLiteral("239.192.0.9")), 60010, QStringLiteral("lo"));
        Programs programs(35.0);
        DisplayPeer display;
        QVERIFY(display.ready());
        // As long as the depth test allows: a sanitizer build starting beside
        // other test programs takes more than 15 s to its first depth.
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());

        // The display's way: the internal group, from the paired display.
        internal9.take();
        internal10.take();
        QVERIFY2(changeSent(display, programs, 2000), programs.log().right(3000).constData());
        QList<QByteArray> sent = internal9.take() + internal10.take();
        QByteArray settingDatagram;
        for (const QByteArray& datagram : sent) {
            if (datagram.contains("SensorSampleNumber") && datagram.contains("2000"))
                settingDatagram = datagram;
        }
        QVERIFY(!settingDatagram.isEmpty());
        QVERIFY(changeSent(display, programs, 2400));

        // The same text from the ship's network changes nothing.
        QUdpSocket forger;
        forger.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0);
        forger.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
        forger.writeDatagram(settingDatagram, kShipGroup, kShipPort);
        QVERIFY(!waitForSamples(programs, 2000, 3000));

        // A shallow limit above the depth: the alert goes out as ALF.
        ship.take();
        display.change(QStringLiteral("AlertSetup.AlarmShallow"), QStringLiteral("50"));
        bool alerted = false;
        QElapsedTimer clock;
        clock.start();
        while (!alerted && clock.elapsed() < 10000) {
            QTest::qWait(200);
            for (const QString& sentence : sentencesOf(ship.take()))
                alerted = alerted || sentence.mid(3, 3) == QLatin1String("ALF");
        }
        QVERIFY2(alerted, programs.log().right(3000).constData());

        // Killed while saving: the setups stay readable and pinging resumes.
        for (int samples = 2300; samples < 2400; samples += 10)
            display.change(kSamples, QString::number(samples));
        QTest::qWait(30);
        programs.killKeelbox();
        const QString folder = programs.root() + QStringLiteral("/opt/Setup_Files/TKA100");
        int files = 0;
        for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.size() > 0, qPrintable(file.fileName()));
            ++files;
        }
        QVERIFY(files > 0);
        ship.take();
        programs.startKeelbox();
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
    }
};

namespace {

// The sensor-communication alert as an installer selects it: a warning, 3015.
const QString kCommunicationAlertId = QStringLiteral("3015");

void selectCommunicationAlert(DisplayPeer& display)
{
    display.change(QStringLiteral("AlertSetup.AlertSystemFailureID"), QStringLiteral("1"));
}

} // namespace

// A transceiver that stops answering raises the sensor-communication alert,
// which the active alerts then list; no depth is published while it is
// silent, and the depth comes back by itself once it answers again. (Two
// functions, an entry each: the alert is raised some 21 s into the silence
// and the active alerts go out every 30 s from the start, so a silence from
// the first depth on is listed only at the second minute.)
class KeelboxSilentTransceiverTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void noDepthWhileSilentAndRecovery()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        DisplayPeer display;
        QVERIFY(display.ready());
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        selectCommunicationAlert(display);

        ship.take();
        programs.pauseEmulator(true);
        QElapsedTimer silence;
        silence.start();
        const Silence seen = watchSilence(ship, silence, {QStringLiteral("ALF")}, 45000);
        QVERIFY2(seen.missing.isEmpty(), qPrintable(seen.missing.join(' ') + "\n" + programs.log().right(3000)));
        QVERIFY2(seen.noDepth, programs.log().right(3000).constData());
        QVERIFY2(seen.validDepthAtMs < 0,
                 qPrintable(QStringLiteral("a depth %1 ms into the silence\n").arg(seen.validDepthAtMs)
                            + programs.log().right(3000)));

        programs.pauseEmulator(false);
        ship.take();
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 15000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
    }

    // Silent from the start: the alert is raised before the first list.
    void activeAlertsListTheSilence()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        programs.pauseEmulator(true);
        QElapsedTimer silence;
        silence.start();
        DisplayPeer display;
        QVERIFY(display.ready());
        selectCommunicationAlert(display);
        const Silence seen = watchSilence(ship, silence, {QStringLiteral("ALF"), QStringLiteral("ALC")}, 75000);
        QVERIFY2(seen.missing.isEmpty(), qPrintable(seen.missing.join(' ') + "\n" + programs.log().right(3000)));
        QVERIFY2(seen.validDepthAtMs < 0, programs.log().right(3000).constData());
        programs.pauseEmulator(false);
        QVERIFY(programs.stopKeelbox());
    }

private:
    // Once the board has been silent this long, no depth may go out.
    static constexpr qint64 kNoDepthAfterMs = 3000;

    struct Silence
    {
        QStringList missing;          // alert sentences naming the alert not yet seen
        bool noDepth = false;         // a DPT said there is none
        qint64 validDepthAtMs = -1;   // a DPT with a depth, late in the silence
    };

    // Watches the ship's group through the silence until alert sentences of
    // these types named the alert (the first some 21 s into it: the lost
    // depth long before), or the time is up.
    static Silence watchSilence(GroupListener& ship, const QElapsedTimer& silence, const QStringList& types,
                                int timeoutMs)
    {
        Silence seen;
        seen.missing = types;
        while (!seen.missing.isEmpty() && silence.elapsed() < timeoutMs) {
            QTest::qWait(50);
            const qint64 now = silence.elapsed();
            for (const QString& sentence : sentencesOf(ship.take())) {
                const QString type = sentence.mid(3, 3);
                if (type == QLatin1String("DPT")) {
                    const bool valid = !sentence.section(QLatin1Char(','), 1, 1).isEmpty();
                    seen.noDepth = seen.noDepth || !valid;
                    if (valid && now > kNoDepthAfterMs && seen.validDepthAtMs < 0)
                        seen.validDepthAtMs = now;
                } else if (sentence.split(QLatin1Char(',')).contains(kCommunicationAlertId)) {
                    seen.missing.removeAll(type);
                }
            }
        }
        return seen;
    }
};

// The board's device is replaced under the link (the board was killed and
// started again): the junction box opens the link anew and the depth comes back.
class KeelboxReplacedTransceiverTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void depthAfterReplacement()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());

        programs.killEmulator();
        QVERIFY2(waitForNoDepth(ship, 15000), programs.log().right(3000).constData());
        programs.startEmulator(35.0);
        ship.take();
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 15000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
    }
};

// Units on the ship's network command neither who the junction box takes
// its settings from nor which secrets it sends: an SFI change naming the
// display's internal SFI leaves the display its partner, and a pairing
// request from the network gets the whole setup without the secrets.
class KeelboxTrustTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void outsideSendersChangeNeitherPartnerNorSecrets()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        DisplayPeer display;
        QVERIFY(display.ready());
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        QVERIFY2(changeSent(display, programs, 2000), programs.log().right(3000).constData());

        QUdpSocket forger;
        forger.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0);
        forger.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
        ship.take();
        forger.writeDatagram(forged("AB1234", "PZRWSFICHANGE,AB1234,XX9998"), kShipGroup, kShipPort);
        forger.writeDatagram(forged("AB1234", "PZRWPAIR,AB1234,SD0105,P"), kShipGroup, kShipPort);

        // The pairing is answered, with the whole setup but not the secrets:
        // every text that came until the whole setup had come is read.
        SettingsTexts texts;
        bool acknowledged = false;
        QElapsedTimer clock;
        clock.start();
        while ((!acknowledged || !texts.wholeSetupCame()) && clock.elapsed() < 15000) {
            QTest::qWait(100);
            const QList<QByteArray> datagrams = ship.take();
            texts.add(datagrams);
            for (const QString& sentence : sentencesOf(datagrams))
                acknowledged = acknowledged || sentence.startsWith(QLatin1String("$PZRWSFIACK,SD0105,AB1234,PAIR,P"));
        }
        QVERIFY2(acknowledged, programs.log().right(3000).constData());
        QVERIFY2(texts.wholeSetupCame(), programs.log().right(3000).constData());
        QCOMPARE(texts.unreadable(), 0);
        for (const QString& text : texts.texts()) {
            QVERIFY2(!text.contains(QLatin1String("MaintenancePasswordHash")), qPrintable(text.left(200)));
            QVERIFY2(!text.contains(QLatin1String("AlwaysAcceptedSFI")), qPrintable(text.left(200)));
            QVERIFY2(!text.contains(QLatin1String("pbkdf2")), qPrintable(text.left(200)));
        }

        // The display's settings are still taken.
        QVERIFY2(changeSent(display, programs, 2400), programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
    }
};

// The TAG line numbers of the datagrams one source sent, in order of arrival.
QList<int> lineNumbersFrom(const QList<QByteArray>& datagrams, const QString& source)
{
    static const QRegularExpression tag(QStringLiteral("\\\\([^\\\\]*s:([A-Z0-9]{6})[^\\\\]*)\\\\"));
    QList<int> lines;
    for (const QByteArray& datagram : datagrams) {
        auto matches = tag.globalMatch(QString::fromLatin1(datagram.constData(), datagram.size()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.captured(2) != source)
                continue;
            const QRegularExpressionMatch line =
                QRegularExpression(QStringLiteral("n:(\\d+)")).match(match.captured(1));
            if (line.hasMatch())
                lines << line.captured(1).toInt();
        }
    }
    return lines;
}

// The source SFI of the first datagram that carries a DPT sentence.
QString dptSource(const QList<QByteArray>& datagrams)
{
    for (const QByteArray& datagram : datagrams) {
        const int at = datagram.indexOf("DPT,");
        const int source = datagram.lastIndexOf("s:", at);
        if (at > 0 && source >= 0)
            return QString::fromLatin1(datagram.mid(source + 2, 6));
    }
    return QString();
}

// Alert commands over the ship's network with the junction box running: an
// ACN without identifier addresses nothing, one with identifier 0 every
// alert. The run also shows every line of the log stamped with its time and
// one line count on the ship's group for all that the unit sends there.
class KeelboxAlertCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void acnOnTheShipsNetwork()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        DisplayPeer display;
        QVERIFY(display.ready());
        QList<QByteArray> heard;
        const auto listen = [&](int ms, const std::function<bool(const QStringList&)>& done) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < ms) {
                QTest::qWait(200);
                const QList<QByteArray> taken = ship.take();
                heard << taken;
                if (done && done(sentencesOf(taken)))
                    return true;
            }
            return false;
        };
        QVERIFY2(listen(30000, [](const QStringList& s) { return lastDptDepth(s) >= 0.0; }),
                 programs.log().right(3000).constData());

        // The shallow alarm, raised and unacknowledged.
        display.change(QStringLiteral("AlertSetup.AlarmShallow"), QStringLiteral("50"));
        const auto alfOfShallow = [](const QStringList& sentences, const QString& state) {
            for (const QString& sentence : sentences) {
                const QStringList fields = sentence.section(QLatin1Char('*'), 0, 0).split(QLatin1Char(','));
                if (fields.value(0).mid(3) == QLatin1String("ALF") && fields.value(9) == QLatin1String("230")
                    && fields.value(7) == state)
                    return true;
            }
            return false;
        };
        QVERIFY2(listen(10000, [&](const QStringList& s) { return alfOfShallow(s, QStringLiteral("V")); }),
                 programs.log().right(3000).constData());

        QUdpSocket bridge;
        bridge.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0);
        bridge.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
        int line = 0;
        const auto command = [&](const QString& body) {
            const QString fields = QStringLiteral("s:AB0001,n:%1").arg(++line);
            const QString text = QLatin1Char('\\') + fields + QLatin1Char('*') + CRC8::calculateChecksum(fields)
                + QLatin1Char('\\') + QLatin1Char('$') + CRC8::addChecksumAndEndCharacters(body);
            bridge.writeDatagram(QByteArray("UdPbC", 5) + '\0' + text.toLatin1(), kShipGroup, kShipPort);
        };
        // Without an identifier: nothing is silenced.
        command(QStringLiteral("IIACN,,,,,S,C"));
        QVERIFY(!listen(3000, [&](const QStringList& s) { return alfOfShallow(s, QStringLiteral("S")); }));
        // Identifier 0 and no instance: every active alarm is silenced.
        command(QStringLiteral("IIACN,,,0,,S,C"));
        QVERIFY2(listen(5000, [&](const QStringList& s) { return alfOfShallow(s, QStringLiteral("S")); }),
                 programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());

        // One count for the unit on the ship's group, through the sockets'
        // renewal after the start and for alerts as for depths.
        const QList<int> lines = lineNumbersFrom(heard, dptSource(heard));
        QVERIFY(lines.size() > 20);
        for (int i = 1; i < lines.size(); ++i) {
            const bool next = lines.at(i) == lines.at(i - 1) % 999 + 1;
            QVERIFY2(next, qPrintable(QStringLiteral("n:%1 after n:%2").arg(lines.at(i)).arg(lines.at(i - 1))));
        }

        // Every line of the log says when it was written.
        static const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3} "));
        for (const QByteArray& logLine : programs.log().split('\n')) {
            if (!logLine.trimmed().isEmpty())
                QVERIFY2(stamped.match(QString::fromLatin1(logLine)).hasMatch(), logLine.constData());
        }
    }
};

ES_TEST_JUNCTIONBOX(KeelboxDepthTest)
ES_TEST_JUNCTIONBOX(KeelboxTrustTest)
ES_TEST_JUNCTIONBOX(KeelboxSilentTransceiverTest)
ES_TEST_JUNCTIONBOX(KeelboxReplacedTransceiverTest)
ES_TEST_JUNCTIONBOX(KeelboxSettingsTest)
ES_TEST_JUNCTIONBOX(KeelboxAlertCommandsTest)
#include "keelboxprogramtest.moc"
