#pragma once

#include "nmea/nmeahandler.h"

#include <QPointer>

class ESSetup;
class EsTransducerSetup;

// Transducer measurements: a draft measurement in metres whose identifier
// names a mounting position becomes the draft of every transducer mounted
// there, which is then sent to the peer and saved.
class HandlerXdr : public NmeaHandler
{
    Q_OBJECT
public:
    // setup: the root setup holding the transducer setups (not owned); without
    // it received drafts are dropped.
    explicit HandlerXdr(QObject* parent, ESSetup* setup = nullptr);

    // The mounting position (0 Fwd, 1 Aft, 2 Port, 3 Strb) an identifier
    // names, or -1 when it names none.
    static int mountingPosition(const QString& transducerId);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    static bool isAcceptableDraft(EsTransducerSetup* transducer, double draft);

    QPointer<ESSetup> m_setup;
};
