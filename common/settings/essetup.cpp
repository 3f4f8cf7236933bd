/*
 * Builds the root of the setup tree and settles its values at construction. It creates fourteen
 * fixed children, applies class-info defaults, snapshots the first-start defaults and reads the
 * stored files. On a junction box it also reconciles the serial number with
 * SerialNumberController. After an upgrade it restores the snapshot, then resets transient fields,
 * and on a junction box finally rewrites every leaf whose file differs from memory. The snapshot,
 * the upgrade check and the version stamp only work in this order.
 */
#include "essetup.h"

#include "settings/serialnumbercontroller.h"
#include "settings/softwareversionnamespace.h"
#include "system/systeminformation.h"

#include <QFile>
#include <QSignalBlocker>

namespace {
// Rest value for the options request strings; at start it is written only where a field differs
// from it.
const QString kIdle = QStringLiteral("_");

bool isJunctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}
}

ESSetup::ESSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_AlertSetup = new ESAlertSetup(this, QStringLiteral("AlertSetup"));
    m_AUXSetup = new ESAUXSetup(this, QStringLiteral("AUXSetup"));
    m_DiagnosticsSetup = new ESDiagnosticsSetup(this, QStringLiteral("DiagnosticsSetup"));
    m_SetupSetup = new ESSetupSetup(this, QStringLiteral("SetupSetup"));
    m_CommunicationsSetup = new ESCommunicationsSetup(this, QStringLiteral("CommunicationsSetup"));
    m_HistorySetup = new ESHistorySetup(this, QStringLiteral("HistorySetup"));
    m_KX40Setup = new ESKX40Setup(this, QStringLiteral("KX40Setup"));
    m_OtherSettings = new ESOtherSettings(this, QStringLiteral("OtherSettings"));
    m_TestScreenSetup = new ESTestScreenSetup(this, QStringLiteral("TestScreenSetup"));
    m_AutoFunctionsSetup = new ESAutoFunctionsSetup(this, QStringLiteral("AutoFunctionsSetup"));
    m_ScopeSetup = new EchoScopeSetup(this, QStringLiteral("ScopeSetup"));
    m_NoiseSelfTest = new NoiseSelfTestContainer(this, QStringLiteral("NoiseSelfTest"));
    m_SnrCalibSetup = new SnrCalibrationSetup(this, QStringLiteral("SnrCalibSetup"));
    m_CommunicationsLoggingSetup = new CommsLoggingSetup(this, QStringLiteral("CommunicationsLoggingSetup"));

    // Stored settings start valid, unlike ESRuntime, whose values start invalid.
    populateValidityHash(true);
    // Defaults go in before the files are read, so stored values land on top of them.
    setDefaultValuesFromClassInfo_RecursivelyForAllChildren(ExclusionMap());
    // The snapshot taken now still holds the class-info defaults, because no file has been read
    // yet.
    initFirstStartDefaultsMap();
    readAllChildrenFromFiles(ExclusionMap());
    if (isJunctionBox())
        reconcileSerialNumber();
    // Must come before the revert below. The revert stamps the current version into KX40Setup, and
    // after that this check would always find the versions equal.
    if (isFirstStartAfterUpgrade())
        executeFirstStartFunctions();
    revertSomeSettingsToDefaultValues();
    // The junction box owns the setup files; the display only reads them.
    if (isJunctionBox())
        storeStartUpState();
}

// Placeholder: creates no children and reads no files.
ESSetup::ESSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// Ignores its argument and builds the same placeholder as the default constructor.
ESSetup::ESSetup(const ESSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// Turns both channel-2 pinging fields off. Signals are blocked only for the before-standby value,
// so only the change to the live value is announced.
void ESSetup::setDifferentDefaultValues()
{
    {
        const QSignalBlocker quiet(m_TestScreenSetup);
        m_TestScreenSetup->setCh2PingingOnBeforeStandby(1); // off
    }
    m_TestScreenSetup->setCh2PingingOn(1); // off
}

// Plain inequality, so a stored version that is older, newer or merely different counts as an
// upgrade.
bool ESSetup::isFirstStartAfterUpgrade() const
{
    return m_KX40Setup->getSoftwareVersion() != SoftwareVersionNamespace::jbFullVersionString();
}

void ESSetup::executeFirstStartFunctions()
{
    loadFirstStartDefaults();
}

// Clears the snapshot, then records 31 values from eight objects. These are TVG for both
// transducers, four bottom-detection limits, and five power steps for each of the five frequency
// groups.
void ESSetup::initFirstStartDefaultsMap()
{
    m_first_start_defaults.clear();
    ESTransducerSelectSetup* transducers = m_SetupSetup->getTransducerSelectSetup();
    const QList<QByteArray> tvg = {"TvgPercentage"};
    insertInFirstStartDefaults(transducers->getTransducerSetup1(), tvg);
    insertInFirstStartDefaults(transducers->getTransducerSetup2(), tvg);
    insertInFirstStartDefaults(m_DiagnosticsSetup,
                               {"BottomDetectionWindowWidth", "BottomDetectionLostBottomLimit",
                                "BottomDetectionMinNumberOfNonZeroWindows",
                                "BottomDetectionMaxStartingIndexAtLowRange"});
    const QList<QByteArray> powers = {"PowerAtLessThan20m", "PowerAt20m", "PowerAt50m", "PowerAt100m",
                                      "PowerAtMoreThan100m"};
    insertInFirstStartDefaults(m_AutoFunctionsSetup->getFreq24kSetup(), powers);
    insertInFirstStartDefaults(m_AutoFunctionsSetup->getFreq30k33k38kSetup(), powers);
    insertInFirstStartDefaults(m_AutoFunctionsSetup->getFreq50kSetup(), powers);
    insertInFirstStartDefaults(m_AutoFunctionsSetup->getFreq100kSetup(), powers);
    insertInFirstStartDefaults(m_AutoFunctionsSetup->getFreq200k210kSetup(), powers);
}

// Reads each named property through the Qt property system at call time and keeps the names in the
// given order.
void ESSetup::insertInFirstStartDefaults(SetupSerializableClass* object, const QList<QByteArray>& names)
{
    QList<QPair<QByteArray, QVariant>> values;
    for (const QByteArray& name : names)
        values.append(qMakePair(name, object->property(name.constData())));
    m_first_start_defaults.insert(object, values);
}

// Writes each snapshot value back by property name; only the properties recorded in
// initFirstStartDefaultsMap are touched.
void ESSetup::loadFirstStartDefaults()
{
    for (auto it = m_first_start_defaults.constBegin(); it != m_first_start_defaults.constEnd(); ++it) {
        for (const QPair<QByteArray, QVariant>& value : it.value())
            it.key()->setProperty(value.first.constData(), value.second);
    }
}

// Runs on every start, after any first-start restore. It stamps the current version, zeroes
// counters and request or command fields, clears the failure report and turns the automatic
// functions back on.
void ESSetup::revertSomeSettingsToDefaultValues()
{
    ESOptionsSetup* options = m_SetupSetup->getOptionsSetup();

    m_KX40Setup->setSoftwareVersion(SoftwareVersionNamespace::jbFullVersionString());
    m_OtherSettings->setDateTimeReceivedCounter(0);
    m_OtherSettings->setTimeReceived(0); // No
    // These options strings, like the two diagnostics fields below, are set only when they differ;
    // the remaining fields are written unconditionally.
    if (options->getSetupSave() != kIdle)
        options->setSetupSave(kIdle);
    if (options->getSetupRestore() != kIdle)
        options->setSetupRestore(kIdle);
    if (options->getAvailableSetupsList() != kIdle)
        options->setAvailableSetupsList(kIdle);
    if (options->getRequestAvailableSetupsList() != 0)
        options->setRequestAvailableSetupsList(0); // Ignore
    m_DiagnosticsSetup->setSimulateDepth(0);       // off
    if (m_DiagnosticsSetup->getNoiseSelfTest() != 0)
        m_DiagnosticsSetup->setNoiseSelfTest(0); // Start
    // Forced to 2000 on each start, so a value for this field restored from the first-start
    // snapshot never survives construction.
    m_DiagnosticsSetup->setBottomDetectionMaxStartingIndexAtLowRange(2000);
    m_DiagnosticsSetup->setTestAlarm(0); // Start
    m_OtherSettings->setTKA100WindowsConnectedCounter(0);
    m_OtherSettings->setAutoTvgDialog(0); // Closed
    m_OtherSettings->setFailureReport(ESOtherSettings::NoFailure);
    m_HistorySetup->setNewFileReadyCounterCh1(0);
    m_HistorySetup->setNewFileReadyCounterCh2(0);
    options->setRequestDefaultAutoSensorSettings(0); // Ignore
    options->setAutoFunctions(0);                    // ON
    options->setPulseWidthAutoFunction(0);           // ON
    m_SnrCalibSetup->setManDepthCh1(0.0);
    m_SnrCalibSetup->setManDepthCh2(0.0);
    m_SnrCalibSetup->setStatus(0); // Waiting
}

// Priority order: a valid stored number wins and is copied into KX40Setup without notification.
// Failing that, a valid setting is pushed into the store. Failing that, a valid old-version number
// fills both. If none is valid, nothing changes.
void ESSetup::reconcileSerialNumber()
{
    SerialNumberController& store = SerialNumberController::instance();
    if (store.isCurrentSerialNumberValid()) {
        m_KX40Setup->setKX40SerialNumberWithoutNotify(store.currentSerialNumber());
    } else if (SerialNumberController::isSerialNumberValid(m_KX40Setup->getKX40SerialNumber())) {
        store.setSerialNumber(m_KX40Setup->getKX40SerialNumber());
    } else if (store.isOldVersionSerialNumberValid()) {
        store.setSerialNumber(store.oldVersionSerialNumber());
        m_KX40Setup->setKX40SerialNumberWithoutNotify(store.oldVersionSerialNumber());
    }
}

void ESSetup::storeStartUpState()
{
    // Of the records serializableDescendants() returns, writes only those that have no
    // serializable descendants of their own.
    for (SerializableClass* record : serializableDescendants()) {
        if (!record->serializableDescendants().isEmpty())
            continue;
        QFile stored(record->directory() + record->fileName());
        // Skips the write when the file opens and its bytes equal the UTF-8 serialization. A file
        // that cannot be opened, or any difference in content, leads to writeToFile.
        if (stored.open(QIODevice::ReadOnly) && stored.readAll() == record->serializePropertiesForFile().toUtf8())
            continue;
        record->writeToFile();
    }
}
