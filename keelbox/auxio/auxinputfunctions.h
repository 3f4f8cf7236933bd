#pragma once

#include <QObject>
#include <QStringList>

// The functions an auxiliary input can be assigned: each event of the
// assigned function, with its logical state, becomes its effect.
class AuxInputFunctions : public QObject
{
    Q_OBJECT
public:
    explicit AuxInputFunctions(QObject* parent = nullptr);

    QString source() const { return m_source; }
    QString currentFunction() const { return m_current_function; }
    QStringList functionNames() const { return m_function_names; }

public slots:
    virtual void inputFunctionChanged(QString function_name, bool new_state) = 0;
    virtual void currentFunctionChanged(QString const& new_fuction, bool state) = 0;

signals:
    void auxAckAlertsCatB(QString source);
    void auxAckAlertsAll(QString source);
    void auxSilenceAlerts(QString source);

protected:
    QString m_source = QStringLiteral("AuxInput");
    QString m_current_function;
    QStringList m_function_names;
};
