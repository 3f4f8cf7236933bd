#pragma once

#include "nmea/nmeahandler.h"

// The start-up announcement of a device. A display that hears its paired
// junction box start announces its paired SFI again; the junction box
// ignores the announcements of others.
class HandlerVeviDevStart : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDevStart(QObject* parent);

    void prepareMessageForSending(NmeaMessage* message) override;
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    bool m_junction_box = false;
};
