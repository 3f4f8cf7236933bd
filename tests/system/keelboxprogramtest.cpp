#include "keelboxrun.h"
#include "testregistry.h"

#include <QDirIterator>
#include <QFile>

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
    bool ready()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (m_process.canReadLine() && m_process.readLine().startsWith("READY"))
                return true;
            QTest::qWait(20);
        }
        return false;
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
        const QString problem = prepareNetwork();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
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
        const QString problem = prepareNetwork();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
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

// Waits until alert sentences of all these types naming the identifier came
// on the ship's group; the types still missing.
QStringList waitForAlerts(GroupListener& ship, QStringList types, const QString& identifier, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!types.isEmpty() && clock.elapsed() < timeoutMs) {
        QTest::qWait(200);
        for (const QString& sentence : sentencesOf(ship.take())) {
            if (sentence.split(QLatin1Char(',')).contains(identifier))
                types.removeAll(sentence.mid(3, 3));
        }
    }
    return types;
}

// The sensor-communication alert as an installer selects it: a warning, 3015.
const QString kCommunicationAlertId = QStringLiteral("3015");

void selectCommunicationAlert(DisplayPeer& display)
{
    display.change(QStringLiteral("AlertSetup.AlertSystemFailureID"), QStringLiteral("1"));
}

} // namespace

// A transceiver that stops answering raises the sensor-communication alert,
// and the depth comes back by itself once it answers again.
class KeelboxSilentTransceiverTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = prepareNetwork();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
    }

    void alertAndRecovery()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        DisplayPeer display;
        QVERIFY(display.ready());
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 30000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        selectCommunicationAlert(display);

        programs.pauseEmulator(true);
        ship.take();
        const QStringList missing = waitForAlerts(ship, {QStringLiteral("ALF")}, kCommunicationAlertId, 40000);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ') + "\n" + programs.log().right(3000)));

        programs.pauseEmulator(false);
        ship.take();
        QVERIFY2(qAbs(waitForDepth(ship, 35.0, kTolerance, 15000) - 35.0) <= kTolerance, programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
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
        const QString problem = prepareNetwork();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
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

ES_TEST_JUNCTIONBOX(KeelboxDepthTest)
ES_TEST_JUNCTIONBOX(KeelboxSilentTransceiverTest)
ES_TEST_JUNCTIONBOX(KeelboxReplacedTransceiverTest)
ES_TEST_JUNCTIONBOX(KeelboxSettingsTest)
#include "keelboxprogramtest.moc"
