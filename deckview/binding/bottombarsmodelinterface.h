#pragma once

#include "abstractmodelinterface.h"

#include "abstractbuttoninfo.h"

#include <QPointer>

class BottomBarInfo;
class ButtonInfoContainer;

// Presses on the bottom bars of the runtime pages, which show settings only:
// as on the information fields, without an options menu.
class BottomBarsModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    static BottomBarsModelInterface* instance();

    void createESBottomBarInfo(BottomBarInfo* info);
    ButtonInfoContainer* getButtonInfoContainer() const { return m_container; }
    AbstractButtonInfo* getCurrentButtonInfo() const { return m_current_button_info.data(); }

public slots:
    void buttonPressed(BottomBarInfo* info);
    void buttonReleased(BottomBarInfo* info);
    void openLongPressDialog() override;

private:
    BottomBarsModelInterface();

    ButtonInfoContainer* m_container = nullptr;
    QPointer<AbstractButtonInfo> m_current_button_info;
};
