#include "heldthreadpool.h"
#include "junctionboxsettings.h"
#include "privatenetwork.h"
#include "recordingcommandrunner.h"
#include "ptypair.h"
#include "startedsystem.h"
#include "testregistry.h"

#include "hardware/looptest.h"
#include "logging/communicationslogging.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/nmeagroupinfo.h"
#include "nmea/nmeahandler.h"
#include "nmea/signalemitter.h"
#include "settings/eskx40setup.h"
#include "settings/esothersettings.h"
#include "settings/estestscreensetup.h"
#include "settings/backgroundsetupwrites.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/communicationforwardingcontroller.h"
#include "system/nmeacontroller.h"
#include "system/nmeaportscommunicationcontroller.h"
#include "system/centralbaseclass.h"
#include "system/rootpath.h"
#include "system/tkasystem.h"
#include "system/udp61162450controller.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QUdpSocket>

#include <atomic>
#include <memory>
#include <thread>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

namespace {

ESKX40Setup* kx40()
{
    return setup()->getKX40Setup();
}

// The unit's NMEA group on the ship's network with the stored "Group" (3).
const QHostAddress kShipGroup(QStringLiteral("239.192.0.4"));
const quint16 kShipPort = 60004;

QHostAddress groupAddress(int group)
{
    return QHostAddress(CentralBaseClass::nmeaGroupAddress(group));
}

quint16 groupPort(int group)
{
    return CentralBaseClass::nmeaGroupPort(group);
}

// Another unit on the ship's network, listening to one group.
class ShipListener
{
public:
    ShipListener(const QHostAddress& group, quint16 port)
    {
        m_socket.bind(QHostAddress(QHostAddress::AnyIPv4), port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        m_socket.joinMulticastGroup(group, QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { receive(); });
    }
    // The sentences of the datagrams heard so far, without TAG blocks.
    QStringList sentences()
    {
        // What has reached the socket counts, whether or not the event
        // loop has passed it on yet.
        receive();
        static const QRegularExpression sentence(QStringLiteral("[$!][A-Z0-9]{3,}[^\\r\\n\\\\]*\\r\\n"));
        QStringList found;
        for (const QByteArray& datagram : m_datagrams) {
            auto matches = sentence.globalMatch(QString::fromLatin1(datagram.constData(), datagram.size()));
            while (matches.hasNext())
                found << matches.next().captured(0);
        }
        return found;
    }

private:
    void receive()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            // The test's own datagrams, heard back, are not the unit's.
            if (datagram.senderAddress() != QHostAddress(QStringLiteral("172.16.1.1")))
                m_datagrams << datagram.data();
        }
    }

    QUdpSocket m_socket;
    QList<QByteArray> m_datagrams;
};

QStringList sentencesOfType(const QStringList& sentences, const QString& type)
{
    QStringList found;
    for (const QString& sentence : sentences) {
        if (sentence.section(QLatin1Char(','), 0, 0).endsWith(type))
            found << sentence;
    }
    return found;
}

// Another unit sending on the unit's NMEA group: one sentence a datagram,
// with the TAG block every sender there gives (source SFI, line count).
class ShipSender
{
public:
    ShipSender()
    {
        m_socket.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0);
        m_socket.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
    }
    void send(const QByteArray& sentence)
    {
        const QByteArray tag = "s:II0001,n:" + QByteArray::number(++m_line);
        quint8 sum = 0;
        for (const char c : tag)
            sum ^= quint8(c);
        const QByteArray checksum = QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
        m_socket.writeDatagram(QByteArray("UdPbC", 5) + '\0' + '\\' + tag + '*' + checksum + '\\' + sentence,
                               kShipGroup, kShipPort);
    }

private:
    QUdpSocket m_socket;
    int m_line = 0;
};

// The unit took a datagram group holding the sentence.
bool wasTaken(const QSignalSpy& taken, const QByteArray& sentence)
{
    for (const QList<QVariant>& arguments : taken) {
        for (const QString& message : arguments.at(0).value<NmeaGroupInfo>().getNmeaMessages()) {
            if (message.contains(QString::fromLatin1(sentence).trimmed()))
                return true;
        }
    }
    return false;
}

// What serial port 1 has written, up to and with the expected text.
QByteArray readUntil(PtyPair& line, const QByteArray& expected)
{
    QByteArray written;
    HardwareTest::waitUntil(
        [&] {
            written += line.readAvailable();
            return written.contains(expected);
        },
        20000);
    return written;
}

int rebootCount(const RecordingCommandRunner& runner)
{
    int count = 0;
    for (const RecordingCommandRunner::Call& call : runner.calls)
        count += call.program == QLatin1String("reboot") ? 1 : 0;
    return count;
}

} // namespace

// The junction box's central object after start-up: what its settings do
// once they change at run time.
class JunctionBoxCentralTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::addShipInterfacePair());
    }
    void init()
    {
        resetToDefaults();
        m_watchdog.stepAside();
    }
    void cleanup()
    {
        m_watchdog.comeBack();
        resetToDefaults();
    }

    // The stored SFI replayed at start-up is no change: the ship hears no
    // announcement then. A new one afterwards is announced with the SFI it
    // replaces, and repeated.
    void sfiChangeAfterStartIsAnnounced()
    {
        kx40()->setLocalSFI(QStringLiteral("SD0105"));
        ShipListener ship(kShipGroup, kShipPort);
        StartedSystem started;

        kx40()->setLocalSFI(QStringLiteral("SD0107"));
        QTRY_VERIFY_WITH_TIMEOUT(sentencesOfType(ship.sentences(), "SFICHANGE").size() >= 2, 20000);
        // Datagrams of one sender arrive in order: one sent at start-up would be here.
        for (const QString& announcement : sentencesOfType(ship.sentences(), "SFICHANGE"))
            QCOMPARE(announcement, QString::fromLatin1(HardwareTest::sentence("PZRWSFICHANGE,SD0107,SD0105")));
    }

    // Group changes within 10 s of each other: the unit moves once, to the
    // last group, 10 s after the last change; the group between is never
    // used.
    void groupChangeTakesTheLastValueTenSecondsLater()
    {
        ShipListener between(groupAddress(5), groupPort(5));
        ShipListener last(groupAddress(4), groupPort(4));
        StartedSystem started;

        kx40()->setGroup(5);
        // Long enough that a wait counted from the first change would end
        // well inside the bound below.
        QTest::qWait(2000);
        QElapsedTimer sinceLastChange;
        sinceLastChange.start();
        kx40()->setGroup(4);

        QTRY_VERIFY_WITH_TIMEOUT(!last.sentences().isEmpty(), 30000);
        // A timer may end up to 5 % early, never later than it is served.
        QVERIFY2(sinceLastChange.elapsed() >= 9000, qPrintable(QString::number(sinceLastChange.elapsed())));
        QVERIFY(!sentencesOfType(last.sentences(), "DPT").isEmpty());
        QCOMPARE(between.sentences(), QStringList());
    }

    // A restore request is reset after 5 s and the unit reboots 3 s later,
    // once; a request value other than 1 does nothing.
    void restoreThenReboot()
    {
        RecordingCommandRunner runner;
        StartedSystem started;
        emit kx40()->RestoreAllSetupsChanged(2);
        kx40()->setRestoreAllSetups(1);
        QTRY_COMPARE_WITH_TIMEOUT(kx40()->getRestoreAllSetups(), 0, 15000);
        QCOMPARE(rebootCount(runner), 0);
        QTRY_COMPARE_WITH_TIMEOUT(rebootCount(runner), 1, 15000);
        QTest::qWait(200);
        QCOMPARE(rebootCount(runner), 1);
    }

    // With port 1 mirroring on, what the ship sends reaches serial port 1
    // unchanged, even a sentence the unit refuses; the second port's
    // mirroring setting moves nothing in this program.
    void mirroringCopiesReceivedSentencesToPortOne()
    {
        PtyPair port1;
        QVERIFY(port1.linkAs(QStringLiteral("/dev/ttyS3")));
        StartedSystem started;
        QSignalSpy taken(started.system->udpController()->nmeaOverUdpController()->nmeaInputBuffer(),
                         &NmeaInputBuffer::parse);
        ShipSender ship;

        const QByteArray secondPortOnly = HardwareTest::sentence("IIHDT,10.0,T");
        testScreen()->setNmea2MirrorToOutput(1);
        ship.send(secondPortOnly);
        QTRY_VERIFY_WITH_TIMEOUT(wasTaken(taken, secondPortOnly), 10000);

        testScreen()->setNmea1MirrorToOutput(1);
        const QByteArray valid = HardwareTest::sentence("IIHDT,20.0,T");
        QByteArray badChecksum = HardwareTest::sentence("IIHDT,30.0,T");
        badChecksum[badChecksum.size() - 3] = badChecksum.at(badChecksum.size() - 3) == '0' ? '1' : '0';
        ship.send(valid);
        ship.send(badChecksum);
        QByteArray line = readUntil(port1, badChecksum);
        QVERIFY2(line.contains(valid), line.constData());
        QVERIFY2(line.contains(badChecksum), line.constData());
        QVERIFY2(!line.contains(secondPortOnly), line.constData());

        testScreen()->setNmea1MirrorToOutput(0);
        const QByteArray whileOff = HardwareTest::sentence("IIHDT,40.0,T");
        ship.send(whileOff);
        QTRY_VERIFY_WITH_TIMEOUT(wasTaken(taken, whileOff), 10000);
        testScreen()->setNmea1MirrorToOutput(1);
        const QByteArray again = HardwareTest::sentence("IIHDT,50.0,T");
        ship.send(again);
        line = readUntil(port1, again);
        QVERIFY2(line.contains(again), line.constData());
        QVERIFY2(!line.contains(whileOff), line.constData());
    }

    // Standby requested twice leaves one standby connection per path and no
    // normal one; normal mode swaps them back.
    void standbySwapsTheSignalPaths()
    {
        StartedSystem started;
        NmeaController* nmea = started.system->nmeaController();
        SignalEmitter* hub = NmeaHandler::emitter();
        NmeaInputBuffer* input = started.system->udpController()->nmeaOverUdpController()->nmeaInputBuffer();
        NmeaPortsCommunicationController* ports = started.system->portsController();

        kx40()->setSystemInNormalOrStandbyMode(1);
        emit kx40()->SystemInNormalOrStandbyModeChanged(1);
        // disconnect() tells whether the connection was there; a second one
        // finds none when there was exactly one.
        auto exactlyOnce = [](auto sender, auto signal, auto receiver, auto slot) {
            return QObject::disconnect(sender, signal, receiver, slot)
                   && !QObject::disconnect(sender, signal, receiver, slot);
        };
        QVERIFY(!QObject::disconnect(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, nmea,
                                     &NmeaController::sendStandardNmeaMessageOfTypeOverPort));
        QVERIFY(!QObject::disconnect(input, &NmeaInputBuffer::parse, nmea, &NmeaController::handleReceivedNmeaList));
        QVERIFY(!QObject::disconnect(hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI,
                                     nmea, &NmeaController::sendAlertMessageOverUdp));
        QVERIFY(exactlyOnce(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, nmea,
                            &NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby));
        QVERIFY(exactlyOnce(input, &NmeaInputBuffer::parse, nmea, &NmeaController::handleReceivedNmeaListInStandby));
        QVERIFY(exactlyOnce(ports, &NmeaPortsCommunicationController::receivedNmeaListFromSerial, nmea,
                            &NmeaController::handleReceivedNmeaListInStandby));
        QVERIFY(exactlyOnce(hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI, nmea,
                            &NmeaController::sendAlertMessageOverUdpInStandby));

        kx40()->setSystemInNormalOrStandbyMode(0);
        QVERIFY(exactlyOnce(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, nmea,
                            &NmeaController::sendStandardNmeaMessageOfTypeOverPort));
        QVERIFY(exactlyOnce(input, &NmeaInputBuffer::parse, nmea, &NmeaController::handleReceivedNmeaList));
        QVERIFY(exactlyOnce(hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI, nmea,
                            &NmeaController::sendPreparedAlertMessageOverPort));
    }

    // The serial port test started from the display ends with every
    // status set and the request back at "Start".
    void serialPortTestCompletes()
    {
        StartedSystem started;
        ESOtherSettings* other = setup()->getOtherSettings();
        other->setNMEALoopTest(1);
        QTRY_COMPARE_WITH_TIMEOUT(other->getNMEALoopTest(), 0, 30000);
        QVERIFY(other->getNmeaPort1Status() != 0);
        QVERIFY(other->getNmeaPort2Status() != 0);
        QVERIFY(other->getTransceiverPortStatus() != 0);
        QVERIFY(!started.system->portsController()->getLoopTest()->isTestRunning());
    }

    // The communication logs live on the storage of the system that set
    // them up: a system that ends takes them along, and the next one's
    // minute write runs on its own storage.
    void communicationLogsEndWithTheirSystem()
    {
        {
            StartedSystem first;
            QVERIFY(CommunicationsLogging::instance());
        }
        QVERIFY(!CommunicationsLogging::instance());
        StartedSystem second;
        CommunicationsLogging* logging = CommunicationsLogging::instance();
        QVERIFY(logging);
        captureLog([logging] { logging->writeLogsToFiles(); });
        QCOMPARE(logging->writeCounter(), 1);
    }

    // The end of the program under its real watchdog, while the disk holds
    // its last setup save: a slow end, longer than the running limit, is let
    // finish and the save reaches the disk; a hung one is ended at the end's
    // own limit, with the watchdog's report. (The limits are shortened: a
    // running limit of 2 s, an end's limit of 10 s, a slow disk of 5 s.)
    void endUnderTheWatchdog_data()
    {
        QTest::addColumn<bool>("hung");
        QTest::newRow("slow disk") << false;
        QTest::newRow("hung disk") << true;
    }
    void endUnderTheWatchdog()
    {
        QFETCH(bool, hung);
        const int runningLimitMs = 2000;
        const int endLimitMs = 10000;
        const int slowDiskMs = 5000;
        BackgroundSetupWrites setupWrites;
        auto started = std::make_unique<StartedSystem>();
        started->system->setEndLimitMs(endLimitMs);
        const QString report = RootPath::resolve(QStringLiteral("/opt/Watchdog_Info/Info.txt"));
        QFile::remove(report);

        HeldThreadPool disk;
        kx40()->setKX40SerialNumberWithoutNotify(4711);
        kx40()->writeToFile();
        QElapsedTimer clock;
        std::atomic<int> exitCode{-1};
        std::atomic<qint64> endedAtMs{-1};
        QSemaphore ended;
        Watchdog::setExitHook([&](int code) {
            if (exitCode.exchange(code) < 0) {
                endedAtMs = clock.elapsed();
                ended.release();
            }
        });
        const auto restoreExit = qScopeGuard([] { Watchdog::setExitHook({}); });
        // The disk comes free after its time, or once the watchdog has ended
        // the program (the program would be gone then); a hung disk at the
        // latest well after the end's limit.
        std::thread diskTime([&] {
            ended.tryAcquire(1, hung ? endLimitMs + 8000 : slowDiskMs);
            disk.release();
        });
        const auto joinDisk = qScopeGuard([&diskTime] { diskTime.join(); });
        // The running entry, with a short limit: what the end would be under
        // if it kept it.
        WatchdogSingletonWrapper::instance().registerThread(QThread::currentThread(), 1000, runningLimitMs,
                                                            QStringLiteral("Main thread"));
        clock.start();
        captureLog([&started] { started->system.reset(); });
        const qint64 endMs = clock.elapsed();

        if (hung) {
            QCOMPARE(exitCode.load(), 1);
            QVERIFY2(endedAtMs >= endLimitMs, qPrintable(QString::number(endedAtMs)));
            QFile file(report);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("Thread name: Main thread (ending)"));
        } else {
            QVERIFY2(exitCode == -1, qPrintable(QStringLiteral("ended after %1 ms").arg(endedAtMs)));
            QVERIFY2(endMs >= slowDiskMs, qPrintable(QString::number(endMs)));
            QFile file(kx40()->directory() + kx40()->fileName());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("KX40SerialNumber=4711,"));
        }
    }

private:
    OtherWatchdogAside m_watchdog;
};

ES_TEST_JUNCTIONBOX(JunctionBoxCentralTest)
#include "junctionboxcentraltest.moc"
