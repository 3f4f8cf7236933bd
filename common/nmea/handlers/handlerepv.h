#pragma once

#include "nmea/nmeahandler.h"

class CU_R210_Setup;
class ESKX40Setup;
class ESOptionsSetup;
class MsgEpv;

// Equipment property commands addressed to this unit (equipment type and
// unique identifier make its own SFI). The display takes the operating mode
// (property 2); the junction box also gain, range, picture speed, automatic
// functions and page, and refuses gain and range while the automatic
// functions run. Accepted commands go to the system core through the send
// hub and are answered with a status report on the port they came in on.
class HandlerEpv : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; without them commands are ignored.
    HandlerEpv(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr,
               ESOptionsSetup* optionsSetup = nullptr);

    void sendStatusReportMsg(MsgEpv* command);
    void sendNakMessage(int reasonCode, const QString& text, MsgEpv* command);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    void forwardAndReport(int property, MsgEpv* command);

    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
    ESOptionsSetup* m_options = nullptr;
};
