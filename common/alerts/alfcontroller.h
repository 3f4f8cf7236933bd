#pragma once

#include "acmdata.h"

#include <QObject>
#include <QString>

#include <memory>

class AlertsController;
class SingleAlertTypeController;
class QTimer;

// The alert sentences towards the bridge alert management: ALF for every
// alert change and on request, ALC (all active alerts) every 30 s, ARC for a
// refused command; and the alert commands (ACN) passed on by their sentence
// handler. Only the bodies after the address field are built here; they
// leave by signals. Silent while the ALF sentences are off.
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
    QTimer* alcTimer() const { return m_alc_timer; }

    // The hhmmss.ss of the application's UTC, empty while it is not valid.
    static QString timeField();

public slots:
    void createAlfMessage(int alert_identifier, int instance_number);
    void createAlcMessage();
    void createArcMessage(int alert_identifier, int instance_number, QString command);
    // A complete received ACN sentence and its source (serial port name or
    // the sender's SFI): parsed into the command record, then acted on.
    void handleAcm(QString msg_body, QString source);
    // Acts on the command record once.
    void handleAcm();

signals:
    void alfSentenceContents(QString alf_contents);
    void alcSentenceContents(QString alc_contents);
    void arcSentenceContents(QString arc_contents);

private:
    QString alfData(SingleAlertTypeController* alert);
    QString alfSecondData(SingleAlertTypeController* alert) const;
    QList<SingleAlertTypeController*> commandTargets();
    void executeCommand(SingleAlertTypeController* alert, const QString& command);
    bool transferAccepted(SingleAlertTypeController* alert) const;
    void refuse(SingleAlertTypeController* alert, const QString& command);

    bool m_communication_on = false;
    AlertsController* m_alerts = nullptr;
    QTimer* m_alc_timer = nullptr;
    std::unique_ptr<AcmData> m_acm_data;
    int m_alf_sequence = 0;
    int m_alc_sequence = 0;
    bool m_two_sentences = false;
};
