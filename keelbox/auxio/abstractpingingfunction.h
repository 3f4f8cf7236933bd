#pragma once

#include <QObject>

class ESTestScreenSetup;
class QTimer;

// One auxiliary input or output that takes part in the pinging. Outputs that
// pulse use the 50 ms pulse timer, whose expiry reports the inactive state.
class AbstractPingingFunction : public QObject
{
    Q_OBJECT
public:
    static const int kPulseMs = 50;

    AbstractPingingFunction(ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    bool isSelected() const { return m_selected; }
    QTimer* pulseTimer() const { return m_pulseTimer; }

    virtual void setSelected(bool selected);

public slots:
    virtual void setState(bool active = true) = 0;
    void setStateInactive();

protected:
    ESTestScreenSetup* testScreenSetup() const { return m_testScreenSetup; }
    void startPulse();

    QTimer* m_pulseTimer;
    ESTestScreenSetup* m_testScreenSetup;
    bool m_selected = false;
};
