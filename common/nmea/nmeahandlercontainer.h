#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CU_R210_Setup;
class ESKX40Setup;
class ESOptionsSetup;
class ESRuntime;
class ESSetup;
class NmeaHandler;
class RemoteDimmingSetup;

// The one registry of sentence handlers: it creates every handler the
// program uses (both programs the same set), keeps the standard ones by
// sentence type and the proprietary ones by the identifier after the
// proprietary talker, and answers which handler serves a talker and type.
// The handlers are its children.
class NmeaHandlerContainer : public QObject
{
    Q_OBJECT
public:
    // Where the registry takes the records of the settings root that some
    // handlers bind to. Each function is asked once, while the handlers are
    // created; a missing function or a null answer leaves the handler unbound.
    struct DataRootObjects
    {
        std::function<ESRuntime*()> runtime;                   // DAT and THS
        std::function<RemoteDimmingSetup*()> remoteDimmingSetup; // DimmingSetup of ESLocalSetup: DDC
        std::function<ESSetup*()> setup;                         // the root setup: XDR (transducer drafts)
        // KX40Setup of ESSetup, DisplaySetup of ESLocalSetup and OptionsSetup
        // of its SetupSetup: configuration, standby, restart and EPV.
        std::function<ESKX40Setup*()> kx40Setup;
        std::function<CU_R210_Setup*()> displaySetup;
        std::function<ESOptionsSetup*()> optionsSetup;
    };

    // Replaces where the handlers find their records (tests); by default they
    // bind to the records of ESDataClass. Must be called before instance().
    static void setDataRootObjects(const DataRootObjects& objects);
    static DataRootObjects dataRootObjects();

    // Created without parent on the first call, with the objects set above.
    static NmeaHandlerContainer* instance();
    // The registry that holds a handler (its parent), else the program's one;
    // handlers ask it for the other handlers they work with.
    static NmeaHandlerContainer* registryOf(const QObject* handler);

    explicit NmeaHandlerContainer(QObject* parent = nullptr);
    NmeaHandlerContainer(QObject* parent, const DataRootObjects& objects);

    // The proprietary talker searches the proprietary table (exact case);
    // every other talker, also none, the standard table. Null when absent.
    NmeaHandler* getHandler(const QString& talker, const QString& type) const;
    QList<NmeaHandler*> getHandlerList() const { return m_handlers; }

    // The handler of talker and type in the registry that owns handler (its
    // parent); null when there is none. Handlers answer through each other.
    static NmeaHandler* handlerBeside(const NmeaHandler* handler, const QString& talker, const QString& type);

private:
    // The unit setups, asked for once and handed to the handlers that use them.
    struct UnitSetups
    {
        ESKX40Setup* kx40 = nullptr;
        CU_R210_Setup* display = nullptr;
        ESOptionsSetup* options = nullptr;
    };

    void initializeMessageHandlers();
    void initHandlersTKA(const UnitSetups& setups);
    void initCommonHandlers(const UnitSetups& setups);
    // A second handler under one key replaces the first, which stays a child.
    void addStandard(const QString& type, NmeaHandler* handler);
    void addProprietary(const QString& identifier, NmeaHandler* handler);
    template <typename Record>
    static Record* dataRootObject(const std::function<Record*()>& source)
    {
        return source ? source() : nullptr;
    }

    DataRootObjects m_data_root;
    QHash<QString, NmeaHandler*> m_standard;
    QHash<QString, NmeaHandler*> m_proprietary;
    QList<NmeaHandler*> m_handlers;
};
