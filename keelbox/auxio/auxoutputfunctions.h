#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// A table of named auxiliary output functions, each with an on/off state.
// The table holds the "+" form of each name; an output assigned the "-" form
// is driven at the inverted state by whoever drives the pins.
class AuxOutputFunctions : public QObject
{
    Q_OBJECT
public:
    explicit AuxOutputFunctions(QObject* parent = nullptr);

    QStringList functionNames() const { return m_function_names; }

public slots:
    // The state of the function; a "-" name reads its "+" entry; false for a
    // name not in the table.
    virtual bool getFunctionsState(QString name);
    virtual void pingPulseStateChanged(bool state);

signals:
    void functionOutputChanged(QString function_name, bool output_state);
    void refreshAll();

protected:
    QStringList m_function_names;
    QList<bool> m_function_states;
};
