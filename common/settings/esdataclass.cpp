/*
 * Builds the single data root and gives it the factory-restore paths. On construction, the pointer
 * types of the records are first registered with the meta-type system. Then the top-level records
 * are created, and the four exclusion maps are derived from their children. A restore first
 * snapshots the excluded values, then resets the record tree to defaults, writes the snapshot back
 * and saves the result. The exclusion maps point at live child records, so they can only be built
 * after the records exist and are valid only while those records live.
 */
#include "esdataclass.h"

#include "commserrorloggingsetup.h"
#include "commsloggingcommonsetup.h"
#include "commsloggingsetup.h"
#include "commsportloggingsetup.h"
#include "cu_r210_setup.h"
#include "echogram/echosoundercolortables.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "echoscopesetup.h"
#include "es_alerts.h"
#include "esalertsetup.h"
#include "esautofunctionssetup.h"
#include "esauxsetup.h"
#include "esbottombars.h"
#include "escommunicationinformation.h"
#include "escommunicationssetup.h"
#include "esdiagnosticssetup.h"
#include "eshistorysetup.h"
#include "eskx40setup.h"
#include "eslocalsetup.h"
#include "esoptionssetup.h"
#include "esotherlocalsettings.h"
#include "esothersettings.h"
#include "esruntime.h"
#include "esruntimescreensetup.h"
#include "essetup.h"
#include "essetupsetup.h"
#include "estransducerautofunctionssetup.h"
#include "estransducerselectsetup.h"
#include "estransducersetup.h"
#include "gainautofunctionsetup.h"
#include "localdimmingsetup.h"
#include "localdimmingsetupcontainer.h"
#include "markclass.h"
#include "noiseselftestcontainer.h"
#include "noiseselftestresults.h"
#include "remotedimmingsetup.h"
#include "serializablealertinfo.h"
#include "snrcalibrationsetup.h"
#include "system/systeminformation.h"

ESDataClass* ESDataClass::instance()
{
    // Created once, on the first call; the static pointer is never reset afterwards.
    static ESDataClass* root = new ESDataClass;
    return root;
}

ESDataClass::ESDataClass()
{
    registerSerializableClassesAsMetaTypes();
    // initializeMembers is virtual, but when called from the constructor it is this class's
    // version that runs.
    initializeMembers();
}

ESDataClass::~ESDataClass()
{
    // Deletes the records built without a parent. m_comms_information is built with this as its
    // parent and m_auto_functions is set from outside, so neither is deleted here.
    delete m_setup;
    delete m_runtime;
    delete m_local_setup;
    delete m_bottom_bars;
    delete m_mark;
    delete m_channels_data;
    delete m_color_tables;
}

void ESDataClass::registerSerializableClassesAsMetaTypes()
{
    // Child records are pointer properties; the pointer types are registered
    // under their class names so the property system can read them by name.
    qRegisterMetaType<ESAlertSetup*>("ESAlertSetup*");
    qRegisterMetaType<ESAUXSetup*>("ESAUXSetup*");
    qRegisterMetaType<ESCommunicationsSetup*>("ESCommunicationsSetup*");
    qRegisterMetaType<ESHistorySetup*>("ESHistorySetup*");
    qRegisterMetaType<ESDiagnosticsSetup*>("ESDiagnosticsSetup*");
    qRegisterMetaType<ESKX40Setup*>("ESKX40Setup*");
    qRegisterMetaType<ESSetup*>("ESSetup*");
    qRegisterMetaType<ESSetupSetup*>("ESSetupSetup*");
    qRegisterMetaType<ESOtherSettings*>("ESOtherSettings*");
    qRegisterMetaType<ESRuntime*>("ESRuntime*");
    qRegisterMetaType<ESTransducerSelectSetup*>("ESTransducerSelectSetup*");
    qRegisterMetaType<ESAutoFunctionsSetup*>("ESAutoFunctionsSetup*");
    qRegisterMetaType<ESTransducerAutoFunctionsSetup*>("ESTransducerAutoFunctionsSetup*");
    qRegisterMetaType<GainAutoFunctionSetup*>("GainAutoFunctionSetup*");
    qRegisterMetaType<EchoScopeSetup*>("EchoScopeSetup*");
    qRegisterMetaType<SnrCalibrationSetup*>("SnrCalibrationSetup*");
    qRegisterMetaType<NoiseSelfTestResults*>("NoiseSelfTestResults*");
    qRegisterMetaType<NoiseSelfTestContainer*>("NoiseSelfTestContainer*");
    // The display-side record types are registered only when SystemInformation reports
    // isSoftwareCU.
    if (SystemInformation::instance().isSoftwareCU()) {
        qRegisterMetaType<ESLocalSetup*>("ESLocalSetup*");
        qRegisterMetaType<ESRuntimeScreenSetup*>("ESRuntimeScreenSetup*");
        qRegisterMetaType<ESOtherLocalSettings*>("ESOtherLocalSettings*");
        qRegisterMetaType<LocalDimmingSetup*>("LocalDimmingSetup*");
        qRegisterMetaType<LocalDimmingSetupContainer*>("LocalDimmingSetupContainer*");
    }
    // The types from here on are registered in every case.
    qRegisterMetaType<RemoteDimmingSetup*>("RemoteDimmingSetup*");
    qRegisterMetaType<SerializableAlertInfo*>("SerializableAlertInfo*");
    qRegisterMetaType<ES_Alerts*>("ES_Alerts*");
    qRegisterMetaType<MarkClass*>("MarkClass*");
    qRegisterMetaType<ESCommunicationInformation*>("ESCommunicationInformation*");
    qRegisterMetaType<CommsLoggingSetup*>("CommsLoggingSetup*");
    qRegisterMetaType<CommsPortLoggingSetup*>("CommsPortLoggingSetup*");
    qRegisterMetaType<CommsErrorLoggingSetup*>("CommsErrorLoggingSetup*");
    qRegisterMetaType<CommsLoggingCommonSetup*>("CommsLoggingCommonSetup*");
}

void ESDataClass::initializeMembers()
{
    // The top-level records have no parent and are deleted by the destructor.
    m_setup = new ESSetup(nullptr, QStringLiteral("ESSetup"));
    m_runtime = new ESRuntime(nullptr, QStringLiteral("ESRuntime"));
    m_local_setup = new ESLocalSetup(nullptr, QStringLiteral("ESLocalSetup"));
    m_bottom_bars = new ESBottomBars(nullptr, QStringLiteral("ESBottomBars"));
    m_channels_data = new MultipleES_TransducersBuffer(nullptr);
    m_color_tables = new EchoSounderColorTables();
    m_alerts = ES_Alerts::create(this, QStringLiteral("ESAlerts"));
    m_mark = new MarkClass(nullptr, QStringLiteral("MarkObject"));
    // Range labels of marks follow the operator's depth unit.
    ESOptionsSetup* options = m_setup->getSetupSetup()->getOptionsSetup();
    // The lambda keeps a pointer into m_setup and reads the depth unit each time it runs, so a
    // later unit change reaches the mark labels. It must not run after m_setup is gone.
    m_mark->setDepthUnitSource([options] { return options->getScalesDepth(); });
    m_comms_information = new ESCommunicationInformation(this, QStringLiteral("ComminicationInformation"));
    // This must stay last, because the maps take pointers to children of m_setup and
    // m_local_setup.
    initializeExcludedSettingsMaps();
}

// Builds the four exclusion maps for the junction-box and display sides, each in a plain and a
// with-net variant. A record mapped to an empty list is excluded whole, including every writable
// field of its descendants. Otherwise only the named fields are kept.
void ESDataClass::initializeExcludedSettingsMaps()
{
    ESSetupSetup* setupSetup = m_setup->getSetupSetup();
    NoiseSelfTestContainer* noise = m_setup->getNoiseSelfTest();
    const QStringList kx40 = {QStringLiteral("SoftwareVersion"), QStringLiteral("KX40SerialNumber"),
                              QStringLiteral("IP"), QStringLiteral("MacAddress")};

    ExclusionMap jb;
    // For the second transducer setup only ApprovedPrimary survives a restore.
    jb.insert(setupSetup->getTransducerSelectSetup()->getTransducerSetup2(), {QStringLiteral("ApprovedPrimary")});
    // Each noise result record is listed with an empty list, so all of its values are kept.
    jb.insert(noise->getNoiseTestResultsCh1FreqLow(), {});
    jb.insert(noise->getNoiseTestResultsCh2FreqLow(), {});
    jb.insert(noise->getNoiseTestResultsCh1FreqHigh(), {});
    jb.insert(noise->getNoiseTestResultsCh2FreqHigh(), {});
    jb.insert(m_setup->getSnrCalibSetup(), {QStringLiteral("Ch1LowSavedRes"), QStringLiteral("Ch1HighSavedRes"),
                                            QStringLiteral("Ch2LowSavedRes"), QStringLiteral("Ch2HighSavedRes")});
    jb.insert(m_setup->getKX40Setup(), kx40);
    jb.insert(setupSetup->getOptionsSetup(),
              {QStringLiteral("TransceiverSerialNumber"), QStringLiteral("TranscieverHardwareVersion"),
               QStringLiteral("TranscieverFirmwareVersion"), QStringLiteral("TranscieverCommunicationProtocolVersion")});
    jb.insert(m_setup->getOtherSettings(), {});
    // The plain map is stored before the KX40 entry is inserted again below.
    m_jb_excluded = jb;
    // Inserting the KX40 record again gives the with-net map a longer list for it: the four
    // identity fields plus LocalSFI, SystemName and Group.
    jb.insert(m_setup->getKX40Setup(),
              kx40 + QStringList{QStringLiteral("LocalSFI"), QStringLiteral("SystemName"), QStringLiteral("Group")});
    m_jb_excluded_with_net = jb;

    const QStringList display = {QStringLiteral("SoftwareVersion"), QStringLiteral("DisplaySerialNumber"),
                                 QStringLiteral("IP"), QStringLiteral("MacAddress")};
    const QStringList ports = {QStringLiteral("NmeaPort1Status"), QStringLiteral("NmeaPort2Status"),
                               QStringLiteral("NmeaPort3Status")};
    ExclusionMap local;
    local.insert(m_local_setup->getDisplaySetup(), display);
    local.insert(m_local_setup->getOtherLocalSettings(), ports);
    // Stored before the display entry is widened, as on the junction-box side.
    m_display_excluded = local;
    // The with-net display entry adds LocalSFI, PairedSFI, SystemName and Group to the four
    // display identity fields.
    local.insert(m_local_setup->getDisplaySetup(),
                 display + QStringList{QStringLiteral("LocalSFI"), QStringLiteral("PairedSFI"),
                                       QStringLiteral("SystemName"), QStringLiteral("Group")});
    m_display_excluded_with_net = local;
}

namespace {
using KeptValues = QList<QPair<QPair<SerializableClass*, QByteArray>, QVariant>>;

// The values a restore must leave alone: the listed fields, or every field
// of a record listed without names.
KeptValues keptValues(const SerializableClass::ExclusionMap& excluded)
{
    KeptValues kept;
    for (auto it = excluded.constBegin(); it != excluded.constEnd(); ++it) {
        // A listed record covers its whole subtree: the record itself and each serializable
        // descendant are checked against the same list.
        QList<SerializableClass*> records = it.key()->serializableDescendants();
        records.prepend(it.key());
        for (SerializableClass* record : records) {
            const QMetaObject* meta = record->metaObject();
            // Index 0 is QObject's objectName property, so the scan starts at 1.
            for (int i = 1; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                // Read-only properties are skipped. With a non-empty list, only the named
                // properties pass. For example, the options entry keeps exactly its four
                // transceiver fields.
                if (!property.isWritable() || (!it.value().isEmpty() && !it.value().contains(property.name())))
                    continue;
                // The value is read before the reset. Raw record pointers are stored, so the
                // records must outlive the list.
                kept.append({{record, property.name()}, property.read(record)});
            }
        }
    }
    return kept;
}

// Hooks that run at the end of a default pass may set excluded fields again;
// a factory restore must not touch them, so they are put back.
void putBack(const KeptValues& kept)
{
    for (const auto& entry : kept) {
        SerializableClass* record = entry.first.first;
        // Only values the reset changed are written back, so unchanged fields get no set call.
        if (record->property(entry.first.second.constData()) != entry.second)
            record->setProperty(entry.first.second.constData(), entry.second);
    }
}
}

// Order matters: snapshot, then defaults, then put the values back, and only then serialize and
// save, so what is sent and saved holds the kept values.
void ESDataClass::restoreSetup(const ExclusionMap& excluded)
{
    const KeptValues kept = keptValues(excluded);
    m_setup->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    putBack(kept);
    // Unlike the local restore, the junction-box setup is serialized for communication as well as
    // written to files.
    m_setup->serializePropertiesForCommunication(QStringList());
    m_setup->writeAllChildrenToFiles();
}

void ESDataClass::restoreLocalSetup(const ExclusionMap& excluded)
{
    const KeptValues kept = keptValues(excluded);
    m_local_setup->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    putBack(kept);
    m_local_setup->writeAllChildrenToFiles();
}

void ESDataClass::restoreESSetupToFactorySettings()
{
    // Uses the plain junction-box map: the identity, hardware and saved-result fields listed there
    // survive.
    restoreSetup(m_jb_excluded);
}

void ESDataClass::restoreESSetupToFactorySettings_ExceptIO()
{
    // The _ExceptIO variants use the with-net maps, which additionally keep LocalSFI, SystemName
    // and Group.
    restoreSetup(m_jb_excluded_with_net);
}

void ESDataClass::restoreLocalSetupToFactorySettings()
{
    restoreLocalSetup(m_display_excluded);
}

void ESDataClass::restoreLocalSetupToFactorySettings_ExceptIO()
{
    restoreLocalSetup(m_display_excluded_with_net);
}

void ESDataClass::restoreAllSetupsToFactorySettings()
{
    // The local setup is restored first, then the junction-box setup.
    restoreLocalSetupToFactorySettings();
    restoreESSetupToFactorySettings();
}

void ESDataClass::restoreAllSetupsToFactorySettings_ExceptIO()
{
    restoreLocalSetupToFactorySettings_ExceptIO();
    restoreESSetupToFactorySettings_ExceptIO();
}

void ESDataClass::resetSetupTimestamps()
{
    // Only the setup tree and the communication record are reset; the local setup's timestamps
    // stay as they are.
    m_setup->initReceivedTimestampHash();
    m_comms_information->initReceivedTimestampHash();
}
