#pragma once

#include <QObject>
#include <QString>

class AlertsController;

// The legacy alarm sentences of the junction box: it receives the
// acknowledgements (ACK) passed on by their sentence handler.
class AlrController : public QObject
{
    Q_OBJECT
public:
    // Registers as "AlrController" with the signal extender. alerts is not owned.
    AlrController(AlertsController* alerts, QObject* parent);

    bool alrAlertCommunicationOn() const { return m_communication_on; }
    void setAlrAlertCommunicationOn(bool on) { m_communication_on = on; }

    // The alert identifier of a complete ACK sentence: its first data field;
    // -1 when there is none or it is no number.
    static int alertIdentifierOfAck(const QString& ack_sentence);

public slots:
    void handleAck(int alert_identifier, QString ack_source);
    // A complete received ACK sentence and its source.
    void handleAck(QString ack_body, QString source);

private:
    bool m_communication_on = false;
    AlertsController* m_alerts = nullptr;
};
