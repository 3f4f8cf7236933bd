#pragma once

#include "abstractbuttoninfo.h"

// An information field of a runtime page: shows a measured value or a setting.
class RuntimeButtonInfo : public AbstractButtonInfo
{
    Q_OBJECT
public:
    RuntimeButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector, QObject* parent);

public slots:
    void changePropertyInfo(QString value) override;
    void buttonPressed(ButtonType type) override;
    void buttonReleased() override;
};
