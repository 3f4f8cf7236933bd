/*
 * Checks the handler registry, which maps a talker and a sentence type to one shared NMEA handler,
 * and how each handler is bound to data records, ports and forwarding flags. initTestCase builds
 * one registry from two counting functors that hand out a runtime record and a dimming setup. The
 * other tests read that same registry, covering lookups and misses, the handler list, a handler
 * left unreachable by a later set, per-handler bindings, and which handlers resend the body they
 * last received. dataRootObjects builds two more registries of its own, one with no records and
 * one from a class-wide setting that it sets and then restores.
 */
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeadata.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/nmeamultiobjecthandler.h"
#include "nmea/nmeaoutputdata.h"
#include "nmea/vevidptdata.h"
#include "nmea/zdadata.h"
#include "settings/esruntime.h"
#include "settings/remotedimmingsetup.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The types that own a handler: 29 standard and 19 proprietary, 48 together, which is the handler
// list size. Factory keys missing here, such as VLW or RSTT, have no handler and appear as
// reserved rows in lookups_data.
const QStringList StandardKeys = {"ACK", "ACN", "ALC", "ALF", "ALR", "ARC", "DBT", "DPT", "GGA", "GSA",
                                  "GLL", "HBT", "HDT", "ZDA", "DBS", "DBK", "XDR", "RMC", "ROT", "SRP",
                                  "DTM", "EPV", "NAK", "MTW", "DAT", "THS", "VBW", "VTG", "DDC"};
const QStringList ProprietaryKeys = {"DPT",    "SYC",       "PAIR",     "SFIACK",   "SFICHK",
                                     "SFITKN", "SFICHANGE", "DEVSTART", "SLP",      "GCF",
                                     "SCF",    "CFGR",      "ERRORTABLE", "ERRORCODE", "VMPCGTER",
                                     "MACA",   "REBOOT",    "ICM",      "PARA"};
// Proprietary lookups and the mnemonic check in bindings both use this constant instead of a
// literal talker.
const QString Proprietary = QString::fromLatin1(NmeaMessage::ProprietaryTalker);

// Null maps to an empty string, so a data row expects no handler by giving an empty class name.
QString classOf(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

} // namespace

class NmeaHandlerContainerTest : public QObject
{
    Q_OBJECT
private:
    // Handed to the registry through its data-root functors; they must outlive m_registry, whose
    // handlers return them from getObject.
    std::unique_ptr<ESRuntime> m_runtime;
    std::unique_ptr<RemoteDimmingSetup> m_dimming;
    // Counts the calls of each functor, so that dataRootObjects can check how often each record
    // was asked for.
    int m_runtimeRequests = 0;
    int m_dimmingRequests = 0;
    std::unique_ptr<NmeaHandlerContainer> m_registry;

    // Turns the object names of bindings_data into live objects; any other name, in practice
    // "none", yields null and so stands for an unbound handler.
    QObject* objectNamed(const QString& name)
    {
        if (name == "navigation")
            return NmeaData::instance();
        if (name == "output")
            return NmeaOutputData::instance();
        if (name == "date and time")
            return NmeaData::instance()->getDateTimeObject();
        if (name == "proprietary depth")
            return NmeaData::instance()->getVeviDtpObject(1);
        if (name == "runtime")
            return m_runtime.get();
        if (name == "dimming")
            return m_dimming.get();
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The records exist before the registry is built, because its constructor calls the
        // functors below and binds handlers to what they return.
        m_runtime = std::make_unique<ESRuntime>(nullptr, "ESRuntime");
        m_dimming = std::make_unique<RemoteDimmingSetup>(nullptr, "DimmingSetup");
        NmeaHandlerContainer::DataRootObjects objects;
        objects.runtime = [this] {
            ++m_runtimeRequests;
            return m_runtime.get();
        };
        objects.remoteDimmingSetup = [this] {
            ++m_dimmingRequests;
            return m_dimming.get();
        };
        m_registry = std::make_unique<NmeaHandlerContainer>(nullptr, objects);
    }

    void cleanupTestCase()
    {
        // The registry goes first, so no handler outlives the records it is bound to.
        m_registry.reset();
        m_dimming.reset();
        m_runtime.reset();
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("handlerClass");
        // The non-proprietary talkers tried here, the empty one included, reach the standard
        // handler. The proprietary talker reaches only proprietary handlers, so GGA under it, and
        // PAIR under any other talker, find nothing. DAT shows that a proprietary factory key can
        // still lack a handler.
        QTest::newRow("GGA from GP") << "GP" << "GGA" << "HandlerGga";
        QTest::newRow("GGA from GN") << "GN" << "GGA" << "HandlerGga";
        QTest::newRow("GGA without talker") << "" << "GGA" << "HandlerGga";
        QTest::newRow("GGA as proprietary") << Proprietary << "GGA" << "";
        QTest::newRow("DPT from II") << "II" << "DPT" << "HandlerDpt";
        QTest::newRow("DPT proprietary") << Proprietary << "DPT" << "HandlerVeviDpt";
        QTest::newRow("PAIR proprietary") << Proprietary << "PAIR" << "HandlerVeviPair";
        QTest::newRow("PAIR lower-case talker") << "pzrw" << "PAIR" << "";
        QTest::newRow("PAIR from another maker") << "VEVI" << "PAIR" << "";
        QTest::newRow("PAIR without talker") << "" << "PAIR" << "";
        QTest::newRow("SRP from SD") << "SD" << "SRP" << "HandlerSrp";
        QTest::newRow("DAT standard") << "SD" << "DAT" << "HandlerDat";
        QTest::newRow("DAT proprietary") << Proprietary << "DAT" << "";
        QTest::newRow("VLW") << "VW" << "VLW" << "";
        QTest::newRow("DPT1 proprietary") << Proprietary << "DPT1" << "";
        QTest::newRow("reserved RSTT") << Proprietary << "RSTT" << "";
        // Types the factory can build but the registry gives no handler; each must return null.
        for (const char* type : {"GSV", "GST", "VHW", "CUR"})
            QTest::newRow(qPrintable(QStringLiteral("reserved ") + type)) << "GP" << type << "";
        QTest::newRow("reserved IIVBW") << "" << "IIVBW" << "";
        for (const char* type : {"RSTO", "STL", "VBWX", "VBWF", "MTWF", "SNF", "CFG", "TST", "DPT2"})
            QTest::newRow(qPrintable(QStringLiteral("reserved proprietary ") + type)) << Proprietary << type << "";
        QTest::newRow("unknown type") << "GP" << "XYZ" << "";
        QTest::newRow("lower-case type") << "GP" << "gga" << "";
        QTest::newRow("empty type") << "GP" << "" << "";
    }

    void lookups()
    {
        QFETCH(QString, talker);
        QFETCH(QString, type);
        QFETCH(QString, handlerClass);
        NmeaHandler* handler = m_registry->getHandler(talker, type);
        QCOMPARE(classOf(handler), handlerClass);
        if (handler)
            QCOMPARE(handler->getType(), type);
    }

    void everyStandardTalkerReachesOneHandler()
    {
        // Standard handlers are shared across talkers: the pointer found under GP must come back
        // for GN, II, SD, XX and the empty talker. DPT, by contrast, keeps separate standard and
        // proprietary handlers.
        NmeaHandler* gga = m_registry->getHandler("GP", "GGA");
        for (const char* talker : {"GN", "", "II", "SD", "XX"})
            QCOMPARE(m_registry->getHandler(talker, "GGA"), gga);
        QVERIFY(m_registry->getHandler("II", "DPT") != m_registry->getHandler(Proprietary, "DPT"));
    }

    // The list holds each table's handlers once, standard ones first.
    void handlerList()
    {
        const QList<NmeaHandler*> list = m_registry->getHandlerList();
        QCOMPARE(list.size(), 48);
        // Building both sets through getHandler ties the list to the lookups. 29 distinct standard
        // and 19 distinct proprietary handlers mean no two keys share one, and the list's first 29
        // entries must be the standard set, the remaining 19 the proprietary one.
        QSet<NmeaHandler*> standard;
        for (const QString& key : StandardKeys)
            standard.insert(m_registry->getHandler("SD", key));
        QSet<NmeaHandler*> proprietary;
        for (const QString& key : ProprietaryKeys)
            proprietary.insert(m_registry->getHandler(Proprietary, key));
        QCOMPARE(standard.size(), 29);
        QCOMPARE(proprietary.size(), 19);
        QVERIFY(!standard.contains(nullptr));
        QVERIFY(!proprietary.contains(nullptr));
        QCOMPARE(QSet<NmeaHandler*>(list.begin(), list.begin() + 29), standard);
        QCOMPARE(QSet<NmeaHandler*>(list.begin() + 29, list.end()), proprietary);
        // A second call yields the same pointers in the same order.
        QCOMPARE(list, m_registry->getHandlerList());
    }

    // The SRP handler of the product set is replaced by that of the common
    // set; it stays a child of the registry but cannot be reached.
    void replacedHandlerStaysAChild()
    {
        // Only direct children count, so objects owned by a handler stay out of the tally of 49,
        // one more than the 48 listed.
        const QList<NmeaHandler*> children =
            m_registry->findChildren<NmeaHandler*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), 49);
        const QList<NmeaHandler*> list = m_registry->getHandlerList();
        QList<NmeaHandler*> unreachable;
        for (NmeaHandler* child : children) {
            if (!list.contains(child))
                unreachable.append(child);
        }
        QCOMPARE(unreachable.size(), 1);
        QCOMPARE(classOf(unreachable.first()), QString("HandlerSrp"));
        QVERIFY(m_registry->getHandler("SD", "SRP") != unreachable.first());
    }

    void bindings_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("handlerClass");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("periodic");
        QTest::addColumn<int>("factor");
        QTest::addColumn<bool>("udp");
        QTest::addColumn<bool>("justForwarded");
        QTest::addColumn<bool>("proprietary");
        QTest::addColumn<bool>("forward");

        const QString n = "none";
        // Names the row after talker and type, streams those two columns and returns the row, so
        // each caller can stream the remaining nine.
        auto row = [](const QString& talker, const QString& type) {
            return &(QTest::newRow(qPrintable(talker + " " + type)) << talker << type);
        };
        // Alert sentences are passed on, never stored.
        for (const char* type : {"ACK", "ACN", "ALC", "ALF", "ALR", "ARC"}) {
            // The class name is built from the type with a capital first letter and the rest in
            // lower case, so ALC expects HandlerAlc.
            const QString name = QString::fromLatin1(type);
            *row("SD", name) << "Handler" + name.left(1) + name.mid(1).toLower() << n << n << false << 1 << false
                             << true << false << false;
        }
        // These read from and write to the navigation data and are sent periodically. Of all the
        // rows, only HBT below has a sending interval factor other than 1 (30).
        for (const char* type : {"DBT", "DPT", "GGA", "GSA", "GLL", "DBS", "DBK", "DTM"}) {
            const QString name = QString::fromLatin1(type);
            *row("SD", name) << "Handler" + name.left(1) + name.mid(1).toLower() << "navigation" << "navigation"
                             << true << 1 << false << false << false << false;
        }
        *row("SD", "RMC") << "HandlerRmc" << "navigation" << "navigation" << false << 1 << false << false << false
                          << false;
        *row("SD", "HBT") << "HandlerHbt" << n << n << true << 30 << true << false << false << false;
        // Bound to the navigation data, but they take the output data as their output object.
        for (const char* type : {"HDT", "ROT", "MTW"}) {
            const QString name = QString::fromLatin1(type);
            *row("SD", name) << "Handler" + name.left(1) + name.mid(1).toLower() << "navigation" << "output" << true
                             << 1 << false << false << false << false;
        }
        *row("SD", "ZDA") << "HandlerZda" << "date and time" << "date and time" << true << 1 << false << false
                          << false << false;
        *row("SD", "XDR") << "HandlerXdr" << n << n << false << 1 << false << false << false << false;
        *row("SD", "SRP") << "HandlerSrp" << n << n << false << 1 << true << false << false << false;
        *row("SD", "EPV") << "HandlerEpv" << n << n << false << 1 << false << false << false << false;
        *row("SD", "NAK") << "HandlerNak" << n << n << false << 1 << false << false << true << false;
        *row("SD", "DAT") << "HandlerDat" << "runtime" << "runtime" << false << 1 << false << false << false << false;
        *row("SD", "THS") << "HandlerThs" << "runtime" << "runtime" << false << 1 << false << false << false << false;
        *row("SD", "VBW") << "HandlerVbw" << "navigation" << "output" << false << 1 << false << false << false
                          << false;
        *row("SD", "VTG") << "HandlerVtg" << "navigation" << "navigation" << false << 1 << false << false << false
                          << false;
        *row("SD", "DDC") << "HandlerDdc" << "dimming" << "dimming" << false << 1 << true << false << false << true;
        *row(Proprietary, "DPT") << "HandlerVeviDpt" << "proprietary depth" << "proprietary depth" << true << 1
                                 << false << false << true << false;
        // The class suffixes are listed explicitly because their capitals, as in SfiAck, cannot be
        // derived from the type.
        const QList<QPair<QString, QString>> proprietaryRows = {
            {"SYC", "Syc"},       {"PAIR", "Pair"},         {"SFIACK", "SfiAck"},
            {"SFICHK", "SfiChk"}, {"SFITKN", "SfiTkn"},     {"SFICHANGE", "SfiChange"},
            {"DEVSTART", "DevStart"}, {"SLP", "Slp"},       {"GCF", "Gcf"},
            {"SCF", "Scf"},       {"CFGR", "Cfgr"},         {"ERRORTABLE", "Errortable"},
            {"ERRORCODE", "Errorcode"}, {"VMPCGTER", "Vmpcgter"}, {"MACA", "Maca"},
            {"REBOOT", "Reboot"}, {"ICM", "Icm"},           {"PARA", "Para"}};
        // Proprietary types sent over UDP; the other eight of the 18 rows stay off it.
        const QSet<QString> onNetwork = {"PAIR", "SFIACK", "SFICHK", "SFITKN", "SFICHANGE",
                                         "DEVSTART", "CFGR", "ERRORTABLE", "ERRORCODE", "REBOOT"};
        for (const auto& entry : proprietaryRows)
            *row(Proprietary, entry.first) << "HandlerVevi" + entry.second << n << n << false << 1
                                           << onNetwork.contains(entry.first) << false << true << false;
    }

    void bindings()
    {
        QFETCH(QString, talker);
        QFETCH(QString, type);
        QFETCH(QString, handlerClass);
        QFETCH(QString, object);
        QFETCH(QString, output);
        QFETCH(bool, periodic);
        QFETCH(int, factor);
        QFETCH(bool, udp);
        QFETCH(bool, justForwarded);
        QFETCH(bool, proprietary);
        QFETCH(bool, forward);

        NmeaHandler* handler = m_registry->getHandler(talker, type);
        QCOMPARE(classOf(handler), handlerClass);
        // The registry is the parent of each handler it builds, so it owns them.
        QCOMPARE(handler->parent(), m_registry.get());
        QCOMPARE(handler->getObject(), objectNamed(object));
        QCOMPARE(handler->getOutput_object(), objectNamed(output));
        QCOMPARE(handler->getIs_sent_periodically(), periodic);
        QCOMPARE(handler->getSendingIntervalFactor(), factor);
        QList<Port> ports = udp ? QList<Port>({UDP}) : QList<Port>();
        // The junction box also passes dimming on to its first serial port.
        if (type == "DDC" && SystemInformation::instance().isSoftwareJB())
            ports.append(Serial_1);
        QCOMPARE(handler->getListOfPorts(), ports);
        QCOMPARE(handler->isJustForwarded(), justForwarded);
        // NAK is looked up under SD but is flagged proprietary, so its expected mnemonic below is
        // the proprietary talker.
        QCOMPARE(handler->isProprietary(), proprietary);
        QCOMPARE(handler->forwardToAndFromCu(), forward);
        // No handler is created without a talker of its own.
        QCOMPARE(handler->mnemonic_code(), proprietary ? Proprietary : QString("SD"));
    }

    // The proprietary depth handler sends one sentence per record of its list.
    void proprietaryDepthHandlerHoldsTheStoreRecord()
    {
        // The cast succeeds only for a multi-object handler, whose list must hold record 1 of the
        // depth store and nothing else.
        auto* handler = qobject_cast<NmeaMultiObjectHandler*>(m_registry->getHandler(Proprietary, "DPT"));
        QVERIFY(handler);
        QCOMPARE(handler->objects(), QList<QObject*>({NmeaData::instance()->getVeviDtpObject(1)}));
    }

    // The handlers that send again the body they received last: a received
    // body comes back verbatim; every other handler builds its own.
    void sentAsReceived()
    {
        const QSet<QString> keepBody = {"GGA", "GSA", "GLL", "RMC", "DTM", "VTG"};
        int checked = 0;
        for (NmeaHandler* handler : m_registry->getHandlerList()) {
            // The talker follows the handler's proprietary flag, so the factory builds the
            // matching message class. NAK is flagged proprietary, but its message exists only in
            // the standard table, so of the 48 handlers it alone gets null.
            const QString talker = handler->isProprietary() ? Proprietary : QString("GP");
            std::unique_ptr<NmeaMessage> received(NmeaBaseFactory::createInstance(talker, handler->getType()));
            if (!received)
                continue;
            ++checked;
            // Unbound for the check, so that no store of the program changes.
            QObject* object = handler->getObject();
            handler->setObject(nullptr);
            // The text goes in as the message's parameters, so a handler that keeps the received
            // body must send exactly this text.
            received->deserializeParameters("KEPT,BODY");
            handler->writeObjectProperties(received.get());
            handler->setObject(object);
            const QString sent = handler->getMessageStringsList().join(QString());
            // The equality makes the check two-sided: keep-body handlers must include the text and
            // every other handler must not. On failure, the message shows the type and the sent
            // text.
            QVERIFY2(sent.contains("KEPT,BODY") == keepBody.contains(handler->getType()),
                     qPrintable(handler->getType() + ": " + sent));
        }
        QCOMPARE(checked, 47); // the proprietary-flagged NAK has no sentence of its own
    }

    // Each data-root record is asked for once; without them the handlers
    // stay unbound.
    void dataRootObjects()
    {
        // Only the registry from initTestCase used these functors. DAT and THS both bind the
        // runtime record, yet its functor ran once, so records are fetched once per registry
        // rather than once per handler.
        QCOMPARE(m_runtimeRequests, 1);
        QCOMPARE(m_dimmingRequests, 1);

        // Empty functors still yield the handlers, but leave the record-bound ones with neither
        // object nor output object.
        NmeaHandlerContainer unbound(nullptr, NmeaHandlerContainer::DataRootObjects());
        for (const char* type : {"DAT", "THS", "DDC"}) {
            QVERIFY(!unbound.getHandler("SD", type)->getObject());
            QVERIFY(!unbound.getHandler("SD", type)->getOutput_object());
        }

        // Declared before bound, so it is destroyed after the registry that binds to it.
        ESRuntime runtime(nullptr, "ESRuntime");
        NmeaHandlerContainer::DataRootObjects configured;
        configured.runtime = [&runtime] { return &runtime; };
        // The single-argument constructor takes its records from the class-wide setting. Saving
        // the setting and restoring it right after construction limits the change to this
        // registry.
        const NmeaHandlerContainer::DataRootObjects previous = NmeaHandlerContainer::dataRootObjects();
        NmeaHandlerContainer::setDataRootObjects(configured);
        NmeaHandlerContainer bound(nullptr);
        NmeaHandlerContainer::setDataRootObjects(previous);
        // THS still holds the runtime after the setting is restored, so binding happens at
        // construction; DDC stays unbound because configured gives no dimming setup.
        QCOMPARE(bound.getHandler("SD", "THS")->getObject(), &runtime);
        QVERIFY(!bound.getHandler("SD", "DDC")->getObject());
    }
};

ES_TEST(NmeaHandlerContainerTest)
#include "nmeahandlercontainertest.moc"
