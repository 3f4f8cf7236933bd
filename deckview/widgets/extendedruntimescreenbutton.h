#pragma once

#include "runtimescreenbutton.h"

#include <QFont>
#include <QSize>

class SetupPropertyInfo;

// A runtime field for other screens: scaled to any size at construction and
// bound directly to one setting, whose info then handles the presses of its
// parts as it does for its own setup-page button.
class ExtendedRuntimeScreenButton : public RuntimeScreenButton
{
    Q_OBJECT
public:
    ExtendedRuntimeScreenButton(const QSize& size, QWidget* parent = nullptr);

    // Scales the parts against the design size; 0 x 0 leaves them as built.
    void customResize(const QSize& size);
    void customResize(float fx, float fy);

    // Binds to the info (none unbinds); the flags keep the label on the
    // info's display name and the value on its text.
    void connectToPropertyInfo(SetupPropertyInfo* info, bool showName, bool showValue);
    SetupPropertyInfo* connectedPropertyInfo() const { return m_info; }
    // True lets the owner write the value text itself.
    void setOverrideValueText(bool override);

    QFont getTextFont() const;
    void setTextFont(const QFont& font);
    QFont getValueFont() const;
    void setValueFont(const QFont& font);

private:
    void detachFromPropertyInfo();
    void followValueText();
    // An enumeration stepped both ways takes the two halves; anything else the single part.
    bool usesHalves() const;

    SetupPropertyInfo* m_info = nullptr;
};
