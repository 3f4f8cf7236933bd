#pragma once

#include <QObject>

class RuntimeScreens;

// Brings the runtime side's hidden information back when the operator
// touches it; a touch on the echogram while the information is hidden only
// does that and goes no further.
class RuntimePressFilter : public QObject
{
    Q_OBJECT
public:
    explicit RuntimePressFilter(RuntimeScreens* screens);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RuntimeScreens* m_screens;
};
