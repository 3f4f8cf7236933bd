/*
 * Builds and looks up the registry of sentence handlers. Construction asks the configured
 * data-root functions once for the unit records, creates the handler objects as children, files
 * them in two hashes (standard by sentence type, proprietary by identifier) and then copies both
 * hashes into one list. The data-root configuration lives in one function-local copy;
 * setDataRootObjects replaces it, and every registry built afterwards, including the first one
 * from instance(), copies whatever is set at that moment. Handlers find their own registry through
 * their parent, with registryOf falling back to the program's registry and handlerBeside falling
 * back to null.
 */
#include "nmeahandlercontainer.h"

#include "nmea/handlers/handlerack.h"
#include "nmea/handlers/handleracn.h"
#include "nmea/handlers/handleralc.h"
#include "nmea/handlers/handleralf.h"
#include "nmea/handlers/handleralr.h"
#include "nmea/handlers/handlerarc.h"
#include "nmea/handlers/handlerdat.h"
#include "nmea/handlers/handlerdbk.h"
#include "nmea/handlers/handlerdbs.h"
#include "nmea/handlers/handlerdbt.h"
#include "nmea/handlers/handlerddc.h"
#include "nmea/handlers/handlerdpt.h"
#include "nmea/handlers/handlerdtm.h"
#include "nmea/handlers/handlerepv.h"
#include "nmea/handlers/handlergga.h"
#include "nmea/handlers/handlergll.h"
#include "nmea/handlers/handlergsa.h"
#include "nmea/handlers/handlerhbt.h"
#include "nmea/handlers/handlerhdt.h"
#include "nmea/handlers/handlermtw.h"
#include "nmea/handlers/handlernak.h"
#include "nmea/handlers/handlerrmc.h"
#include "nmea/handlers/handlerrot.h"
#include "nmea/handlers/handlersrp.h"
#include "nmea/handlers/handlerths.h"
#include "nmea/handlers/handlervbw.h"
#include "nmea/handlers/handlervevicfgr.h"
#include "nmea/handlers/handlervevidevstart.h"
#include "nmea/handlers/handlervevidpt.h"
#include "nmea/handlers/handlervevierrorcode.h"
#include "nmea/handlers/handlervevierrortable.h"
#include "nmea/handlers/handlervevigcf.h"
#include "nmea/handlers/handlerveviicm.h"
#include "nmea/handlers/handlervevimaca.h"
#include "nmea/handlers/handlervevipair.h"
#include "nmea/handlers/handlervevipara.h"
#include "nmea/handlers/handlervevireboot.h"
#include "nmea/handlers/handlerveviscf.h"
#include "nmea/handlers/handlervevisfiack.h"
#include "nmea/handlers/handlervevisfichange.h"
#include "nmea/handlers/handlervevisfichk.h"
#include "nmea/handlers/handlervevisfitkn.h"
#include "nmea/handlers/handlervevislp.h"
#include "nmea/handlers/handlervevisyc.h"
#include "nmea/handlers/handlervevivmpcgter.h"
#include "nmea/handlers/handlervtg.h"
#include "nmea/handlers/handlerxdr.h"
#include "nmea/handlers/handlerzda.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeamessage.h"
#include "settings/cu_r210_setup.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/remotedimmingsetup.h"
#include "system/systeminformation.h"

namespace {

// By default the handlers bind to the records of the program's data root.
NmeaHandlerContainer::DataRootObjects dataRootOfProgram()
{
    // Each lambda calls ESDataClass::instance() only when it is invoked, so building this struct
    // does not touch the data root; the records are reached later, in initializeMessageHandlers.
    NmeaHandlerContainer::DataRootObjects objects;
    objects.runtime = [] { return ESDataClass::instance()->getESRuntime(); };
    objects.remoteDimmingSetup = [] { return ESDataClass::instance()->getESLocalSetup()->getDimmingSetup(); };
    objects.setup = [] { return ESDataClass::instance()->getESSetup(); };
    objects.kx40Setup = [] { return ESDataClass::instance()->getESSetup()->getKX40Setup(); };
    objects.displaySetup = [] { return ESDataClass::instance()->getESLocalSetup()->getDisplaySetup(); };
    objects.optionsSetup = [] { return ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup(); };
    return objects;
}

NmeaHandlerContainer::DataRootObjects& configuredDataRoot()
{
    // Initialised on the first call from either setDataRootObjects or instance(). Because this is
    // a static reference target, a set made before the first registry is built is seen by it,
    // while registries that already exist keep their own copy in m_data_root.
    static NmeaHandlerContainer::DataRootObjects objects = dataRootOfProgram();
    return objects;
}

} // namespace

void NmeaHandlerContainer::setDataRootObjects(const DataRootObjects& objects)
{
    // Only affects registries constructed after this call, since each constructor copies the
    // configuration.
    configuredDataRoot() = objects;
}

NmeaHandlerContainer::DataRootObjects NmeaHandlerContainer::dataRootObjects()
{
    return configuredDataRoot();
}

NmeaHandlerContainer* NmeaHandlerContainer::instance()
{
    // Built once, without parent, and never deleted; later calls to setDataRootObjects no longer
    // change it.
    static NmeaHandlerContainer* registry = new NmeaHandlerContainer(nullptr, configuredDataRoot());
    return registry;
}

NmeaHandlerContainer* NmeaHandlerContainer::registryOf(const QObject* handler)
{
    // A null handler, or one whose parent is not a container (for example an unparented one),
    // yields the program's registry, which may create it on this call.
    auto* registry = handler ? qobject_cast<NmeaHandlerContainer*>(handler->parent()) : nullptr;
    return registry ? registry : instance();
}

// Delegates with the current shared configuration, so a test that called setDataRootObjects first
// gets its own records here.
NmeaHandlerContainer::NmeaHandlerContainer(QObject* parent)
    : NmeaHandlerContainer(parent, configuredDataRoot())
{
}

NmeaHandlerContainer::NmeaHandlerContainer(QObject* parent, const DataRootObjects& objects)
    : QObject(parent)
    , m_data_root(objects)
{
    // Must run before the loops below, which copy the already filled hashes into m_handlers.
    initializeMessageHandlers();
    // Standard handlers first, then the proprietary ones; within a table the
    // order is the hash order, which nothing may depend on.
    for (NmeaHandler* handler : qAsConst(m_standard))
        m_handlers.append(handler);
    // Proprietary handlers come after all standard ones, so a list consumer sees each standard
    // handler before any proprietary one.
    for (NmeaHandler* handler : qAsConst(m_proprietary))
        m_handlers.append(handler);
}

NmeaHandler* NmeaHandlerContainer::getHandler(const QString& talker, const QString& type) const
{
    // The comparison is exact and case-sensitive; an empty talker therefore goes to the standard
    // table.
    const QHash<QString, NmeaHandler*>& table =
        talker == QLatin1String(NmeaMessage::ProprietaryTalker) ? m_proprietary : m_standard;
    return table.value(type, nullptr);
}

NmeaHandler* NmeaHandlerContainer::handlerBeside(const NmeaHandler* handler, const QString& talker,
                                                const QString& type)
{
    // Unlike registryOf, there is no fallback here: a handler without a container parent gets
    // null.
    const auto* registry = handler ? qobject_cast<const NmeaHandlerContainer*>(handler->parent()) : nullptr;
    return registry ? registry->getHandler(talker, type) : nullptr;
}

void NmeaHandlerContainer::initializeMessageHandlers()
{
    // Other products of the family register sets of their own; the echo
    // sounder is the only product of this system.
    UnitSetups setups;
    // Each setup function is called exactly once here; a missing function or null result is passed
    // on as null to every handler that takes that setup.
    setups.kx40 = dataRootObject(m_data_root.kx40Setup);
    setups.display = dataRootObject(m_data_root.displaySetup);
    setups.options = dataRootObject(m_data_root.optionsSetup);
    // Only this product type gets the TKA set; any other product type ends up with just the common
    // handlers.
    if (SystemInformation::instance().productType() == QLatin1String("TKA100"))
        initHandlersTKA(setups);
    // Runs after the TKA set, so for TKA100 the common SRP handler is inserted second and replaces
    // the TKA one in the standard table and thus in m_handlers, while the first SRP object stays a
    // child.
    initCommonHandlers(setups);
}

void NmeaHandlerContainer::initHandlersTKA(const UnitSetups& setups)
{
    addStandard(QStringLiteral("ACK"), new HandlerAck(this));
    addStandard(QStringLiteral("ACN"), new HandlerAcn(this));
    addStandard(QStringLiteral("ALC"), new HandlerAlc(this));
    addStandard(QStringLiteral("ALF"), new HandlerAlf(this));
    addStandard(QStringLiteral("ALR"), new HandlerAlr(this));
    addStandard(QStringLiteral("ARC"), new HandlerArc(this));
    addStandard(QStringLiteral("DBT"), new HandlerDbt(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("GGA"), new HandlerGga(this));
    addStandard(QStringLiteral("GSA"), new HandlerGsa(this));
    addStandard(QStringLiteral("GLL"), new HandlerGll(this));
    addStandard(QStringLiteral("HBT"), new HandlerHbt(this));
    addStandard(QStringLiteral("HDT"), new HandlerHdt(this));
    addStandard(QStringLiteral("ZDA"), new HandlerZda(this));
    addStandard(QStringLiteral("DBS"), new HandlerDbs(this));
    addStandard(QStringLiteral("DBK"), new HandlerDbk(this));
    // XDR is the only handler bound to the root setup, so that function is asked only when the TKA
    // set is built.
    addStandard(QStringLiteral("XDR"), new HandlerXdr(this, dataRootObject(m_data_root.setup)));
    addStandard(QStringLiteral("RMC"), new HandlerRmc(this));
    addStandard(QStringLiteral("ROT"), new HandlerRot(this));
    addStandard(QStringLiteral("SRP"), new HandlerSrp(this));
    addStandard(QStringLiteral("DTM"), new HandlerDtm(this));
    addStandard(QStringLiteral("EPV"), new HandlerEpv(this, setups.kx40, setups.display, setups.options));
    addStandard(QStringLiteral("NAK"), new HandlerNak(this));
    addStandard(QStringLiteral("MTW"), new HandlerMtw(this));
    // Shares the key DPT with the standard handler above, but lives in the proprietary hash, so
    // both stay reachable, chosen by talker in getHandler.
    addProprietary(QStringLiteral("DPT"), new HandlerVeviDpt(this));
    addProprietary(QStringLiteral("SYC"), new HandlerVeviSyc(this));

    // Asked once and shared by DAT and THS; a null runtime leaves both unbound.
    ESRuntime* runtime = dataRootObject(m_data_root.runtime);

    addStandard(QStringLiteral("DAT"), new HandlerDat(this, runtime));

    // THS goes to the runtime record rather than to the navigation store.
    auto* ths = new HandlerThs(this);
    // Set after construction, this replaces whatever objects the handler's constructor bound, for
    // reading and for sending alike.
    ths->setObject(runtime);
    ths->setOutput_object(runtime);
    // Cleared after construction, whatever periodic flag the handler's constructor passed; the
    // same is done for VBW and VTG below.
    ths->setIs_sent_periodically(false);
    addStandard(QStringLiteral("THS"), ths);

    auto* vbw = new HandlerVbw(this);
    vbw->setIs_sent_periodically(false);
    addStandard(QStringLiteral("VBW"), vbw);

    auto* vtg = new HandlerVtg(this);
    vtg->setIs_sent_periodically(false);
    addStandard(QStringLiteral("VTG"), vtg);
}

void NmeaHandlerContainer::initCommonHandlers(const UnitSetups& setups)
{
    // The remote dimming function is called only here, once per registry, for every product type.
    addStandard(QStringLiteral("DDC"), new HandlerDdc(this, dataRootObject(m_data_root.remoteDimmingSetup)));
    addStandard(QStringLiteral("SRP"), new HandlerSrp(this));
    // Proprietary keys are the identifier that follows the proprietary talker, so a PAIR sentence
    // is found by getHandler with that talker and type PAIR.
    addProprietary(QStringLiteral("PAIR"), new HandlerVeviPair(this));
    addProprietary(QStringLiteral("SFIACK"), new HandlerVeviSfiAck(this));
    addProprietary(QStringLiteral("SFICHK"), new HandlerVeviSfiChk(this));
    addProprietary(QStringLiteral("SFITKN"), new HandlerVeviSfiTkn(this));
    addProprietary(QStringLiteral("SFICHANGE"), new HandlerVeviSfiChange(this));
    addProprietary(QStringLiteral("DEVSTART"), new HandlerVeviDevStart(this));
    addProprietary(QStringLiteral("SLP"), new HandlerVeviSlp(this, setups.kx40, setups.display));
    addProprietary(QStringLiteral("GCF"), new HandlerVeviGcf(this, setups.kx40, setups.display, setups.options));
    addProprietary(QStringLiteral("SCF"), new HandlerVeviScf(this, setups.kx40, setups.display));
    addProprietary(QStringLiteral("CFGR"), new HandlerVeviCfgr(this));
    addProprietary(QStringLiteral("ERRORTABLE"), new HandlerVeviErrortable(this));
    addProprietary(QStringLiteral("ERRORCODE"), new HandlerVeviErrorcode(this));
    addProprietary(QStringLiteral("VMPCGTER"), new HandlerVeviVmpcgter(this));
    addProprietary(QStringLiteral("MACA"), new HandlerVeviMaca(this, setups.kx40, setups.display));
    addProprietary(QStringLiteral("REBOOT"), new HandlerVeviReboot(this, setups.kx40, setups.display));
    addProprietary(QStringLiteral("ICM"), new HandlerVeviIcm(this, setups.kx40));
    addProprietary(QStringLiteral("PARA"), new HandlerVeviPara(this));
}

// QHash::insert overwrites an existing key; the earlier handler is neither deleted nor listed, and
// is destroyed only with the container as its parent.
void NmeaHandlerContainer::addStandard(const QString& type, NmeaHandler* handler)
{
    m_standard.insert(type, handler);
}

void NmeaHandlerContainer::addProprietary(const QString& identifier, NmeaHandler* handler)
{
    // Same replacement rule as addStandard, applied to the proprietary table.
    m_proprietary.insert(identifier, handler);
}
