/*
 * Builds history points from runtime values and hands them to per-channel HistoryLogger objects,
 * with a HistoryFileController supplying their file paths and, on some systems, LongTermLogger
 * objects receiving their completed data. createFromSettings reads the recording and long-term
 * settings, constructs the container, and connects it to the settings, mark, echogram-buffer and
 * network signals that drive it. History steps from several transducer channels pass through
 * acceptStep, so that one channel at a time advances the history; both steps and marks go to the
 * first logger. The paired address, the disabled flag, the stored file ids and a pending flag
 * decide when files are fetched from the peer through the file controller.
 */
#include "historyloggercontainer.h"

#include "logging/esloggingdevicecontroller.h"
#include "logging/historyfilecontroller.h"
#include "logging/historylogger.h"
#include "logging/longtermlogger.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/eshistorysetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/markclass.h"
#include "settings/esruntime.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QTimer>

HistoryLoggerContainer* HistoryLoggerContainer::createFromSettings(ESLoggingDeviceController* loggingDevice,
                                                                   QObject* parent)
{
    ESDataClass* root = ESDataClass::instance();
    ESSetup* setup = root->getESSetup();
    ESHistorySetup* history = setup->getHistorySetup();
    // Recording 0 is "ON"; long-term logging: None, Channel_1, Channel_2, Both_Ch.
    const bool recording = history->getRecording() == 0;
    const int long_term = history->getLongTermLogging();
    // Worked values: long_term 3 gives {true, true}, 1 gives {true, false}, 2 gives {false, true},
    // and 0 or any value outside 0..3 gives {false, false}.
    const QList<bool> channels = {long_term == 1 || long_term == 3, long_term == 2 || long_term == 3};
    auto* container = new HistoryLoggerContainer(recording, root->getESRuntime(), channels, loggingDevice, parent);
    // The setting holds 0 for ON, so a change to 0 starts recording on every logger and any other
    // value stops it.
    connect(history, &ESHistorySetup::RecordingChanged, container,
            [container](int value) { container->startStopRecording(value == 0); });
    // UniqueConnection stops this slot from being connected twice to this container, which would
    // log each mark or step twice.
    connect(root->getMarkObject(), &MarkClass::markReceived, container, &HistoryLoggerContainer::logMarkDataSlot,
            Qt::UniqueConnection);
    connect(root->getChannels_data(), &MultipleES_TransducersBuffer::logHistoryData, container,
            &HistoryLoggerContainer::logHistoryDataSlot, Qt::UniqueConnection);
    // A new display on the network, like a change of the window counter further down, makes the
    // loggers below m_channels write their whole history to file for the next ten seconds.
    connect(ListOfSfisOnNetwork::instance(), &ListOfSfisOnNetwork::newDisplayConnected, container,
            &HistoryLoggerContainer::recordEntireHistoryToFile_forNext10Secs);
    // Only the junction box has history files to offer; the display fetches
    // them when these counters change.
    if (SystemInformation::instance().isSoftwareJB())
        connect(container, &HistoryLoggerContainer::fileReadyForDownload, container, [history](int channel_index) {
            // Index 0 raises the channel 1 counter and any other index raises the channel 2
            // counter; each new value is serialized on its own right away.
            if (channel_index == 0) {
                history->setNewFileReadyCounterCh1(history->getNewFileReadyCounterCh1() + 1);
                history->serializeSingleProperty(QStringLiteral("NewFileReadyCounterCh1"));
            } else {
                history->setNewFileReadyCounterCh2(history->getNewFileReadyCounterCh2() + 1);
                history->serializeSingleProperty(QStringLiteral("NewFileReadyCounterCh2"));
            }
        });
    connect(setup->getOtherSettings(), &ESOtherSettings::TKA100WindowsConnectedCounterChanged, container,
            &HistoryLoggerContainer::recordEntireHistoryToFile_forNext10Secs);
    return container;
}

// m_channels is declared before m_fileController, so its default of 1 is already set when it is
// handed to the file controller.
HistoryLoggerContainer::HistoryLoggerContainer(bool recording, ESRuntime* runtime, QList<bool> longTermChannels,
                                               ESLoggingDeviceController* loggingDevice, QObject* parent)
    : QObject(parent)
    , m_runtime(runtime)
    , m_fileController(new HistoryFileController(m_channels, this))
    , m_loggingDevice(loggingDevice)
{
    // Registering the name lets HistorySignalPropertiesData travel through queued signal
    // connections.
    qRegisterMetaType<HistorySignalPropertiesData>("HistorySignalPropertiesData");
    // When the file controller reports a new file, readFromFile points the first logger at the
    // controller's channel 0 path and reloads it.
    connect(m_fileController, &HistoryFileController::newFileAvailable, this, &HistoryLoggerContainer::readFromFile);
    const SystemInformation& system = SystemInformation::instance();
    // Long-term loggers are made only when isTka200() and isSoftwareJB() both hold, and before the
    // short loggers, so the loop below can pair the two kinds by index.
    if (system.isTka200() && system.isSoftwareJB())
        createLongTermLoggers(longTermChannels);
    m_fileController->init();

    // The isTka100() case makes one logger and starts it at once. Otherwise two loggers are
    // created, but only those below m_channels are started, and only on the junction box software;
    // starting loads the file and adds a Reboot mark.
    if (system.isTka100()) {
        createLogger(0, recording);
        startLogger(0);
    } else {
        createLogger(0, recording);
        createLogger(1, recording);
        if (system.isSoftwareJB()) {
            // Logger i hands its long-term data to long-term logger i when one exists; with
            // m_channels at 1, only the first pair is connected.
            for (int i = 0; i < m_channels; ++i) {
                startLogger(i);
                if (i < m_longTermLoggers.size())
                    connect(m_loggers.at(i), &HistoryLogger::dataForLongTermReady, m_longTermLoggers.at(i),
                            &LongTermLogger::recordToFile);
            }
        }
    }
    // A day of history is complete: the junction box starts a new log folder number.
    if (system.isSoftwareJB() && m_loggingDevice) {
        // Each time the first logger has long-term data, the device's ordinal number is raised
        // kOrdinalDelayMs (20 s) later; because the timer's context is m_loggingDevice, the call
        // is dropped if that object is deleted first.
        connect(m_loggers.first(), &HistoryLogger::dataForLongTermReady, this, [this] {
            QTimer::singleShot(kOrdinalDelayMs, m_loggingDevice, &ESLoggingDeviceController::incrementOrdinalNumber);
        });
    }
}

HistoryLogger* HistoryLoggerContainer::createLogger(int index, bool recording)
{
    // Logger numbers are 1-based (index 0 becomes logger 1). Each logger gets a file-id slot and a
    // default signal-properties entry at the same index, which keeps m_loggers, m_currentFileIds
    // and m_signalProperties parallel.
    auto* logger = new HistoryLogger(index + 1, recording, m_fileController->getFilePath(index), this);
    m_loggers.append(logger);
    m_currentFileIds.append(0);
    m_signalProperties.append(HistorySignalPropertiesData());
    return logger;
}

void HistoryLoggerContainer::startLogger(int index)
{
    HistoryLogger* logger = m_loggers.at(index);
    // The stored history is read first, so the Reboot mark, carrying the current runtime values,
    // comes after the existing points.
    logger->readFromFile();
    logger->addMarkData(createHistoryPoint(index, QStringLiteral("Reboot")));
    // A completed full history is announced with the channel index, which createFromSettings turns
    // into a settings counter on the junction box.
    connect(logger, &HistoryLogger::completeHistoryChanged, this, [this, index] { emit fileReadyForDownload(index); });
    // Every committed save is announced, the short ones too: between two
    // full saves (ten minutes apart) only the short file holds the new
    // points, and the display's graph and table must follow each of them.
    connect(logger, &HistoryLogger::historySaved, this, [this, index] { emit fileReadyForDownload(index); });
}

void HistoryLoggerContainer::createLongTermLoggers(const QList<bool>& longTermChannels)
{
    // Without a logging device, no long-term logger is made; m_longTermLoggers stays empty and the
    // constructor's pairing loop connects nothing.
    if (!m_loggingDevice)
        return;
    // Two long-term loggers, numbered 1 and 2, are made whatever the list holds; an entry missing
    // from longTermChannels reads as false through value().
    for (int index = 0; index < 2; ++index) {
        const bool wanted = longTermChannels.value(index);
        auto* longTerm = new LongTermLogger(unsigned(index + 1), m_loggingDevice->isCurrentDevicePresent(),
                                            m_loggingDevice->getCurrentLoggingPath(), wanted,
                                            m_loggingDevice->getInternalStoragePath(), this);
        m_longTermLoggers.append(longTerm);
        // The file controller names only the channels it was built for.
        if (wanted && index < m_channels)
            longTerm->copyShortHistoryFiles(m_fileController->getFilePath(index));
        // Each long-term logger follows device changes, and its new ordinal numbers go to the
        // short logger of the same index.
        connect(m_loggingDevice, &ESLoggingDeviceController::deviceInfoChanged, longTerm, &LongTermLogger::setDevice);
        connect(longTerm, &LongTermLogger::newOrdinalNumber, this,
                [this, index](unsigned int num) { setOrdinalNumber(index, int(num)); });
    }
}

BasicHistoryPoint HistoryLoggerContainer::createHistoryPoint(int channel, const QString& markText) const
{
    // Reads a runtime property as a float; a missing runtime or a property flagged invalid gives
    // kHistoryInvalidValue.
    auto number = [this](const char* name) {
        if (!m_runtime || !m_runtime->propertyIsValid(QLatin1String(name)))
            return kHistoryInvalidValue;
        return float(m_runtime->property(name).toDouble());
    };
    // Coordinates come as text and are parsed here; text that does not parse as a float also gives
    // kHistoryInvalidValue.
    auto degrees = [this](const char* name) {
        if (!m_runtime || !m_runtime->propertyIsValid(QLatin1String(name)))
            return kHistoryInvalidValue;
        bool ok = false;
        const float value = m_runtime->property(name).toString().toFloat(&ok);
        return ok ? value : kHistoryInvalidValue;
    };
    HistoryDepthData depth;
    depth.belowTransducer = number("DepthTransducer");
    depth.belowKeel = number("DepthKeel");
    depth.belowSurface = number("DepthSurface");
    depth.logDepth = number("LOGDepth");
    HistoryPositionData position;
    position.latitude = degrees("LatitudeDegreesSigned");
    position.longitude = degrees("LongitudeDegreesSigned");
    position.heading = number("Heading");
    position.rateOfTurn = number("ROT");
    HistorySpeedData speed;
    speed.gps = number("SpeedGPS");
    speed.sogLog = number("SpeedSOGLog");
    speed.stwLog = number("SpeedSTWLog");
    // The point is stamped with the junction-box UTC time. The signal properties are the channel's
    // slot, or defaults when the channel has no slot.
    return BasicHistoryPoint(ApplicationDateTime::currentJbDateTimeUtc(), 0, depth, HistoryMarkData(markText),
                             position, speed, m_signalProperties.value(channel));
}

bool HistoryLoggerContainer::acceptStep(int channel)
{
    // Both transducer channels step the one history; only one of them may,
    // or the 24-hour window would hold 12 hours of doubled points.
    const bool takeover = !m_lastStep.isValid() || m_lastStep.elapsed() > m_stepTakeoverMs;
    if (channel != m_stepChannel && !takeover)
        return false;
    m_stepChannel = channel;
    // The timer restarts on each accepted step, so the driving channel keeps its hold as long as
    // it steps at least once per takeover period.
    m_lastStep.start();
    return true;
}

void HistoryLoggerContainer::logHistoryDataSlot(QString data, int channel)
{
    Q_UNUSED(data)
    if (!acceptStep(channel))
        return;
    // The data text is ignored; the point is built from runtime values with no mark and goes to
    // the first logger, whichever channel stepped.
    m_loggers.first()->addHistoryData(createHistoryPoint(0, QString()));
}

// Marks from any channel go to the first logger with channel 0's signal properties; the received
// time is ignored and the point is stamped with the current time.
void HistoryLoggerContainer::logMarkDataSlot(int channel, QString mark_data, QDateTime, QString)
{
    Q_UNUSED(channel)
    m_loggers.first()->addMarkData(createHistoryPoint(0, mark_data));
}

void HistoryLoggerContainer::startStopRecording(bool on)
{
    for (HistoryLogger* logger : qAsConst(m_loggers))
        logger->startStopRecording(on);
}

void HistoryLoggerContainer::recordEntireHistoryToFile_forNext10Secs()
{
    // The loop is bounded by both m_channels and the logger count, so with two loggers and
    // m_channels at 1, only the first logger is asked.
    for (int i = 0; i < m_channels && i < m_loggers.size(); ++i)
        m_loggers.at(i)->recordEntireHistoryToFile_forNext10Secs();
}

void HistoryLoggerContainer::setTimeReceivedCounter(int counter)
{
    // Only a positive counter above the last one seen acts. For example, after 3, a repeated 3 or
    // a 2 is ignored and a 4 proceeds; disableFileDownload resets the last value to 0.
    if (counter <= 0 || counter <= m_timeReceivedCounter)
        return;
    m_timeReceivedCounter = counter;
    qDebug() << "CONTAINER TIME COUNTER:" << counter;
    // The file controller is told first, so the paths handed to the loggers below are the ones it
    // chooses after the time change.
    m_fileController->setTimeReceived();
    for (int i = 0; i < m_channels && i < m_loggers.size(); ++i) {
        m_loggers.at(i)->setFilePath(m_fileController->getFilePath(i));
        m_loggers.at(i)->setTimeChanged(counter);
    }
}

void HistoryLoggerContainer::readFromFile(int channel)
{
    Q_UNUSED(channel)
    m_loggers.first()->setFilePath(m_fileController->getFilePath(0));
    m_loggers.first()->readFromFile();
}

void HistoryLoggerContainer::setOrdinalNumber(int channel, int num)
{
    // QList::value gives nullptr for an index with no logger, so an ordinal number for an unknown
    // channel is dropped.
    if (HistoryLogger* logger = m_loggers.value(channel))
        logger->setFileOrdinalNumber(unsigned(num));
}

void HistoryLoggerContainer::setSignalProperties(int channel, HistorySignalPropertiesData sig_props)
{
    if (channel >= 0 && channel < m_signalProperties.size())
        m_signalProperties[channel] = sig_props;
}

void HistoryLoggerContainer::setLongTermLogging(int v)
{
    Q_UNUSED(v)
}

void HistoryLoggerContainer::disableFileDownload()
{
    qDebug() << "*********************Disable file download";
    // Disabling also forgets the last time counter and every file id. After re-enabling, the next
    // counter above 0 and the next file id other than 0 are acted on.
    m_downloadDisabled = true;
    m_timeReceivedCounter = 0;
    for (int& id : m_currentFileIds)
        id = 0;
}

void HistoryLoggerContainer::enableFileDownload()
{
    m_downloadDisabled = false;
}

void HistoryLoggerContainer::scheduleFilesDownload()
{
    // Scheduling also enables downloads. Repeated calls within kDownloadDelayMs (5 s) collapse
    // into one download from the paired address; the flag is cleared just before that download
    // runs.
    m_downloadDisabled = false;
    qDebug() << "enableFileDownload DOWNLOAD";
    if (m_downloadScheduled)
        return;
    m_downloadScheduled = true;
    QTimer::singleShot(kDownloadDelayMs, this, [this] {
        m_downloadScheduled = false;
        m_fileController->downloadFiles(m_pairedIp);
    });
}

void HistoryLoggerContainer::downloadFile(int channel, int file_id)
{
    // Only channel 0's file is ever fetched and compared; the channel argument is ignored.
    Q_UNUSED(channel)
    qDebug() << "DOWNLOAD FILE entered, file ID, current file ID: " << file_id << m_currentFileIds;
    // A new number, not only a higher one: a restarted junction box counts
    // its files from the start again.
    if (!m_downloadDisabled && file_id != m_currentFileIds.value(0)) {
        qDebug() << "DOWNLOADING FILE !!!!!";
        m_fileController->downloadFile(m_pairedIp, 0, false);
    }
    // The id is stored even when downloading is disabled or the id is unchanged, so the next call
    // compares against the latest id announced.
    if (!m_currentFileIds.isEmpty())
        m_currentFileIds[0] = file_id;
}
