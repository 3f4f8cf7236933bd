/*
 * Routes presses, releases and options-menu choices on runtime information fields to the property
 * currently shown. A single instance, created on the first call to instance(), listens to the
 * shared signal emitter and remembers the pressed button info. Once a long-press screen is set, it
 * sends back either a reset, default or change request, or the name of another property to show.
 * changeShownInformation and showNextRuntimeInformation set the current property and its name, and
 * reset, default and modify act on that property. Definition errors are logged and thrown as
 * SettingsError.
 */
#include "runtimemodelinterface.h"

#include "abstractdatainfoclass.h"
#include "buttoninfocontainer.h"
#include "enumpropertyinfo.h"
#include "runtimebuttoninfo.h"
#include "runtimepropertyinfo.h"
#include "setupvalueinterface.h"
#include "valuepropertyinfo.h"

#include "settings/settingserror.h"
#include "widgets/longpressmenuscreen.h"

#include <QDebug>

namespace {
// Logs the text and throws it as SettingsError; callers rely on it never returning.
[[noreturn]] void refuse(const char* text)
{
    qDebug() << text;
    throw SettingsError(QString::fromLatin1(text));
}

// A runtime value is sent to the junction box; a setting value is written.
bool setInDefaultUnit(PropertyInfo* info, const QString& value)
{
    // A runtime info is tried first, then a setting value. An enumeration, any other kind or a
    // null info matches neither and yields false, which resetPropertyValue treats as a refusal.
    if (auto* runtime = qobject_cast<RuntimePropertyInfo*>(info)) {
        runtime->setValueInDefaultUnit(value);
        return true;
    }
    if (auto* setting = qobject_cast<ValuePropertyInfo*>(info)) {
        setting->setValueInDefaultUnit(value);
        return true;
    }
    return false;
}
} // namespace

RuntimeModelInterface::RuntimeModelInterface()
    : m_container(new ButtonInfoContainer)
{
    SignalEmitter* hub = AbstractButtonInfo::getSignalEmitter();
    connect(hub, &SignalEmitter::signalRuntimeButtonPressed, this, &RuntimeModelInterface::buttonPressed);
    connect(hub, &SignalEmitter::signalRuntimeButtonReleased, this, &RuntimeModelInterface::buttonReleased);
}

RuntimeModelInterface* RuntimeModelInterface::instance()
{
    // Function-local static, so the instance is created once, on the first call.
    static RuntimeModelInterface* interface = new RuntimeModelInterface;
    return interface;
}

void RuntimeModelInterface::setLongPressScreen(LongPressMenuScreen* screen)
{
    // Drops the links to the previous screen so its signals stop reaching this object; a destroyed
    // screen has already turned the QPointer null.
    if (m_long_press_screen)
        disconnect(m_long_press_screen, nullptr, this, nullptr);
    m_long_press_screen = screen;
    if (!screen)
        return;
    connect(screen, &LongPressMenuScreen::signalRemoteChange, this, &RuntimeModelInterface::modifyPropertyFromLongPress);
    connect(screen, &LongPressMenuScreen::informationChanged, this, &RuntimeModelInterface::changeShownInformation);
}

void RuntimeModelInterface::createESRuntimeButtonInfo(RuntimeButtonInfo* info)
{
    m_container->addRuntimeButtonInfo(info);
}

void RuntimeModelInterface::buttonPressed(RuntimeButtonInfo* info)
{
    // Stored because the release handler ignores its argument and reports this pointer instead;
    // QPointer turns null if the button info is destroyed in between.
    m_current_button_info = info;
    runtimeFieldPressed(info);
}

void RuntimeModelInterface::buttonReleased(RuntimeButtonInfo*)
{
    runtimeFieldReleased(m_current_button_info);
}

void RuntimeModelInterface::openLongPressDialog()
{
    // A held "Trip" field resets the current property to zero before the usual hold handling runs.
    if (m_current_name == QLatin1String("Trip"))
        resetPropertyValue();
    runtimeFieldHeld();
}

void RuntimeModelInterface::modifyPropertyFromLongPress(QString details)
{
    // The details text picks the action by case-insensitive substring, in this order: text
    // containing both "Reset" and "Default" resets, and anything matching neither modifies.
    if (details.contains(QLatin1String("Reset"), Qt::CaseInsensitive))
        resetPropertyValue();
    else if (details.contains(QLatin1String("Default"), Qt::CaseInsensitive))
        setPropertyValueToDefault(details);
    else
        modifyPropertyValue();
    // Reached only when the action did not throw, so a refused action leaves the screen open.
    if (m_long_press_screen)
        m_long_press_screen->hide();
}

void RuntimeModelInterface::resetPropertyValue()
{
    // Enumerations have no zero to reset to, so they are refused, and so is a null current
    // property.
    if (!setInDefaultUnit(m_current_property, QStringLiteral("0")))
        refuse("no reset value defined for setup_enum properties (RuntimeModelInterface::resetPropertyValue())");
}

void RuntimeModelInterface::setPropertyValueToDefault(const QString& details)
{
    // The default of an enumeration is always its first choice, whatever the details say.
    if (auto* enumInfo = qobject_cast<EnumPropertyInfo*>(m_current_property)) {
        enumInfo->setCurrentIndex(0);
        return;
    }
    bool ok = false;
    // Takes the text after the first colon: "Default: 2.5" gives 2.5. A details text without a
    // colon gives an empty part, which fails to convert and is refused.
    const double value = details.split(QLatin1Char(':')).value(1).trimmed().toDouble(&ok);
    if (!ok)
        refuse("ModelInterface::makeLongPressChange -> Default value is not correct (can't be converted to a number)!");
    // Sent with up to 6 significant digits, e.g. 1.23456789 becomes "1.23457"; the result is
    // ignored, so a property of another kind is left unchanged.
    setInDefaultUnit(m_current_property, QString::number(value, 'g', 6));
}

void RuntimeModelInterface::modifyPropertyValue()
{
    if (qobject_cast<ValuePropertyInfo*>(m_current_property)) {
        SetupValueInterface::instance()->changePropertyFromRuntimeScreen(m_current_property, m_system_type);
        return;
    }
    if (qobject_cast<RuntimePropertyInfo*>(m_current_property)) {
        changeRuntimePropertyFromLongPress();
        return;
    }
    refuse("ModelInterface::makeLongPressChange -> Changing value on long press is not defined for EnumProperties!");
}

// No runtime value offers a change from the options menu; one that asked
// would be refused here, without ending the program.
void RuntimeModelInterface::changeRuntimePropertyFromLongPress()
{
    qDebug() << "ModelInterface::changeRuntimeProperty -> changing a runtime value from the options menu is not supported";
}

void RuntimeModelInterface::changeShownInformation(QString propertyName)
{
    // An unknown name or no pressed field leaves the current property, the field and the screen
    // unchanged.
    PropertyInfo* info = dataInfo()->getRuntimePropertyInfo(propertyName);
    if (!info || !m_current_button_info)
        return;
    m_current_property = info;
    m_current_name = info->getName();
    m_current_button_info->setPropertyInfo(info);
    if (m_long_press_screen)
        m_long_press_screen->setOptions(info->getLongPressOptions(), info->getNameToDisplay());
}

void RuntimeModelInterface::showNextRuntimeInformation()
{
    // The order of "next" is the one dataInfo keeps; unlike changeShownInformation, this does not
    // update the options of the long-press screen.
    PropertyInfo* info = dataInfo()->getNextRuntimePropertyInfo(m_current_name);
    if (!info || !m_current_button_info)
        return;
    m_current_property = info;
    m_current_name = info->getName();
    m_current_button_info->setPropertyInfo(info);
}
