#pragma once

#include "nmea/nmeahandler.h"

#include <QPointer>

class ESSetup;
class EsTransducerSetup;
class QTimer;

// Transducer measurements: a draft measurement in metres whose identifier
// names a mounting position becomes the draft of every transducer mounted
// there, which is then sent to the peer and saved. Only a changed draft is
// taken, and each transducer's file is written at most once a spacing.
class HandlerXdr : public NmeaHandler
{
    Q_OBJECT
public:
    // setup: the root setup holding the transducer setups (not owned); without
    // it received drafts are dropped.
    explicit HandlerXdr(QObject* parent, ESSetup* setup = nullptr);
    // Saves a draft still waiting for its spacing to end.
    ~HandlerXdr() override;

    // The mounting position (0 Fwd, 1 Aft, 2 Port, 3 Strb) an identifier
    // names, or -1 when it names none.
    static int mountingPosition(const QString& transducerId);

    static constexpr int kSaveSpacingMs = 5000;

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    static bool isAcceptableDraft(EsTransducerSetup* transducer, double draft);
    // Writes the file now, or at the end of the spacing when it was written
    // less than a spacing ago.
    void save(EsTransducerSetup* transducer);
    // End of a spacing: writes what waited, which starts the next spacing.
    void saveWaiting();

    QPointer<ESSetup> m_setup;
    QTimer* m_save_spacing_timer = nullptr;
    QList<QPointer<EsTransducerSetup>> m_saved_in_spacing;
    QList<QPointer<EsTransducerSetup>> m_waiting_for_save;
};
