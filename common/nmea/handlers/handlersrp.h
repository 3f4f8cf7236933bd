#pragma once

#include "nmea/nmeahandler.h"

class QTimer;

// Instance number, MAC and IP address of a unit. Every program answers an
// empty request; the junction box also announces its own at start (at once,
// 1 minute and 5 minutes later) and whenever its network identity changes.
class HandlerSrp : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerSrp(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
    // Junction box: its own instance number, MAC and IP address. The display
    // fills nothing.
    void prepareMessageForSending(NmeaMessage* message) override;

    // Called once at start. The junction box starts its announcements and
    // follows its network identity from then on.
    void startSending();
    void sendMsgOnChangeCU();

    bool notYetStarted() const { return m_not_yet_started; }
    int sendStep() const { return m_send_step; }

public slots:
    void sendTimeout();
    void sendMsgOnChangeJB();

private:
    bool m_junction_box = false;
    bool m_not_yet_started = true;
    int m_change_counter = 0;
    // Steps of the start-up announcement series taken so far.
    int m_send_step = 0;
    QTimer* m_series_timer = nullptr;
};
