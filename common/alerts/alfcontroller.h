#pragma once

#include "acmdata.h"

#include <QObject>
#include <QString>

#include <memory>

class AlertsController;

// The alert sentences of the junction box towards the bridge alert
// management: it receives the alert commands (ACN) passed on by their
// sentence handler and keeps the last one as its command record.
class AlfController : public QObject
{
    Q_OBJECT
public:
    // Registers as "AlfController" with the signal extender. alerts is not owned.
    AlfController(AlertsController* alerts, QObject* parent);
    ~AlfController() override;

    bool alfAlertCommunicationOn() const { return m_communication_on; }
    void setAlfAlertCommunicationOn(bool on) { m_communication_on = on; }

    AcmData* acmData() const { return m_acm_data.get(); }

public slots:
    // A complete received ACN sentence and its source (serial port name or
    // the sender's SFI): parsed into the command record, then acted on.
    void handleAcm(QString msg_body, QString source);
    // Acts on the command record once.
    void handleAcm();

private:
    bool m_communication_on = false;
    AlertsController* m_alerts = nullptr;
    std::unique_ptr<AcmData> m_acm_data;
};
