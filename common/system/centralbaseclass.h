#pragma once

#include "system/junctionboxlauncher.h"

#include <QList>
#include <QObject>
#include <QString>

class BeepGenerator;
class CommunicationForwardingController;
class Hardware;
class NmeaController;
class NmeaPeriodicalSender;
class NmeaPortsCommunicationController;
class QThread;
class QTimer;
class QWidget;
class SimpleConditionEvaluator;
class TmpPortsSetupAdapter;
class Udp61162450Controller;
class Watchdog;
class socketInterface;

// The spine of a program: creates every long-lived part of the system in a
// fixed order, wires them together, opens communication and registers the
// main thread with the watchdog. Afterwards it receives the signals that
// need the whole system: operation mode, restore and reboot, SFI, time and
// group changes, the serial loop test and, on the display, the alert sounds
// and the version check. Which program it runs in is the build identity's
// role; a product derives from it and fills in the hooks.
class CentralBaseClass : public QObject
{
    Q_OBJECT
public:
    // 2: no alert sounds at all.
    enum SystemAlertsType { StandardAlerts = 0, NoAlertSounds = 2 };
    Q_ENUM(SystemAlertsType)

    explicit CentralBaseClass(QObject* parent = nullptr);
    ~CentralBaseClass() override;

    // Runs the whole start-up; neither flag is read.
    void start(QString name, bool flag1 = false, bool flag2 = false);
    // The watchdog's limit for the program's end (its role's by default);
    // tests shorten it.
    void setEndLimitMs(int ms) { m_endLimitMs = ms; }

    Udp61162450Controller* udpController() const { return m_udpController; }
    socketInterface* socketInterfaceObject() const { return m_socketInterface; }
    Hardware* hardware() const { return m_hardware; }
    NmeaController* nmeaController() const { return m_nmeaController; }
    CommunicationForwardingController* forwardingController() const { return m_comsForwardingController; }
    NmeaPortsCommunicationController* portsController() const { return m_nmeaPortsCommunicationController; }
    NmeaPeriodicalSender* periodicalSender() const { return m_periodicalSender; }
    QTimer* groupChangeTimer() const { return m_groupChangeTimer; }
    QTimer* alertBeepTimer() const { return m_alertBeepTimer; }
    QWidget* mainWindow() const { return m_mainWindow; }
    int pendingWarningBeeps() const { return m_pendingWarningBeeps; }
    bool warningBeepRunning() const { return m_warningBeepRunning; }
    bool alarmPatternPlaying() const { return m_alarmPatternPlaying; }
    BeepGenerator* beepGenerator() const { return m_beepGenerator; }
    const JunctionBoxLauncher& junctionBoxLauncher() const { return m_junctionBoxLauncher; }

    // The multicast group and port of an NMEA group index (0 .. 7).
    static QString nmeaGroupAddress(int group);
    static quint16 nmeaGroupPort(int group);

public Q_SLOTS:
    virtual void setInitialCommunicationParameters();
    virtual void constructCentralBaseClass(QString intrfaceName = QString());
    virtual void systemOperationModeChanged(int mode);
    virtual void setCurrentUtcDateTime(const QString& date_time);
    virtual void epvCommandReceived(int command_id, QString value) = 0;

protected:
    virtual QList<int> getInvalidGroupIndexes() = 0;
    virtual void startSystemSpecific_BeforeEmittingSetups() { }
    virtual void startSystemSpecific_AfterEmittingSetups() { }
    virtual SystemAlertsType getSystemAlertsType() = 0;
    // The display product's view of the alerts for the buzzer: true when at
    // least one alert needs sound. The junction box plays no sounds.
    virtual bool getAlertsInfoForBuzzer(bool& new_event, bool& alarm, int& new_warnings);
    virtual void createSystemSpecificAlertConnections() { }
    virtual void systemSpecificCommsToKx40Changed(bool) { }
    // The main screen's "NO COMMUNICATION" warning, shown while the link to
    // the junction box is lost.
    virtual void showNoCommunicationWarning(bool) { }
    // The main screen's warning text (a software version mismatch).
    virtual void showWarningMessage(const QString&) { }
    virtual void hideWarningMessage() { }
    // The junction box's alert system and its empty main window belong to
    // the product; the base calls these at their place in the construction.
    virtual void setupSystemAlerts(SystemAlertsType type);
    virtual QWidget* createMainWindow() { return nullptr; }
    // The display product binds its main screen to the settings and to this
    // object once the screen exists.
    virtual void bindMainScreen() { }

    void initWatchdog();
    void deleteWatchdog();
    void setupCommunicationLogging();
    void startPrivate_BeforeEmittingSetups(QString name, bool flag);
    void startPrivate_AfterEmittingSetups();
    void setNmeaMirroringConnections();
    void initWebsocketServices() { }
    // Exchanges the normal and standby slots of the NMEA controller.
    void switchNmeaConnections(bool standby);

    Udp61162450Controller* m_udpController = nullptr;
    socketInterface* m_socketInterface = nullptr;
    QString m_interfaceName;
    Hardware* m_hardware = nullptr;
    NmeaController* m_nmeaController = nullptr;
    CommunicationForwardingController* m_comsForwardingController = nullptr;
    NmeaPortsCommunicationController* m_nmeaPortsCommunicationController = nullptr;
    TmpPortsSetupAdapter* m_tmpPortsSetupAdapter = nullptr;
    QTimer* m_groupChangeTimer = nullptr;
    Watchdog* m_watchdog = nullptr;
    QThread* m_watchdogThread = nullptr;
    bool m_warningBeepRunning = false;
    int m_pendingWarningBeeps = 0;
    QTimer* m_alertBeepTimer = nullptr;
    bool m_alarmPatternPlaying = false;
    BeepGenerator* m_beepGenerator = nullptr;
    QThread* m_beepThread = nullptr;
    NmeaPeriodicalSender* m_periodicalSender = nullptr;
    QWidget* m_mainWindow = nullptr;
    SimpleConditionEvaluator* m_displayCommunicationEvaluator = nullptr;
    // The process's communication logs were set up by this object, on its
    // hardware's storage.
    bool m_ownsCommunicationsLogging = false;
    JunctionBoxLauncher m_junctionBoxLauncher;
    int m_endLimitMs;

protected Q_SLOTS:
    void setAlarmBuzzerRequiredState();
    void buzzerTouchBeep();
    void ackAlertsFromDisplay();
    void silenceAllFromDisplay();
    void checkVersionCompatibility(QString jb_sw_ver);
    void generateAlertBeep();
    void sounderTestChanged(int value);
    void commsToKX40StateChanged(bool comms_ok);

private Q_SLOTS:
    void setUtcToLocalDateTimeSecsOffset(int offset, bool is_valid);
    void setUtcTimeReceived(int value);
    void restoreAllSetups(int value);
    void restoreAllSetupsExceptIO(int value);
    void resetSetupRestoreSettings();
    void rebootSystemAfterRestore();
    void displayLocalSfiChanged(QString new_sfi);
    void jbLocalSfiChanged(QString new_sfi);
    void changeNmeaGroup();
    void changeAlertGroup();
    void loopTestChanged(int value);
    void testSerialPorts();
    void partOfSerialPortsTestingFinished();

private:
    void constructJunctionBox();
    void constructDisplay();
    void createNetworkControllers();
    void finishConstruction();
    void connectTransportPaths();
    void connectSendHub();
    void setupAlertSounds();
    void startBeep(const QList<int>& segments, bool repeated);
    bool isJunctionBox() const;
};
