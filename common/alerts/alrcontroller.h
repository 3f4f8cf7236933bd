#pragma once

#include <QList>
#include <QObject>
#include <QString>

class AlertsController;
class SingleAlertTypeController;
class QTimer;

// The older alarm sentences for listeners that know no ALF: an ALR body for
// every alert change, the bodies of all active alerts every 60 s, and the
// acknowledgements (ACK) passed on by their sentence handler. Silent while
// the ALR sentences are off.
class AlrController : public QObject
{
    Q_OBJECT
public:
    // Registers as "AlrController" with the signal extender. alerts is not owned.
    AlrController(AlertsController* alerts, QObject* parent);

    bool alrAlertCommunicationOn() const { return m_communication_on; }
    void setAlrAlertCommunicationOn(bool on) { m_communication_on = on; }
    QTimer* alrListTimer() const { return m_list_timer; }

    // The alert identifier of a complete ACK sentence: its first data field;
    // -1 when there is none or it is no number.
    static int alertIdentifierOfAck(const QString& ack_sentence);

public slots:
    void createAlrMessage(int alert_identifier, int alert_instance_number);
    void createAlrList();
    void handleAck(int alert_identifier, QString ack_source);
    // A complete received ACK sentence and its source.
    void handleAck(QString ack_body, QString source);

signals:
    void alrSentenceContents(QString alr_contents);
    void alrListContents(QList<QString> alr_list_contents);

private:
    static QString alrBody(SingleAlertTypeController* alert, int identifier);

    bool m_communication_on = false;
    AlertsController* m_alerts = nullptr;
    QTimer* m_list_timer = nullptr;
};
