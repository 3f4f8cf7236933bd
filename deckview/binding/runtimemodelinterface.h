#pragma once

#include "abstractmodelinterface.h"

#include "abstractbuttoninfo.h"

#include <QPointer>

class ButtonInfoContainer;
class LongPressMenuScreen;
class RuntimeButtonInfo;

// Presses on the information fields of the runtime pages: an enumeration
// steps with the up and down halves and opens its list when held; a setting
// value opens the keyboard at once; a measured value takes no press.
class RuntimeModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    static RuntimeModelInterface* instance();

    void setLongPressScreen(LongPressMenuScreen* screen);
    void createESRuntimeButtonInfo(RuntimeButtonInfo* info);
    ButtonInfoContainer* getButtonInfoContainer() const { return m_container; }
    AbstractButtonInfo* getCurrentButtonInfo() const { return m_current_button_info.data(); }

    void resetPropertyValue();
    void setPropertyValueToDefault(const QString& details);
    void modifyPropertyValue();
    void changeRuntimePropertyFromLongPress();
    void showNextRuntimeInformation();

public slots:
    void buttonPressed(RuntimeButtonInfo* info);
    void buttonReleased(RuntimeButtonInfo* info);
    void openLongPressDialog() override;
    void changeShownInformation(QString propertyName);
    void modifyPropertyFromLongPress(QString details);

private:
    RuntimeModelInterface();

    ButtonInfoContainer* m_container = nullptr;
    QPointer<AbstractButtonInfo> m_current_button_info;
    QPointer<LongPressMenuScreen> m_long_press_screen;
};
