/*
 * Turns presses on enumeration buttons, relayed through the shared SetupPropertyInfo hub, into
 * steps through the choices or into the long-press list of choices. A press records the
 * enumeration and its button as current, passes the validity, auto-function and password gates,
 * and starts the inherited long-press timer. A release that stopHeldTimer() accepts steps forward
 * for the main button and backward for the other. The list screen reaches this object only while
 * it is open: its value and auto-mode signals are connected on opening and dropped, with the login
 * watch, when the screen reports closed.
 */
#include "setupenuminterface.h"

#include "enumpropertyinfo.h"

#include "widgets/dialoghost.h"
#include "widgets/setuplongpressscreen.h"

#include <QPushButton>

SetupEnumInterface::SetupEnumInterface()
{
    // instance() builds this object once, so these hub connections are made only once.
    SignalEmitter* hub = SetupPropertyInfo::getSignalEmitter();
    connect(hub, &SignalEmitter::signalButtonOfEnumPropertyInfoPressed, this,
            &SetupEnumInterface::buttonOfEnumPropertyInfoPressed);
    connect(hub, &SignalEmitter::signalButtonOfEnumPropertyInfoReleased, this,
            &SetupEnumInterface::buttonOfEnumPropertyInfoReleased);
}

SetupEnumInterface* SetupEnumInterface::instance()
{
    // Created on the first call and never deleted; every caller shares this one object and its
    // current enumeration.
    static SetupEnumInterface* interface = new SetupEnumInterface;
    return interface;
}

void SetupEnumInterface::setLongPressScreen(SetupLongPressScreen* screen)
{
    // Drops every connection from the old screen to this object, the closed signal included, so a
    // replaced screen no longer reaches these slots.
    if (m_setup_long_press_screen)
        disconnect(m_setup_long_press_screen, nullptr, this, nullptr);
    m_setup_long_press_screen = screen;
    if (screen)
        connect(screen, &SetupLongPressScreen::closed, this, &SetupEnumInterface::destroyConnectionsToLongPressDialog);
}

void SetupEnumInterface::getProperty(PropertyInfo* info, const QString& systemType)
{
    SetupModelInterface::getProperty(info, systemType);
    // qobject_cast gives null for a property that is not an enumeration, so currentEnumValid() is
    // false and releases and the list do nothing.
    m_current_enum = qobject_cast<EnumPropertyInfo*>(info);
}

void SetupEnumInterface::changePropertyFromRuntimeScreen(PropertyInfo*, const QString&)
{
}

bool SetupEnumInterface::currentEnumValid() const
{
    return m_current_enum && m_current_enum->getValidityFromSourceProperty();
}

void SetupEnumInterface::buttonOfEnumPropertyInfoPressed(EnumPropertyInfo* info, EnumButtonDir)
{
    // The current fields are set directly rather than through getProperty, so m_system_type keeps
    // its earlier value.
    m_current_enum = info;
    m_pressed_button = info->getButton();
    m_current_property = info;
    m_current_name = info->getName();
    // An invalid source value or a fired auto-function gate ends the press before any timer
    // starts.
    if (!currentEnumValid() || autoFunctionsGateFired(info))
        return;
    // Settings that take only a long press open the list at once; openLongPressDialog applies the
    // password gate itself.
    if (info->usesOnlyLongPress()) {
        openLongPressDialog();
        return;
    }
    longPressTimer()->start();
    // For a protected setting without login the gate shows the password page; the grab is released
    // and the timer stopped so the press goes no further behind it.
    if (!passwordGateOpen(info)) {
        if (m_pressed_button)
            m_pressed_button->releaseMouse();
        longPressTimer()->stop();
    }
}

void SetupEnumInterface::buttonOfEnumPropertyInfoReleased(EnumPropertyInfo*, EnumButtonDir dir)
{
    // The enumeration stepped is the one recorded at press time, not the argument; when
    // stopHeldTimer() gives false the release steps nothing.
    if (!currentEnumValid() || !stopHeldTimer())
        return;
    if (dir == EnumButtonMain)
        m_current_enum->goToNextEnum(false);
    else
        m_current_enum->goToPreviousEnum(false);
}

void SetupEnumInterface::openLongPressDialogForProperty(EnumPropertyInfo* info)
{
    m_current_enum = info;
    openLongPressDialog();
}

// Every way into the list passes the password gate, also the long-press-only
// settings and the runtime fields.
void SetupEnumInterface::openLongPressDialog()
{
    // Gates in order: a valid enumeration, a screen set, then the password; a protected setting
    // without login shows the password page and opens nothing.
    if (!currentEnumValid() || !m_setup_long_press_screen || !passwordGateOpen(m_current_enum))
        return;
    SetupLongPressScreen* screen = m_setup_long_press_screen;
    // UniqueConnection keeps repeated openings from connecting a slot twice, which would write one
    // choice several times.
    connect(screen, &SetupLongPressScreen::valueChanged, this, &SetupEnumInterface::changeEnumPropertyFromLongPress,
            Qt::UniqueConnection);
    connect(screen, &SetupLongPressScreen::turnOnAutoFunctions, this,
            &SetupEnumInterface::turnAutoFunctionsOnFromLongPress, Qt::UniqueConnection);
    screen->setupValuesList(m_current_enum->getEnumListInCurrentUnitToDisplay(), m_current_enum->getCurrentUnit());
    screen->setVariableName(m_current_enum->getNameToDisplay());
    screen->setHasAutoMode(m_current_enum->hasAutoMode());
    screen->show();
    screen->raise();
    if (DialogHost* host = DialogHost::of(screen))
        host->raiseBrightnessWidget();
    // The watch ends in destroyConnectionsToLongPressDialog when the screen closes.
    watchLoginWhileEditing(m_current_enum);
}

void SetupEnumInterface::changeEnumPropertyFromLongPress(QString value)
{
    // The chosen text is in the displayed unit and goes to whichever enumeration is current when
    // the screen reports it.
    if (m_current_enum)
        m_current_enum->setCurrentEnumInCurrentUnitFromDisplay(value);
}

void SetupEnumInterface::turnAutoFunctionsOnFromLongPress()
{
    turnAutoFunctionsOn();
}

void SetupEnumInterface::destroyConnectionsToLongPressDialog()
{
    // Runs before the early return, so the login watch ends even when the screen pointer has
    // already become null.
    stopWatchingLogin();
    if (!m_setup_long_press_screen)
        return;
    disconnect(m_setup_long_press_screen, &SetupLongPressScreen::valueChanged, this,
               &SetupEnumInterface::changeEnumPropertyFromLongPress);
    disconnect(m_setup_long_press_screen, &SetupLongPressScreen::turnOnAutoFunctions, this,
               &SetupEnumInterface::turnAutoFunctionsOnFromLongPress);
}
