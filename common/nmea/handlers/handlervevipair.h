#pragma once

#include "nmea/nmeahandler.h"

class CU_R210_Setup;
class QTimer;

// Pairing of a display with a junction box. The junction box answers every
// request addressed to it with an acknowledgement and, on a pairing, sends
// the display its whole setup (to displays on the network at most once a
// spacing, requests meanwhile answered together at its end). The display asks for a pairing whenever it
// needs the junction box's setup again.
class HandlerVeviPair : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviPair(QObject* parent);

    // Junction box only; a display ignores PAIR.
    void handleReceivedMessage(NmeaMessage* message) override;

    // One pairing request from the display setup's own to its paired SFI,
    // after the setup stamps are reset so that the answer is taken whole.
    void sendSinglePairMessage();

    void ackPairedReceived();
    void ackUnpairedReceived();

    bool isPairAcknowledged() const { return m_pair_acknowledged; }
    int pairSendCount() const { return m_pair_send_count; }
    bool isUnpairAcknowledged() const { return m_unpair_acknowledged; }
    int unpairSendCount() const { return m_unpair_send_count; }

    static constexpr int kWholeSetupSpacingMs = 10000;

signals:
    void aboutToSendPairMsg();

public slots:
    // Restarts the sequences for the display setup's current paired SFI
    // (unpairing the previous one first when it changed).
    void pairedSfiChanged();
    // One step of a sequence: at most 10 sentences, 1000 ms apart, ended by
    // the first step after the acknowledgement.
    void sendPairMessage();
    void sendUnpairMessage();

private:
    void sendWholeSetupTo(const QString& sfi);
    void sendWaitingSetups();
    static CU_R210_Setup* displaySetup();
    static QString pairText(const QString& source, const QString& destination, const QString& devices);

    bool m_junction_box = false;
    QString m_pair_text;
    QString m_unpair_text;
    bool m_pair_acknowledged = false;
    int m_pair_send_count = 0;
    bool m_unpair_acknowledged = false;
    int m_unpair_send_count = 0;
    QTimer* m_pair_timer = nullptr;
    QTimer* m_unpair_timer = nullptr;
    QTimer* m_setup_spacing_timer = nullptr;
    QStringList m_waiting_for_setup;
};
