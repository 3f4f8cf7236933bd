#pragma once

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/cu_r210_setup.h"
#include "settings/escommunicationssetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/remotedimmingsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QStringList>

#include <memory>

// A handler registry bound to stand-alone unit setups with their factory
// values, a ports adapter for the handlers' sending, an SFI list of its own,
// and spies on what the handlers send and on the settings texts the setups
// emit.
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
        ListOfSfisOnNetwork::setInstance(&sfis);
        NmeaHandlerContainer::DataRootObjects objects;
        objects.kx40Setup = [this] { return &kx40; };
        objects.displaySetup = [this] { return &display; };
        objects.optionsSetup = [this] { return &options; };
        objects.remoteDimmingSetup = [this] { return &dimming; };
        registry = std::make_unique<NmeaHandlerContainer>(nullptr, objects);
        settingsTexts.clear();
    }
    ~UnitSetupsFixture()
    {
        NmeaHandler::setPortsSetupAdapter(nullptr);
        ListOfSfisOnNetwork::setInstance(nullptr);
    }

    NmeaHandler* handler(const QString& type) const
    {
        NmeaHandler* standard = registry->getHandler(SystemInformation::instance().systemMnemonic(), type);
        return standard ? standard : registry->getHandler(QLatin1String(NmeaMessage::ProprietaryTalker), type);
    }

    // The other program's SFI on the internal link: the one network sender
    // (beside trusted SFIs) whose commands change this unit.
    static QString pairedProgramSfi() { return junctionBox() ? "XX9998" : "KV9998"; }

    // A parsed sentence as the receiving router hands it on; null when the
    // body does not fit the sentence's fields. By default it comes from the
    // paired program.
    static std::unique_ptr<NmeaMessage> received(const QString& talker, const QString& type, const QString& body,
                                                 const QString& channel = "UDP",
                                                 const QString& sourceSfi = pairedProgramSfi())
    {
        std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
        if (!message || message->deserializeParameters(body) != 0)
            return nullptr;
        message->setSource_channel(channel);
        message->setSource_sfi(sourceSfi);
        return message;
    }

    // Hands a sentence to the handler of its type, as the receiving router
    // does after parsing it.
    void receive(const QString& talker, const QString& type, const QString& body, const QString& channel = "UDP",
                 const QString& sourceSfi = pairedProgramSfi()) const
    {
        auto message = received(talker, type, body, channel, sourceSfi);
        QVERIFY2(message, qPrintable("does not parse: " + type + "," + body));
        handler(type)->handleReceivedMessage(message.get());
    }

    // The sentences without checksum and line end.
    static QStringList withoutChecksums(const QStringList& sentences)
    {
        QStringList result;
        for (const QString& sentence : sentences)
            result.append(sentence.left(sentence.lastIndexOf(QLatin1Char('*'))));
        return result;
    }

    // "Name=value" of each single-property text sent to the peer program,
    // without its time stamp.
    QStringList settingsAssignments() const
    {
        QStringList result;
        for (const QList<QVariant>& emission : settingsTexts) {
            const QString assignment = emission.at(0).toString().section(QLatin1Char(','), -1);
            result.append(QString(assignment).remove(QRegularExpression(QStringLiteral("\\(\\d*\\)"))));
        }
        return result;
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
    // The program's SFI list as it is after start-up.
    ListOfSfisOnNetwork sfis;
    std::unique_ptr<NmeaHandlerContainer> registry;
    QSignalSpy prepared;
    QSignalSpy lists;
    QSignalSpy settingsTexts;
};
