/*
 * Drives press, hold and release of runtime-page fields. A press records the field's property and
 * passes the validity and auto-functions gates. A value then goes straight to the keyboard
 * interface, while an enumeration starts a one-second single-shot timer. A release before the
 * timeout steps the enumeration up or down; if the timer fires first, the subclass's long-press
 * dialog opens and the release does nothing. The auto-functions question is wired to the dialog
 * only while it is open and is unwired after an answer.
 */
#include "abstractmodelinterface.h"

#include "abstractbuttoninfo.h"

#include "datainfosingleton.h"
#include "enumpropertyinfo.h"
#include "esdatainfoclass.h"
#include "setupdatainfo.h"
#include "setupenuminterface.h"
#include "setupvalueinterface.h"
#include "valuepropertyinfo.h"

#include "widgets/customdialog.h"

AbstractModelInterface::AbstractModelInterface(QObject* parent)
    : QObject(parent)
    , m_long_press_timer(this)
    , m_data_info(DataInfoSingleton::instance()->getDataInfoClass())
{
    // The setup tree must exist when this is built, because it is dereferenced without a check. If
    // AutoFunctions is not found, the gate never fires.
    m_auto_functions_info = m_data_info->getSetupInfo()->getEnumPropertyInfo(QStringLiteral("AutoFunctions"),
                                                                              QStringLiteral("OptionsSetup"));
    // Single-shot with a 1000 ms interval: a timeout means the field was held, and it leaves the
    // timer inactive.
    m_long_press_timer.setSingleShot(true);
    m_long_press_timer.setInterval(LongPressMs);
    connect(&m_long_press_timer, &QTimer::timeout, this, &AbstractModelInterface::openLongPressDialog);
}

void AbstractModelInterface::setCustomDialog(CustomDialog* dialog)
{
    // Drops the wiring to the old dialog before switching, so its answers no longer reach this
    // object.
    destroyConnectionsToAutoFunctionsDialog();
    m_custom_dialog = dialog;
}

bool AbstractModelInterface::autoFunctionsGateFired(const PropertyInfo* info)
{
    // The gate fires only when the auto-functions value is exactly "ON" in the current unit.
    if (!info || !info->hasAutoMode() || !m_auto_functions_info
        || m_auto_functions_info->getCurrentEnumInCurrentUnit() != QLatin1String("ON"))
        return false;
    showTurningOffAutoFunctionsDialog();
    return true;
}

// Unique connections: a second press before the answer adds nothing.
void AbstractModelInterface::showTurningOffAutoFunctionsDialog()
{
    if (!m_custom_dialog)
        return;
    m_custom_dialog->connectAnswers(this, &AbstractModelInterface::turnAutoFunctionsOff,
                                    &AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog);
    m_custom_dialog->showDialog(QStringLiteral("Do you want to turn off the auto functions?"), QStringLiteral("q"), 0);
}

void AbstractModelInterface::turnAutoFunctionsOff()
{
    if (m_auto_functions_info)
        m_auto_functions_info->setCurrentEnumInCurrentUnit(QStringLiteral("off"));
    // Unwires after the answer so that a later dialog's OK does not turn the functions off again.
    destroyConnectionsToAutoFunctionsDialog();
}

void AbstractModelInterface::turnAutoFunctionsOn()
{
    if (m_auto_functions_info)
        m_auto_functions_info->setCurrentEnumInCurrentUnit(QStringLiteral("ON"));
}

void AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog()
{
    if (!m_custom_dialog)
        return;
    disconnect(m_custom_dialog, &CustomDialog::okButtonClicked, this, &AbstractModelInterface::turnAutoFunctionsOff);
    disconnect(m_custom_dialog, &CustomDialog::cancelButtonClicked, this,
               &AbstractModelInterface::destroyConnectionsToAutoFunctionsDialog);
}

bool AbstractModelInterface::stopHeldTimer()
{
    // Returns false both when the hold already fired and when no press started the timer.
    if (!m_long_press_timer.isActive())
        return false;
    m_long_press_timer.stop();
    return true;
}

bool AbstractModelInterface::currentPropertyValid() const
{
    return m_current_property && m_current_property->getValidityFromSourceProperty();
}

// A setting value opens the keyboard at once, behind the password gate; a
// protected enumeration asks for the password before it steps.
void AbstractModelInterface::runtimeFieldPressed(const AbstractButtonInfo* info)
{
    // The property, system type and name are recorded even when a gate stops the press, so the
    // release and the hold see this field.
    m_current_property = info->getPropertyInfo();
    m_system_type = info->getSystemType();
    m_current_name = m_current_property ? m_current_property->getName() : QString();
    if (!currentPropertyValid() || autoFunctionsGateFired(m_current_property))
        return;
    if (qobject_cast<ValuePropertyInfo*>(m_current_property)) {
        SetupValueInterface::instance()->changePropertyFromRuntimeScreen(m_current_property, m_system_type);
        return;
    }
    if (qobject_cast<EnumPropertyInfo*>(m_current_property)
        && !SetupEnumInterface::instance()->passwordGateOpen(m_current_property))
        return;
    // Reached only by a non-value property that passed the gates; for an enumeration the password
    // gate must be open too.
    m_long_press_timer.start();
}

void AbstractModelInterface::runtimeFieldReleased(const AbstractButtonInfo* info)
{
    if (!currentPropertyValid()) {
        // An invalid property also stops the timer, so no long-press dialog opens after the press.
        m_long_press_timer.stop();
        return;
    }
    if (!stopHeldTimer())
        return;
    auto* enumInfo = qobject_cast<EnumPropertyInfo*>(m_current_property);
    if (!enumInfo || !info)
        return;
    // UpButton steps forward; any other pressed button type steps back.
    if (info->getPressedButtonType() == UpButton)
        enumInfo->goToNextEnum(false);
    else
        enumInfo->goToPreviousEnum(false);
}

void AbstractModelInterface::runtimeFieldHeld()
{
    if (!currentPropertyValid())
        return;
    // A hold opens the dialog only for enumerations; other properties do nothing here.
    if (auto* enumInfo = qobject_cast<EnumPropertyInfo*>(m_current_property))
        SetupEnumInterface::instance()->openLongPressDialogForProperty(enumInfo);
}
