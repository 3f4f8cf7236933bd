#pragma once

#include "alertenums.h"

#include <QList>
#include <QObject>
#include <QString>

class BasicAlert;

// One configured alert type: name, text and the one alert that carries its
// state. Evaluators reach it by its name through the signal extender; its
// alert's changes reach the sentence builders registered as "AlfController"
// and "AlrController".
class SingleAlertTypeController : public QObject
{
    Q_OBJECT
public:
    // A description line split at ",": name, text, identifier, priority,
    // category, escalation type, (unused), rectified needs acknowledgement,
    // escalation time in seconds; fields after the third may be absent.
    SingleAlertTypeController(QList<QString> description, QObject* parent);
    SingleAlertTypeController(QString name, QObject* parent, int identifier, AlertEnums::AlertPriority priority,
        AlertEnums::AlertCategory category, AlertEnums::AlertEscalationType escalationType,
        bool rectifiedNeedsAcknowledge, int escalationTime);

    QString alertReadableName() const { return m_readable_name; }
    QString actionSource() const { return m_action_source; }
    BasicAlert* basicAlert() const { return m_basic_alert; }
    QString alertText() const { return m_alert_text; }
    QString manufacturerMnemonicCode() const { return m_manufacturer_mnemonic_code; }

    void setManufacturerMnemonicCode(const QString& code) { m_manufacturer_mnemonic_code = code; }
    void setAlertReadableName(const QString& name) { m_readable_name = name; }
    void setActionSource(const QString& source) { m_action_source = source; }

public slots:
    void raiseAlert(QString source);
    void clearAlert(QString source);
    void acknowledgeAlert(QString source);
    void silenceAlert(QString source);
    void transferResponsibility(QString source);
    void testAlert(QString source);
    void stopTestAlert(QString source);
    void setAlertDeactivated(bool alertDeactivated);
    // false while switched off: the alert is raised once it gets an identifier.
    void setAlertState(bool state);
    void setAlertText(QString alertText);

signals:
    void addMonitor(QString alert_name, QString source_talker, QString source_sfi);
    void removeMonitor(QString alert_name);

private:
    void registerWithExtender();

    QString m_readable_name;
    QString m_action_source;
    BasicAlert* m_basic_alert = nullptr;
    QString m_alert_text;
    QString m_manufacturer_mnemonic_code;
};
