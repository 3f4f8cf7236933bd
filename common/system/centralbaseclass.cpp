/*
 * Builds and tears down the shared core of the program, taking the junction-box or display branch
 * by SystemInformation::isSoftwareJB: hardware, communication logging, forwarding, UDP and socket
 * transport, NMEA controllers and, on the display, an alert sounder on its own thread. start runs
 * the construction, then the setup tree's emission of all signals, then the after-emission steps,
 * and only then registers the main thread with the watchdog made in the constructor. Connections
 * route sentences between the send hub, NmeaController, the UDP transport and serial ports, and
 * switchNmeaConnections swaps them between normal and standby slots. The destructor's order keeps
 * the watchdog alive until the last setup writes finish.
 */
#include "centralbaseclass.h"

#include "alerts/simpleconditionevaluator.h"
#include "hardware/echosounderserialreader.h"
#include "hardware/esstoragedevicecontroller.h"
#include "hardware/ethernetinterfaces.h"
#include "hardware/ethinterfacedata.h"
#include "hardware/gpiocontainer.h"
#include "hardware/hardware.h"
#include "hardware/looptest.h"
#include "hardware/serialreader.h"
#include "logging/communicationslogging.h"
#include "net/binarytransmissioncontroller.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/socketinterface.h"
#include "nmea/handlers/handlersrp.h"
#include "nmea/handlers/handlervevisfichange.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeaperiodicalsender.h"
#include "nmea/signalemitter.h"
#include "settings/applicationdatetime.h"
#include "settings/backgroundsetupwrites.h"
#include "settings/beepgenerator.h"
#include "settings/commsloggingsetup.h"
#include "settings/crossthreadcall.h"
#include "system/communicationforwardingcontroller.h"
#include "settings/cu_r210_setup.h"
#include "settings/es_alerts.h"
#include "settings/setuptree.h"
#include "settings/serializablealertinfo.h"
#include "settings/esalertsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/escommunicationssetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esothersettings.h"
#include "settings/esportsetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/serializationcontroller.h"
#include "settings/signalextender.h"
#include "settings/softwareversionparser.h"
#include "settings/tmpportssetupadapter.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/commandrunner.h"
#include "system/endofprogram.h"
#include "system/nmeacontroller.h"
#include "system/nmeaparserclass.h"
#include "system/nmeaportscommunicationcontroller.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace
{
// Single-shot delay before the UDP controller moves to a new NMEA group; on the junction box each
// GroupChanged restarts it, so three changes within 10 s lead to one move, to the last group.
const int kGroupChangeDelayMs = 10000;
// Gap between warning beeps: generateAlertBeep rearms this single-shot timer for each queued beep,
// and its timeout plays the next one.
const int kAlertBeepIntervalMs = 13500;
const int kRestoreResetDelayMs = 5000;
const int kRebootDelayMs = 3000;
const int kWatchdogKickMs = 1000;
const int kWatchdogLimitMs = 15000;
// Alarm segments are played repeated; the warning segments play once for each queued warning beep.
const QList<int> kAlarmPattern = {400, 400, 400, 400, 400, 8000};
const QList<int> kWarningPattern = {500, 500, 500};

using SetupTree::setupRoot;

ESKX40Setup* kx40Setup()
{
    return setupRoot()->getKX40Setup();
}

CU_R210_Setup* displaySetup()
{
    return ESDataClass::instance()->getESLocalSetup()->getDisplaySetup();
}

SignalEmitter* sendHub()
{
    return NmeaHandler::emitter();
}

// Null when the container has no handler for that talker and type; every caller here checks before
// use.
NmeaHandler* handler(const QString& talker, const QString& type)
{
    return NmeaHandlerContainer::instance()->getHandler(talker, type);
}

QString proprietaryTalker()
{
    return QString::fromLatin1(NmeaMessage::ProprietaryTalker);
}

// Status values of the test results: 1 "Ok", 2 "Error".
int testStatus(bool ok)
{
    return ok ? 1 : 2;
}
} // namespace

// The end-of-program limit is read once here, at construction, and used by the destructor.
CentralBaseClass::CentralBaseClass(QObject* parent)
    : QObject(parent)
    , m_endLimitMs(EndOfProgram::limitMs())
{
    // A junction-box program left over from an earlier run must not answer
    // in place of the one the display is about to start.
    if (!isJunctionBox())
        m_junctionBoxLauncher.stopLeftover();
    // Created and installed in the wrapper here, before anything built in start can register a
    // thread with it.
    initWatchdog();
}

CentralBaseClass::~CentralBaseClass()
{
    // The program ends: its last writes (logs, setup files) take the disk's
    // time, more than the running limit on a slow one, and must not be cut;
    // a hung end must not run on either.
    if (m_watchdog)
        EndOfProgram::watch(m_endLimitMs);
    // The junction box this display started ends with it.
    m_junctionBoxLauncher.stop();
    // The generator lives in the beep thread: while that thread runs it is deleted there through a
    // blocking call, because a deferred deletion queued behind quit would never run. The member is
    // cleared first so the sound slots, which check it, find no generator.
    if (m_beepThread) {
        BeepGenerator* generator = m_beepGenerator;
        m_beepGenerator = nullptr;
        if (generator && m_beepThread->isRunning())
            CrossThreadCall::post(generator, [generator] { delete generator; }, Qt::BlockingQueuedConnection);
        else
            delete generator;
        m_beepThread->quit();
        m_beepThread->wait(1000);
    }
    // The socket reader uses the controller's sockets: it goes first.
    delete m_socketInterface;
    m_socketInterface = nullptr;
    delete m_udpController;
    m_udpController = nullptr;
    delete m_mainWindow;
    m_mainWindow = nullptr;
    // The logs write on the hardware's storage: they end, flushed, before it.
    if (m_ownsCommunicationsLogging)
        CommunicationsLogging::destroy();
    // Cleared so nothing later treats the logging as still owned here.
    m_ownsCommunicationsLogging = false;
    // Objects whose threads are watched leave the watchdog as they go, so
    // they go before it.
    const QObjectList owned = children();
    for (QObject* child : owned) {
        // The watchdog thread stays for deleteWatchdog, which still posts the watchdog's deletion
        // to it.
        if (child != m_watchdogThread)
            delete child;
    }
    // These objects were children deleted by the loop above; the pointers are cleared so nothing
    // later in the destructor reaches them.
    m_hardware = nullptr;
    m_nmeaController = nullptr;
    m_groupChangeTimer = nullptr;
    m_alertBeepTimer = nullptr;
    m_comsForwardingController = nullptr;
    m_nmeaPortsCommunicationController = nullptr;
    m_periodicalSender = nullptr;
    m_displayCommunicationEvaluator = nullptr;
    m_beepThread = nullptr;
    // The handlers' static adapter is cleared only while it is still this one, so an adapter
    // installed elsewhere is left in place.
    if (NmeaHandler::getPortsSetupAdapter() == m_tmpPortsSetupAdapter)
        NmeaHandler::setPortsSetupAdapter(nullptr);
    delete m_tmpPortsSetupAdapter;
    m_tmpPortsSetupAdapter = nullptr;
    // The last setup saves, still under the watchdog.
    BackgroundSetupWrites::finishAll();
    // Last step: the wrapper forgets the watchdog, which is then deleted in its own thread before
    // that thread stops.
    deleteWatchdog();
}

bool CentralBaseClass::isJunctionBox() const
{
    return SystemInformation::instance().isSoftwareJB();
}

QString CentralBaseClass::nmeaGroupAddress(int group)
{
    return QStringLiteral("239.192.0.") + QString::number(group + 1);
}

quint16 CentralBaseClass::nmeaGroupPort(int group)
{
    return static_cast<quint16>(60001 + group);
}

void CentralBaseClass::initWatchdog()
{
    // The thread is a child of this object, which is why the destructor's children loop must skip
    // it.
    m_watchdogThread = new QThread(this);
    m_watchdog = new Watchdog();
    // The version in the stuck-thread report comes from the KX40 setup on the junction box and
    // from the display setup otherwise, read once here.
    m_watchdog->setSoftwareVersion(isJunctionBox() ? kx40Setup()->getSoftwareVersion()
                                                   : displaySetup()->getSoftwareVersion());
    // Moved before its thread starts; its check timer, a child created in its constructor, moves
    // with it and fires in that thread.
    m_watchdog->moveToThread(m_watchdogThread);
    m_watchdogThread->start(QThread::InheritPriority);
    // If another watchdog is still installed, setWatchdog ends the program instead.
    WatchdogSingletonWrapper::instance().setWatchdog(m_watchdog);
}

void CentralBaseClass::deleteWatchdog()
{
    // Does nothing when the watchdog was never made or is already deleted.
    if (!m_watchdog)
        return;
    // The wrapper must not hand out a watchdog that is gone.
    WatchdogSingletonWrapper::instance().clearWatchdog(m_watchdog);
    // Deleted on its own thread before the thread ends: a deletion queued
    // behind the quit would never run.
    Watchdog* watchdog = m_watchdog;
    m_watchdog = nullptr;
    // The watchdog lives in its own thread, not this one, so waiting on the blocking call cannot
    // deadlock; a thread that no longer runs lets it be deleted here directly.
    if (m_watchdogThread->isRunning())
        CrossThreadCall::post(watchdog, [watchdog] { delete watchdog; }, Qt::BlockingQueuedConnection);
    else
        delete watchdog;
    m_watchdogThread->quit();
    m_watchdogThread->wait(1000);
}

void CentralBaseClass::start(QString name, bool, bool flag2)
{
    m_interfaceName = name;
    // The second argument is ignored. Order matters: both before-emission steps make their
    // connections before the setups emit all their signals, and the after-emission connections
    // come later so the start-up emission does not reach them.
    startPrivate_BeforeEmittingSetups(name, flag2);
    startSystemSpecific_BeforeEmittingSetups();
    setupRoot()->emitAllSignals();
    startPrivate_AfterEmittingSetups();
    startSystemSpecific_AfterEmittingSetups();
    // The main thread is watched only once everything is started, with a kick every 1 s and a 15 s
    // silence limit.
    QThread* main_thread = QThread::currentThread();
    main_thread->setObjectName(QStringLiteral("Main thread"));
    WatchdogSingletonWrapper::instance().registerThread(main_thread, kWatchdogKickMs, kWatchdogLimitMs,
                                                        QStringLiteral("Main thread"));
}

void CentralBaseClass::startPrivate_BeforeEmittingSetups(QString name, bool)
{
    constructCentralBaseClass(name);
    ListOfSfisOnNetwork::instance()->init();
    SerializationController::instance()->startSerialization();
    setInitialCommunicationParameters();
    // Display branch: shows the window, enables the socket, launches the junction-box program
    // unless DEBUG_SEPARATELY is in the environment, and announces itself with the DEVSTART
    // sentence.
    if (!isJunctionBox()) {
        if (m_mainWindow)
            m_mainWindow->show();
        m_socketInterface->setEnableCommunication(true);
        if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("DEBUG_SEPARATELY")))
            qDebug() << "Start JB app!";
        else
            m_junctionBoxLauncher.start();
        QCoreApplication::processEvents();
        connect(displaySetup(), &CU_R210_Setup::LocalSFIChanged, this, &CentralBaseClass::displayLocalSfiChanged);
        if (NmeaHandler* start_sentence = handler(proprietaryTalker(), QStringLiteral("DEVSTART")))
            start_sentence->sendMessage();
        return;
    }
    // Junction-box branch from here on.
    m_socketInterface->setEnableCommunication(true);
    ESDiagnosticsSetup* diagnostics = setupRoot()->getDiagnosticsSetup();
    {
        // The test alarm is reset to 0 silently and TestAlarmChanged(0) emitted by hand, so
        // listeners get 0 whatever value was stored before.
        const QSignalBlocker quiet(diagnostics);
        diagnostics->setTestAlarm(0);
    }
    emit diagnostics->TestAlarmChanged(0);
    setupRoot()->serializePropertiesForCommunication(QStringList());
    ESDataClass::instance()->getESAlerts()->serializePropertiesForCommunication(QStringList());
    if (m_mainWindow)
        m_mainWindow->setWindowState(Qt::WindowMinimized);
    setNmeaMirroringConnections();
    if (NmeaHandler* start_sentence = handler(proprietaryTalker(), QStringLiteral("DEVSTART")))
        start_sentence->sendMessage();
    // The SRP handler is looked up under the system's own mnemonic as talker; qobject_cast gives
    // null when it is missing or of another type, and then nothing starts sending.
    if (auto* srp = qobject_cast<HandlerSrp*>(handler(SystemInformation::instance().systemMnemonic(),
                                                      QStringLiteral("SRP"))))
        srp->startSending();
}

void CentralBaseClass::startPrivate_AfterEmittingSetups()
{
    SignalExtender::getInstance()->updateConnections();
    // The display writes its setup back and stops here; only the junction box follows its local
    // SFI and starts the websocket services.
    if (!isJunctionBox()) {
        displaySetup()->writeToFile();
        return;
    }
    // Made after the start-up emission, so the stored SFI is no change.
    connect(kx40Setup(), &ESKX40Setup::LocalSFIChanged, this, &CentralBaseClass::jbLocalSfiChanged);
    kx40Setup()->writeToFile();
    initWebsocketServices();
}

void CentralBaseClass::constructCentralBaseClass(QString intrfaceName)
{
    qDebug() << "Initialize signal extender: " << SignalExtender::getInstance()->getUpdatedConnectionCount();
    // Touched so the data and handler singletons exist before anything below uses them.
    ESDataClass::instance();
    NmeaHandlerContainer::instance();

    m_groupChangeTimer = new QTimer(this);
    m_groupChangeTimer->setInterval(kGroupChangeDelayMs);
    m_groupChangeTimer->setSingleShot(true);
    connect(m_groupChangeTimer, &QTimer::timeout, this, &CentralBaseClass::changeNmeaGroup);

    m_hardware = new Hardware(this);
    m_hardware->initHardware(intrfaceName);
    // The storage controller may be absent; the serial number goes to it only when it exists.
    if (m_hardware->storageDeviceController())
        m_hardware->storageDeviceController()->setProductSerialNumber(
            static_cast<int>(kx40Setup()->getKX40SerialNumber()));
    // Logging is set up right after the hardware, since it writes on the hardware's storage
    // controller.
    setupCommunicationLogging();

    m_comsForwardingController = new CommunicationForwardingController(this);
    m_comsForwardingController->setCommunicationInformation(ESDataClass::instance()->getCommunicationInformation());
    m_comsForwardingController->setCommunicationSetup(setupRoot()->getCommunicationsSetup());
    m_nmeaPortsCommunicationController = new NmeaPortsCommunicationController(m_hardware->nmeaPorts(), this);
    m_nmeaPortsCommunicationController->setComsForwardingController(m_comsForwardingController);
    // The adapter has no parent and is deleted by hand in the destructor; NmeaHandler reaches it
    // through a static pointer.
    m_tmpPortsSetupAdapter = new TmpPortsSetupAdapter(setupRoot()->getCommunicationsSetup());
    NmeaHandler::setPortsSetupAdapter(m_tmpPortsSetupAdapter);

    if (isJunctionBox())
        constructJunctionBox();
    else
        constructDisplay();
}

void CentralBaseClass::constructJunctionBox()
{
    ESSetup* setup = setupRoot();
    ESKX40Setup* kx40 = kx40Setup();
    connect(setup->getOtherSettings(), &ESOtherSettings::NMEALoopTestChanged, this,
            &CentralBaseClass::loopTestChanged);
    if (LoopTest* loop_test = m_nmeaPortsCommunicationController->getLoopTest())
        connect(loop_test, SIGNAL(finishedTesting()), this, SLOT(partOfSerialPortsTestingFinished()));

    // The controllers come first: the periodical sender, the IP wiring and finishConstruction
    // below all use m_udpController and m_nmeaController.
    createNetworkControllers();

    m_periodicalSender = new NmeaPeriodicalSender(this);
    m_periodicalSender->setAlertSetup(setup->getAlertSetup());
    m_periodicalSender->setPortsSetupAdapter(m_tmpPortsSetupAdapter);
    m_mainWindow = createMainWindow();

    // The third port is the transceiver line: its baud rate is not the user's.
    ESCommunicationsSetup* comms = setup->getCommunicationsSetup();
    Hardware* hardware = m_hardware;
    // The lambdas capture the hardware pointer rather than this; a port missing when the baud rate
    // changes is skipped.
    connect(comms->getNmeaPort1Setup(), &ESPortSetup::BaudChanged, this, [hardware](int index) {
        if (SerialReader* port = hardware->hNmeaPort_1())
            port->setBaudRateFromIndex(index);
    });
    connect(comms->getNmeaPort2Setup(), &ESPortSetup::BaudChanged, this, [hardware](int index) {
        if (SerialReader* port = hardware->hNmeaPort_2())
            port->setBaudRateFromIndex(index);
    });

    // The setup first takes the interface's current IP and MAC, then later setup changes flow back
    // to the interface, and an IP change on the interface resets the multicast interfaces.
    if (EthInterfaceData* external = m_hardware->ethernetInterfaces()->getExternalCommEthInterface()) {
        kx40->setIP(external->IP());
        kx40->setMacAddress(external->MAC());
        connect(kx40, &ESKX40Setup::IPChanged, external, &EthInterfaceData::setIP);
        connect(kx40, &ESKX40Setup::MacAddressChanged, external, &EthInterfaceData::setMAC);
        connect(external, &EthInterfaceData::changedIP, m_udpController, &Udp61162450Controller::setMulticastInterfaces);
    }
    // Each group change restarts the single-shot timer, so changeNmeaGroup runs once, 10 s after
    // the last change.
    connect(kx40, SIGNAL(GroupChanged(int)), m_groupChangeTimer, SLOT(start()));
    ListOfSfisOnNetwork::instance()->followLostCommunication(m_udpController->nmeaOverUdpController()->nmeaOutputBuffer());
    m_displayCommunicationEvaluator = new SimpleConditionEvaluator(
        QStringLiteral("AlertSystemFailure"), QStringLiteral("DisplayCommunication"), this);

    finishConstruction();
}

void CentralBaseClass::createNetworkControllers()
{
    // The UDP controller and socket interface have no parent; the destructor deletes them by hand,
    // socket interface first.
    m_udpController = new Udp61162450Controller(m_hardware->ethernetInterfaces());
    m_socketInterface = new socketInterface(m_udpController);
    m_socketInterface->setComsForwardingController(m_comsForwardingController);
    m_nmeaController = new NmeaController(this);
    m_nmeaController->setComsForwardingController(m_comsForwardingController);
}

// The operating mode and restore commands, the send hub, the transport
// paths and the alerts: the last steps of both programs' construction.
void CentralBaseClass::finishConstruction()
{
    ESKX40Setup* kx40 = kx40Setup();
    connect(kx40, &ESKX40Setup::SystemInNormalOrStandbyModeChanged, this, &CentralBaseClass::systemOperationModeChanged);
    connect(kx40, &ESKX40Setup::RestoreAllSetupsChanged, this, &CentralBaseClass::restoreAllSetups);
    connect(kx40, &ESKX40Setup::RestoreAllSetupsExceptIOChanged, this, &CentralBaseClass::restoreAllSetupsExceptIO);
    connectSendHub();
    connectTransportPaths();
    setupSystemAlerts(getSystemAlertsType());
}

void CentralBaseClass::constructDisplay()
{
    // The main screen, its information trees and the controls bound to them
    // are created by the display product; everything else is built here.
    createNetworkControllers();
    // Queued, so the clock is set from the event loop rather than inside the runtime's own
    // emission.
    connect(ESDataClass::instance()->getESRuntime(), &ESRuntime::UtcDateTimeChanged, this,
            &CentralBaseClass::setCurrentUtcDateTime, Qt::QueuedConnection);
    connect(setupRoot()->getOtherSettings(), &ESOtherSettings::TimeReceivedChanged, this,
            &CentralBaseClass::setUtcTimeReceived);
    m_mainWindow = createMainWindow();
    bindMainScreen();
    connect(kx40Setup(), &ESKX40Setup::SoftwareVersionChanged, this, &CentralBaseClass::checkVersionCompatibility);

    CU_R210_Setup* display = displaySetup();
    {
        // As with the test alarm, the sounder test is reset silently and SounderTestChanged(0)
        // emitted by hand, before sounderTestChanged is connected, so this reset does not touch
        // the buzzer.
        const QSignalBlocker quiet(display);
        display->setSounderTest(0);
    }
    emit display->SounderTestChanged(0);
    connect(display, &CU_R210_Setup::SounderTestChanged, this, &CentralBaseClass::sounderTestChanged);
    SerializationController::instance()->createConnectionToPairMsg();

    // The warning beep cycle starts empty; the single-shot timer is armed once for each warning
    // beep played.
    m_warningBeepRunning = false;
    m_pendingWarningBeeps = 0;
    m_alertBeepTimer = new QTimer(this);
    m_alertBeepTimer->setInterval(kAlertBeepIntervalMs);
    m_alertBeepTimer->setSingleShot(true);
    connect(m_alertBeepTimer, &QTimer::timeout, this, &CentralBaseClass::generateAlertBeep);

    finishConstruction();
}

void CentralBaseClass::connectSendHub()
{
    SignalEmitter* hub = sendHub();
    // UniqueConnection keeps a repeated call from doubling these connections;
    // switchNmeaConnections later swaps the same pairs for their standby slots.
    connect(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, m_nmeaController,
            &NmeaController::sendStandardNmeaMessageOfTypeOverPort, Qt::UniqueConnection);
    connect(hub, SIGNAL(signalTypeAndCompleteNmeaMessageAndPort(QString, QString, Port, bool)), m_nmeaController,
            SLOT(sendPreparedStandardNmeaMessageOverPort(QString, QString, Port, bool)), Qt::UniqueConnection);
    connect(hub, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI, m_nmeaController,
            &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI, Qt::UniqueConnection);
    connect(hub, &SignalEmitter::signalForwardEpvCommand, this, &CentralBaseClass::epvCommandReceived);
}

void CentralBaseClass::connectTransportPaths()
{
    NmeaOverUdpController* transport = m_udpController->nmeaOverUdpController();
    BinaryTransmissionController* binary = m_udpController->binaryTransmissionController();
    // Outgoing: UDP transport datagrams, alert and administration datagrams, binary datagrams and
    // resends from the output buffer all leave through the socket interface.
    connect(transport, &NmeaOverUdpController::sendDatagrams, m_socketInterface, &socketInterface::sendNmeaDatagrams);
    connect(transport, &NmeaOverUdpController::sendNetworkAdministrationDatagrams, m_socketInterface,
            &socketInterface::sendNetworkAdministrationDatagrams);
    connect(transport, &NmeaOverUdpController::sendAlertDatagrams, m_socketInterface,
            &socketInterface::slotSendAlertDatagrams);
    connect(binary, &BinaryTransmissionController::sendDatagrams, m_socketInterface,
            &socketInterface::sendBinaryDatagrams);
    connect(transport->nmeaOutputBuffer(), &NmeaOutputBuffer::resendDatagram, m_socketInterface,
            &socketInterface::sendNmeaDatagrams);
    connect(transport->nmeaInputBuffer(), &NmeaInputBuffer::parse, m_nmeaController,
            &NmeaController::handleReceivedNmeaList, Qt::UniqueConnection);
    connect(m_nmeaController->getInternalNmeaController(), &NmeaParserClass::dataReceived,
            SerializationController::instance(), &SerializationController::deserializeData);
    connect(ESDataClass::instance(), &AbstractDataClass::parseData, m_nmeaController,
            &NmeaController::sendProprietaryNmeaList, Qt::UniqueConnection);
    connect(m_nmeaController, &NmeaController::nmeaGroupReadyToBeSentOverUdp, transport,
            &NmeaOverUdpController::packSerializedString);
    // Queued, so received datagrams are processed from the receivers' event loop, not inside the
    // socket interface's emission.
    connect(m_socketInterface, &socketInterface::recievedMessage, transport,
            &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
    connect(m_socketInterface, &socketInterface::recievedBinaryMessage, binary,
            &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
    const SystemInformation& identity = SystemInformation::instance();
    // Serial NMEA joins the same controller only on Linux junction boxes or units with a networked
    // display; switchNmeaConnections repeats this test for its standby swap.
    if (identity.isLinux() && (identity.isSoftwareJB() || identity.hasNetworkedDisplay())) {
        connect(m_nmeaPortsCommunicationController, &NmeaPortsCommunicationController::receivedNmeaListFromSerial,
                m_nmeaController, &NmeaController::handleReceivedNmeaList, Qt::UniqueConnection);
        connect(m_nmeaController, &NmeaController::nmeaGroupReadyToBeSentOverSerialPort,
                m_nmeaPortsCommunicationController, &NmeaPortsCommunicationController::sendNmeaGroupOverSerialPort);
    }
}

void CentralBaseClass::setupCommunicationLogging()
{
    // Ownership is taken only when no logging instance existed before init, so the destructor
    // destroys only logging this object created.
    m_ownsCommunicationsLogging = !CommunicationsLogging::instance();
    CommunicationsLogging::init(setupRoot()->getCommunicationsLoggingSetup(), m_hardware->storageDeviceController(),
                                true);
}

void CentralBaseClass::setupSystemAlerts(SystemAlertsType type)
{
    // No sounds when the type asks for none, and never on the junction box.
    if (type == NoAlertSounds || isJunctionBox())
        return;
    setupAlertSounds();
}

void CentralBaseClass::setupAlertSounds()
{
    // The generator gets its own thread, started here; the destructor deletes it there before
    // quitting the thread.
    m_beepThread = new QThread(this);
    m_beepGenerator = new BeepGenerator();
    m_beepGenerator->moveToThread(m_beepThread);
    m_beepThread->start();
    GpioContainer* gpio = m_hardware->gpioContainer();
    // Direct connection: the buzzer GPIO is switched in the beep thread as the state changes, not
    // queued to the GPIO object's thread.
    connect(
        m_beepGenerator, &BeepGenerator::beepStateChanged, gpio,
        [gpio](bool on) {
            if (on)
                gpio->startAlarmBuzzer();
            else
                gpio->stopAlarmBuzzer();
        },
        Qt::DirectConnection);
    // The buzzer state is worked out again when the sounder setting changes and when alerts arrive
    // from communication.
    connect(displaySetup(), &CU_R210_Setup::AlarmSounderChanged, this, &CentralBaseClass::setAlarmBuzzerRequiredState);
    connect(ESDataClass::instance()->getESAlerts(), &ES_Alerts::dataReceivedFromCommunication, this,
            &CentralBaseClass::setAlarmBuzzerRequiredState);
    connect(SerializationController::instance(), &SerializationController::commsToKX40StateChanged, this,
            &CentralBaseClass::commsToKX40StateChanged);
    createSystemSpecificAlertConnections();
}

bool CentralBaseClass::getAlertsInfoForBuzzer(bool&, bool&, int&)
{
    // Returns false with the outputs untouched, which makes setAlarmBuzzerRequiredState stop all
    // sound.
    return false;
}

void CentralBaseClass::setInitialCommunicationParameters()
{
    const SystemInformation& identity = SystemInformation::instance();
    int group = kx40Setup()->getGroup();
    // A CU with a networked display takes the display's group instead of the KX40 group.
    if (identity.isSoftwareCU() && identity.hasNetworkedDisplay())
        group = displaySetup()->getGroup();
    const QString address = nmeaGroupAddress(group);
    const quint16 port = nmeaGroupPort(group);
    m_udpController->setSocketInterfaces(address, port);

    const int alert_group = setupRoot()->getAlertSetup()->getAlertGroup();
    QString alert_address = address;
    quint16 alert_port = port;
    if (alert_group != 0) {
        alert_address = QStringLiteral("239.192.0.") + QString::number(alert_group + 16);
        alert_port = static_cast<quint16>(60016 + alert_group);
    } else {
        qDebug() << "setInitialCommunicationParameters   Add: " << alert_address << "  Port " << alert_port;
    }
    m_udpController->setAlertSocketInterfaces(alert_address, alert_port);
    // The socket interface is initialised only after both address pairs are set.
    m_socketInterface->init();
}

void CentralBaseClass::setNmeaMirroringConnections()
{
    CommunicationForwardingController* forwarding = m_comsForwardingController;
    // Any nonzero mirror value turns reflection on for port 0 to port 0; 0 turns it off. Connected
    // on the junction box only.
    connect(setupRoot()->getTestScreenSetup(), &ESTestScreenSetup::Nmea1MirrorToOutputChanged, forwarding,
            [forwarding](int value) { forwarding->setReflectPort(0, 0, value != 0); });
}

void CentralBaseClass::systemOperationModeChanged(int mode)
{
    // Mode 1 is standby; every other value selects the normal connections.
    switchNmeaConnections(mode == 1);
}

void CentralBaseClass::switchNmeaConnections(bool standby)
{
    SignalEmitter* hub = sendHub();
    NmeaController* nmea = m_nmeaController;
    NmeaInputBuffer* input = m_udpController->nmeaOverUdpController()->nmeaInputBuffer();
    ESDataClass* root = ESDataClass::instance();

    // Each row: make the connection of the mode, break its partner.
    auto swap = [standby](auto sender, auto signal, auto receiver, auto normal_slot, auto standby_slot) {
        if (standby) {
            connect(sender, signal, receiver, standby_slot, Qt::UniqueConnection);
            disconnect(sender, signal, receiver, normal_slot);
        } else {
            connect(sender, signal, receiver, normal_slot, Qt::UniqueConnection);
            disconnect(sender, signal, receiver, standby_slot);
        }
    };
    swap(hub, &SignalEmitter::signalNmeaMessageTypeAndPortAndId, nmea,
         &NmeaController::sendStandardNmeaMessageOfTypeOverPort,
         &NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby);
    // The prepared-sentence slots carry a defaulted fifth argument, so they
    // are reached through their four-argument form.
    const char* prepared_signal = SIGNAL(signalTypeAndCompleteNmeaMessageAndPort(QString, QString, Port, bool));
    const char* prepared_normal = SLOT(sendPreparedStandardNmeaMessageOverPort(QString, QString, Port, bool));
    const char* prepared_standby = SLOT(sendPreparedStandardNmeaMessageOverPortInStandby(QString, QString, Port, bool));
    connect(hub, prepared_signal, nmea, standby ? prepared_standby : prepared_normal, Qt::UniqueConnection);
    disconnect(hub, prepared_signal, nmea, standby ? prepared_normal : prepared_standby);
    swap(hub, &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI, nmea,
         &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI,
         &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby);
    swap(root, &AbstractDataClass::parseData, nmea, &NmeaController::sendProprietaryNmeaList,
         &NmeaController::sendProprietaryNmeaListInStandby);
    swap(input, &NmeaInputBuffer::parse, nmea, &NmeaController::handleReceivedNmeaList,
         &NmeaController::handleReceivedNmeaListInStandby);
    // The junction box also swaps its UDP alert sending; the alert-over-port pair below is swapped
    // on both programs.
    if (isJunctionBox())
        swap(hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI, nmea,
             &NmeaController::sendAlertMessageOverUdp, &NmeaController::sendAlertMessageOverUdpInStandby);
    swap(hub, &SignalEmitter::signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI, nmea,
         &NmeaController::sendPreparedAlertMessageOverPort, &NmeaController::sendPreparedAlertMessageOverPortInStandby);
    const SystemInformation& identity = SystemInformation::instance();
    if (identity.isLinux() && (identity.isSoftwareJB() || identity.hasNetworkedDisplay()))
        swap(m_nmeaPortsCommunicationController, &NmeaPortsCommunicationController::receivedNmeaListFromSerial, nmea,
             &NmeaController::handleReceivedNmeaList, &NmeaController::handleReceivedNmeaListInStandby);
}

void CentralBaseClass::setCurrentUtcDateTime(const QString& date_time)
{
    QDateTime time = QDateTime::fromString(date_time, Qt::ISODate);
    // The text is taken as UTC whatever zone it named; an unreadable text gives an invalid time,
    // and then nothing is set.
    time.setTimeSpec(Qt::UTC);
    if (!time.isValid())
        return;
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    // The runtime's own validity flags decide whether the offset is applied and whether local and
    // UTC times count as valid.
    ApplicationDateTime::setCurrentDateTimeUtc(time, true);
    setUtcToLocalDateTimeSecsOffset(runtime->getUtcToLocalDateTimeSecsOffset(),
                                    runtime->propertyIsValid(QStringLiteral("UtcToLocalDateTimeSecsOffset")));
    ApplicationDateTime::setUtcTimeValid(runtime->propertyIsValid(QStringLiteral("UtcDateTime")));
}

void CentralBaseClass::setUtcToLocalDateTimeSecsOffset(int offset, bool is_valid)
{
    // An invalid offset keeps the previous one but marks local time invalid.
    if (is_valid)
        ApplicationDateTime::setUtcToLocOffset(offset);
    ApplicationDateTime::setLocTimeValid(is_valid);
}

void CentralBaseClass::setUtcTimeReceived(int value)
{
    // Only the value 1 counts as received; every other value marks UTC time invalid.
    ApplicationDateTime::setUtcTimeValid(value == 1);
}

void CentralBaseClass::restoreAllSetups(int value)
{
    // Only the value 1 restores, so a later change of the flag back to 0 that reaches here is
    // ignored.
    if (value != 1)
        return;
    if (isJunctionBox())
        ESDataClass::instance()->restoreESSetupToFactorySettings();
    else
        QTimer::singleShot(0, ESDataClass::instance(), &ESDataClass::restoreLocalSetupToFactorySettings);
    // Sequence: restore now, both restore flags back to 0 after 5 s, then a reboot 3 s after that.
    QTimer::singleShot(kRestoreResetDelayMs, this, &CentralBaseClass::resetSetupRestoreSettings);
}

void CentralBaseClass::restoreAllSetupsExceptIO(int value)
{
    if (value != 1)
        return;
    if (isJunctionBox())
        ESDataClass::instance()->restoreESSetupToFactorySettings_ExceptIO();
    else
        ESDataClass::instance()->restoreLocalSetupToFactorySettings_ExceptIO();
    QTimer::singleShot(kRestoreResetDelayMs, this, &CentralBaseClass::resetSetupRestoreSettings);
}

void CentralBaseClass::resetSetupRestoreSettings()
{
    ESKX40Setup* kx40 = kx40Setup();
    // Each flag is written only when it is not already 0.
    if (kx40->getRestoreAllSetups() != 0)
        kx40->setRestoreAllSetups(0);
    if (kx40->getRestoreAllSetupsExceptIO() != 0)
        kx40->setRestoreAllSetupsExceptIO(0);
    QTimer::singleShot(kRebootDelayMs, this, &CentralBaseClass::rebootSystemAfterRestore);
}

void CentralBaseClass::rebootSystemAfterRestore()
{
    // Started detached; whether it started is not checked.
    CommandRunner::instance().startDetached(QStringLiteral("reboot"), {});
}

void CentralBaseClass::displayLocalSfiChanged(QString new_sfi)
{
    // The SFICHANGE handler gets the new SFI and the previous one from the same setup that
    // changed; a missing handler means nothing is sent.
    if (auto* sfi_change = qobject_cast<HandlerVeviSfiChange*>(handler(proprietaryTalker(), QStringLiteral("SFICHANGE"))))
        sfi_change->localSfiChanged(new_sfi, displaySetup()->getPreviousLocalSFI());
}

void CentralBaseClass::jbLocalSfiChanged(QString new_sfi)
{
    if (auto* sfi_change = qobject_cast<HandlerVeviSfiChange*>(handler(proprietaryTalker(), QStringLiteral("SFICHANGE"))))
        sfi_change->localSfiChanged(new_sfi, kx40Setup()->getPreviousLocalSFI());
}

void CentralBaseClass::changeNmeaGroup()
{
    // Read when the timer fires, so the group in force at that moment is used, not the one that
    // started the timer.
    const int group = isJunctionBox() ? kx40Setup()->getGroup() : displaySetup()->getGroup();
    m_udpController->updateNmeaGroup(group);
}

void CentralBaseClass::changeAlertGroup()
{
    const int alert_group = setupRoot()->getAlertSetup()->getAlertGroup();
    // Alert group 0 is handed over as the default rather than as a group number, matching how
    // setInitialCommunicationParameters treats 0.
    if (alert_group != 0)
        m_udpController->updateAlertGroup(alert_group);
    else
        m_udpController->setAlertGroupToDefault();
}

void CentralBaseClass::loopTestChanged(int value)
{
    // Only value 1 starts a test; partOfSerialPortsTestingFinished sets it back to 0 when the test
    // is complete.
    if (value == 1)
        testSerialPorts();
}

void CentralBaseClass::testSerialPorts()
{
    // Two tests can run at once: the loop test on the first two ports and, on the junction box,
    // the transceiver port's own test.
    if (LoopTest* loop_test = m_nmeaPortsCommunicationController->getLoopTest())
        loop_test->runTest();
    if (isJunctionBox())
        if (EchosounderSerialReader* transceiver_port = m_hardware->hNmeaPort_3())
            transceiver_port->runPortTest();
}

void CentralBaseClass::partOfSerialPortsTestingFinished()
{
    ESOtherSettings* other = setupRoot()->getOtherSettings();
    LoopTest* loop_test = m_nmeaPortsCommunicationController->getLoopTest();
    // Called as each part finishes: results are stored for parts that have ended, and the test
    // request is cleared only once both parts are done, a missing transceiver port counting as
    // done.
    bool loop_part_done = false;
    if (loop_test && !loop_test->isTestRunning()) {
        other->setNmeaPort1Status(testStatus(loop_test->isPort_1_Ok()));
        other->setNmeaPort2Status(testStatus(loop_test->isPort_2_Ok()));
        other->serializeSingleProperty(QStringLiteral("NmeaPort1Status"));
        other->serializeSingleProperty(QStringLiteral("NmeaPort2Status"));
        loop_part_done = true;
    }
    EchosounderSerialReader* transceiver_port = isJunctionBox() ? m_hardware->hNmeaPort_3() : nullptr;
    const bool transceiver_done = !transceiver_port || !transceiver_port->isPortTestRunning();
    if (transceiver_port && transceiver_done) {
        other->setTransceiverPortStatus(testStatus(transceiver_port->isPortOk()));
        other->serializeSingleProperty(QStringLiteral("TransceiverPortStatus"));
    }
    if (transceiver_done && loop_part_done) {
        other->setNMEALoopTest(0);
        other->serializeSingleProperty(QStringLiteral("NMEALoopTest"));
    }
    // The other settings are written to file on every call, whichever part finished.
    other->writeToFile();
}

// Alert sounds (display).

void CentralBaseClass::startBeep(const QList<int>& segments, bool repeated)
{
    // Only sets segments and repetition; callers start the generator separately.
    m_beepGenerator->setBeepSegments(segments);
    m_beepGenerator->setBeepToRepeated(repeated);
}

void CentralBaseClass::setAlarmBuzzerRequiredState()
{
    // Nothing to do without the beep generator, as on the junction box or with alert sounds off.
    if (!m_beepGenerator)
        return;
    if (displaySetup()->getAlarmSounder() == 1) {
        // A silenced sounder also drops the warnings still waiting to sound.
        m_beepGenerator->stopBeepFuction();
        m_alertBeepTimer->stop();
        m_pendingWarningBeeps = 0;
        m_warningBeepRunning = false;
        return;
    }
    bool new_event = false;
    bool alarm = false;
    int new_warnings = 0;
    // Without alert information the GPIO buzzer is also switched off directly, besides stopping
    // the generator.
    if (!getAlertsInfoForBuzzer(new_event, alarm, new_warnings)) {
        m_hardware->gpioContainer()->stopAlarmBuzzer();
        m_beepGenerator->stopBeepFuction();
        m_alertBeepTimer->stop();
        m_pendingWarningBeeps = 0;
        m_warningBeepRunning = false;
        return;
    }
    // An alarm outranks warnings: the repeated alarm pattern is set and queued warning beeps
    // dropped. A new event starts the generator; otherwise generateAlertBeep runs with an empty
    // queue and stops it, so an alarm with no new event ends with the sound stopped.
    if (alarm) {
        startBeep(kAlarmPattern, true);
        m_pendingWarningBeeps = 0;
        if (new_event)
            m_beepGenerator->startBeepFuction(true);
        else
            generateAlertBeep();
        m_alertBeepTimer->stop();
        m_alarmPatternPlaying = true;
        return;
    }
    // An alarm pattern still playing is stopped when no alarm remains and no new event came,
    // unless a warning cycle is timing.
    if (!new_event && m_beepGenerator->beepFunctionActive() && !m_alertBeepTimer->isActive() && m_alarmPatternPlaying) {
        m_beepGenerator->stopBeepFuction();
        m_alarmPatternPlaying = false;
    }
    startBeep(kWarningPattern, false);
    // New warnings add to the queue: two pending plus three new gives five beeps, the first at
    // once and the rest 13.5 s apart.
    if (new_warnings >= 1)
        m_pendingWarningBeeps += new_warnings;
    // A cycle is started only when none runs; a running cycle picks up the added count at its next
    // timeout.
    if (m_pendingWarningBeeps > 0 && !m_warningBeepRunning) {
        m_warningBeepRunning = true;
        generateAlertBeep();
    }
}

void CentralBaseClass::generateAlertBeep()
{
    if (!m_beepGenerator)
        return;
    // Each call with a queued beep plays one warning pattern and rearms the 13.5 s timer; the call
    // that finds the queue empty stops the generator and ends the cycle.
    if (m_pendingWarningBeeps > 0) {
        --m_pendingWarningBeeps;
        m_alertBeepTimer->start();
        m_beepGenerator->startBeepFuction(true);
        return;
    }
    m_beepGenerator->stopBeepFuction();
    m_alertBeepTimer->stop();
    m_warningBeepRunning = false;
}

void CentralBaseClass::sounderTestChanged(int value)
{
    GpioContainer* gpio = m_hardware ? m_hardware->gpioContainer() : nullptr;
    if (!gpio)
        return;
    // Any nonzero value runs the buzzer continuously; 0 stops it.
    if (value != 0)
        gpio->runAlarmBuzzerContinuously();
    else
        gpio->stopAlarmBuzzer();
}

void CentralBaseClass::buzzerTouchBeep()
{
    // The touch beep sounds only while the button beep setting is 0 and the GPIO container exists.
    if (displaySetup()->getButtonBeep() == 0 && m_hardware && m_hardware->gpioContainer())
        m_hardware->gpioContainer()->startTouchBuzzer();
}

void CentralBaseClass::silenceAllFromDisplay()
{
    ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
    alerts->setSilenceAllFromDisplay(true);
    alerts->serializeSingleProperty(QStringLiteral("SilenceAllFromDisplay"), true);
}

void CentralBaseClass::ackAlertsFromDisplay()
{
    ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
    SerializableAlertInfo* own_failure = alerts->displayErrorAlert();
    // When the alert being acknowledged is the display's own lost-link alert, it is acknowledged
    // locally and nothing is sent.
    if (own_failure && own_failure->getAlertText() == alerts->getAckFromDisplay()) {
        alerts->ackCommsToKX40FailureAlert();
        return;
    }
    // The form with the value sends; the one with the name alone only makes the text.
    alerts->serializeSingleProperty(QStringLiteral("AckFromDisplay"), alerts->getAckFromDisplay());
}

void CentralBaseClass::commsToKX40StateChanged(bool comms_ok)
{
    ES_Alerts* alerts = ESDataClass::instance()->getESAlerts();
    if (comms_ok) {
        alerts->clearCommsToKX40FailureAlert();
    } else {
        alerts->clearAlertsOnDisplay();
        // The junction box's alerts are unknown now; the lost link itself is
        // an alert the operator must see and hear, not only a label.
        alerts->raiseCommsToKX40FailureAlert();
    }
    // The warning shows while the link is down and hides when it returns; the system-specific hook
    // runs last.
    showNoCommunicationWarning(!comms_ok);
    systemSpecificCommsToKx40Changed(comms_ok);
}

void CentralBaseClass::checkVersionCompatibility(QString jb_sw_ver)
{
    const QString jb = SoftwareVersionParser(jb_sw_ver).getShortenedVersionNumber();
    const QString own = SoftwareVersionParser(displaySetup()->getSoftwareVersion()).getShortenedVersionNumber();
    // Only the shortened version numbers are compared, so versions that shorten alike count as
    // compatible and hide the warning.
    if (jb == own) {
        hideWarningMessage();
        return;
    }
    const QString text =
        QStringLiteral("Incompatible software versions! \nCU: %1  &  JB: %2 \nPlease change CU to %2 \nor JB to %1")
            .arg(own, jb);
    qWarning().noquote() << text;
    showWarningMessage(text);
}
