#pragma once

#include "nmea/nmeahandler.h"

class QTimer;

// A device on the network changing its SFI: a received announcement moves
// the device to its new SFI in the SFI lists, when it comes from the SFI it
// gives up; an own change is announced five times, 1000 ms apart.
class HandlerVeviSfiChange : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiChange(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    void localSfiChanged(const QString& new_sfi, const QString& old_sfi);

    int sendCounter() const { return m_send_counter; }

    // The SFI a complete SFICHANGE sentence gives up, which is the one it must
    // travel under on the network; empty when it names none.
    static QString announcingSfi(const QString& sentence);

public slots:
    void sendMessage_timeout();

private:
    QString m_message_text;
    int m_send_counter = 0;
    int m_number_of_sends = 5;
    int m_send_interval = 1000;
    QTimer* m_send_timer = nullptr;
};
