#pragma once

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/cu_r210_setup.h"
#include "settings/escommunicationssetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/remotedimmingsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

// A handler registry bound to stand-alone unit setups with their factory
// values, a ports adapter for the handlers' sending, and spies on what the
// handlers send and on the settings texts the setups emit.
struct UnitSetupsFixture
{
    UnitSetupsFixture()
        : comms(nullptr, "CommunicationsSetup")
        , adapter(&comms)
        , kx40(nullptr, "KX40Setup")
        , display(nullptr, "DisplaySetup")
        , options(nullptr, "OptionsSetup")
        , dimming(nullptr, "DimmingSetup")
        , prepared(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort)
        , lists(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI)
        , settingsTexts(SerializableClass::emitter(), &SignalEmitter::signalEmitString)
    {
        for (SerializableClass* record : QList<SerializableClass*>{&comms, &kx40, &display, &options, &dimming})
            record->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        NmeaHandler::setPortsSetupAdapter(&adapter);
        NmeaHandlerContainer::DataRootObjects objects;
        objects.kx40Setup = [this] { return &kx40; };
        objects.displaySetup = [this] { return &display; };
        objects.optionsSetup = [this] { return &options; };
        objects.remoteDimmingSetup = [this] { return &dimming; };
        registry = std::make_unique<NmeaHandlerContainer>(nullptr, objects);
        settingsTexts.clear();
    }
    ~UnitSetupsFixture() { NmeaHandler::setPortsSetupAdapter(nullptr); }

    NmeaHandler* handler(const QString& type) const
    {
        NmeaHandler* standard = registry->getHandler(SystemInformation::instance().systemMnemonic(), type);
        return standard ? standard : registry->getHandler(QLatin1String(NmeaMessage::ProprietaryTalker), type);
    }

    // A parsed sentence as the receiving router hands it on; null when the
    // body does not fit the sentence's fields.
    static std::unique_ptr<NmeaMessage> received(const QString& talker, const QString& type, const QString& body,
                                                 const QString& channel = "UDP", const QString& sourceSfi = QString())
    {
        std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
        if (!message || message->deserializeParameters(body) != 0)
            return nullptr;
        message->setSource_channel(channel);
        message->setSource_sfi(sourceSfi);
        return message;
    }

    // The fields of a complete sentence, after its address.
    static QStringList fieldsOf(const QString& complete)
    {
        const int star = complete.lastIndexOf(QLatin1Char('*'));
        return complete.mid(1, star - 1).split(QLatin1Char(',')).mid(1);
    }

    // The complete sentences sent one by one, and their ports.
    QStringList preparedSentences() const
    {
        QStringList sentences;
        for (const QList<QVariant>& emission : prepared)
            sentences.append(emission.at(1).toString());
        return sentences;
    }
    QList<int> preparedPorts() const
    {
        QList<int> ports;
        for (const QList<QVariant>& emission : prepared)
            ports.append(emission.at(2).value<Port>());
        return ports;
    }

    static bool junctionBox() { return SystemInformation::instance().isSoftwareJB(); }

    ESCommunicationsSetup comms;
    TmpPortsSetupAdapter adapter;
    ESKX40Setup kx40;
    CU_R210_Setup display;
    ESOptionsSetup options;
    RemoteDimmingSetup dimming;
    std::unique_ptr<NmeaHandlerContainer> registry;
    QSignalSpy prepared;
    QSignalSpy lists;
    QSignalSpy settingsTexts;
};
