#pragma once

#include "nmea/nmeahandler.h"
#include "settings/escommunicationssetup.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/serializableclass.h"
#include "settings/serializationcontroller.h"
#include "settings/tmpportssetupadapter.h"

#include <QObject>
#include <QStringList>

#include <memory>

// A controller and an SFI list of their own over the program's data root, recording the PAIR
// sentences and the serialized texts it causes.
class SerializationControllerFixture : public QObject
{
public:
    SerializationControllerFixture()
        : sfis(std::make_unique<ListOfSfisOnNetwork>())
        , adapter(ESDataClass::instance()->getESSetup()->getCommunicationsSetup())
        , controller(std::make_unique<SerializationController>())
    {
        ListOfSfisOnNetwork::setInstance(sfis.get());
        NmeaHandler::setPortsSetupAdapter(&adapter);
        connect(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
            [this](QString type, QString message, Port port, bool) {
                if (port == UDP && type == "PAIR")
                    pairRequests.append(message.section('*', 0, 0));
            });
        connect(SerializableClass::emitter(), &SignalEmitter::signalEmitString, this,
            [this](QString text) { sentTexts.append(text); });
    }
    ~SerializationControllerFixture() override
    {
        NmeaHandler::setPortsSetupAdapter(nullptr);
        ListOfSfisOnNetwork::setInstance(nullptr);
    }

    // Made first, as at start-up: it gives the display its internal SFIs.
    std::unique_ptr<ListOfSfisOnNetwork> sfis;
    TmpPortsSetupAdapter adapter;
    std::unique_ptr<SerializationController> controller;
    QStringList pairRequests;
    QStringList sentTexts;
};
