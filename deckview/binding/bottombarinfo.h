#pragma once

#include "abstractbuttoninfo.h"

// A bottom bar of a runtime page: shows a setting, never a measured value.
class BottomBarInfo : public AbstractButtonInfo
{
    Q_OBJECT
public:
    BottomBarInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector, QObject* parent);

public slots:
    void changePropertyInfo(QString value) override;
    void buttonPressed(ButtonType type) override;
    void buttonReleased() override;
};
