#include "junctionboxsettings.h"
#include "privatenetwork.h"
#include "recordingcommandrunner.h"
#include "ptypair.h"
#include "startedsystem.h"
#include "testregistry.h"

#include "hardware/looptest.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/handlers/handlervevisfichange.h"
#include "nmea/signalemitter.h"
#include "settings/eskx40setup.h"
#include "settings/esothersettings.h"
#include "settings/estestscreensetup.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/communicationforwardingcontroller.h"
#include "system/nmeacontroller.h"
#include "system/nmeaportscommunicationcontroller.h"
#include "system/tkasystem.h"
#include "system/udp61162450controller.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

namespace {

ESKX40Setup* kx40()
{
    return setup()->getKX40Setup();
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
        const QString network = EsTest::enterPrivateNetwork();
        if (!network.isEmpty())
            QSKIP(qPrintable(network));
    }
    void init()
    {
        resetToDefaults();
        m_watchdog.stepAside();
    }
    void cleanup()
    {
        m_watchdog.comeBack();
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

    // A restore request is reset after 5 s and the unit reboots 3 s later,
    // once; a request value other than 1 does nothing.
    void restoreThenReboot()
    {
        RecordingCommandRunner runner;
        StartedSystem started;
        emit kx40()->RestoreAllSetupsChanged(2);
        kx40()->setRestoreAllSetups(1);
        QTRY_COMPARE_WITH_TIMEOUT(kx40()->getRestoreAllSetups(), 0, 7000);
        QCOMPARE(rebootCount(runner), 0);
        QTRY_COMPARE_WITH_TIMEOUT(rebootCount(runner), 1, 15000);
        QTest::qWait(200);
        QCOMPARE(rebootCount(runner), 1);
    }

private:
    OtherWatchdogAside m_watchdog;
};

ES_TEST_JUNCTIONBOX(JunctionBoxCentralTest)
#include "junctionboxcentraltest.moc"
