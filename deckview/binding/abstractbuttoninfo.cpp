/*
 * Resolves, binds and keeps one runtime-page button in step with a property. The constructor
 * splits the button's object name and connects the selector, the button's press and release
 * signals, and the connector setting. rebind and setPropertyInfo both drop the old property's
 * signals, set the button's buttons and texts, and connect the new property. Only setPropertyInfo
 * writes the name back into the selector.
 */
#include "abstractbuttoninfo.h"

#include "datainfosingleton.h"
#include "enumpropertyinfo.h"
#include "esdatainfoclass.h"
#include "runtimeenumpropertyinfo.h"
#include "setupdatainfo.h"

#include "settings/settingserror.h"

#include <QDebug>

AbstractButtonInfo::AbstractButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* selector,
                                       QObject* parent)
    : QObject(parent)
    , m_button(button)
    , m_selector(selector)
{
    // The object name is split on '_'. For example, "A_b_C_D" gives the system type "A" and the
    // button name "C_D". Missing parts become empty strings, so "A_b" gives the button name "_".
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    m_system_type = parts.value(0);
    m_runtime_button_name = parts.value(2) + QLatin1Char('_') + parts.value(3);
    connect(m_selector, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changePropertyInfo);
    connect(m_button, &RuntimeScreenButton::buttonPressed, this, &AbstractButtonInfo::buttonPressed);
    connect(m_button, &RuntimeScreenButton::buttonReleased, this, &AbstractButtonInfo::buttonReleased);
    // When the connector setting is absent, m_current_connector keeps its default "1" for good.
    EnumPropertyInfo* connector = ESDataInfoClass::instance()->getLocalSetupInfo()->getEnumPropertyInfo(
        QStringLiteral("SelectedConnectorOnRuntimeScreen"), QStringLiteral("OtherLocalSettings"));
    if (connector)
        connect(connector, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::setCurrentButtonConnector);
}

SignalEmitter* AbstractButtonInfo::getSignalEmitter()
{
    // One hub for all instances, created on first call and never deleted.
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}

PropertyInfo* AbstractButtonInfo::resolvePropertyInfo(bool runtimeValuesFirst) const
{
    const AbstractDataInfoClass* root = DataInfoSingleton::instance()->getDataInfoClass();
    const QString name = m_selector->getCurrentEnumInDefaultUnit();
    if (runtimeValuesFirst) {
        if (PropertyInfo* runtime = root->getRuntimePropertyInfo(name))
            return runtime;
    }
    const QString object = m_selector->getNameOfSourceObjectOfCurrentProperty(m_current_connector);
    // The prefix "es" is not "ls", so this asks the setup tree before the local-setup tree.
    if (SetupPropertyInfo* shared = root->getSetupPropertyInfo(QStringLiteral("es"), name, object))
        return shared;
    return root->getSetupPropertyInfo(QStringLiteral("ls"), name, object);
}

void AbstractButtonInfo::failToResolve(const QString& failureText, bool logWithPrefix) const
{
    const QString name = m_selector->getCurrentEnumInDefaultUnit();
    if (logWithPrefix)
        qDebug() << "Property name, runtime setup name:   " << name << m_runtime_button_name;
    else
        qDebug() << name;
    // The throw means no caller continues with a null property.
    throw SettingsError(failureText);
}

void AbstractButtonInfo::setPropertyInfo(PropertyInfo* info)
{
    // The old info is disconnected first so it stops driving this button. info must not be null,
    // because showTexts dereferences it.
    disconnectPropertyInfo();
    m_property_info = info;
    if (m_button)
        m_button->changeShownButtons(!qobject_cast<EnumPropertyInfo*>(info));
    showTexts();
    // Writing the selector can emit valueChanged and re-enter changePropertyInfo before the
    // connections below are made.
    m_selector->setCurrentEnumInDefaultUnit(info->getName());
    connectPropertyInfo();
}

void AbstractButtonInfo::rebind(bool runtimeValuesFirst, const QString& failureText, bool logWithPrefix)
{
    disconnectPropertyInfo();
    PropertyInfo* info = resolvePropertyInfo(runtimeValuesFirst);
    if (!info)
        failToResolve(failureText, logWithPrefix);
    m_property_info = info;
    const auto* enumInfo = qobject_cast<EnumPropertyInfo*>(info);
    // Unlike setPropertyInfo, this passes false only for an enumeration that supports
    // bidirectional change; every other property passes true.
    if (m_button)
        m_button->changeShownButtons(!enumInfo || !enumInfo->supportsBidirectionalChange());
    showTexts();
    connectPropertyInfo();
}

void AbstractButtonInfo::showTexts()
{
    // A null pointer here means the button's screen is gone; the property stays bound but nothing
    // is shown.
    if (!m_button)
        return;
    m_button->setButtonText(m_property_info->text());
    m_button->setLabelText(m_property_info->getNameToDisplay());
    m_button->setIntegrityOk(m_property_info->getIntegrityFromSourceProperty());
}

// Unique: writing the selector may rebind while the new info is being bound.
void AbstractButtonInfo::connectPropertyInfo()
{
    connect(m_property_info, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changeValue,
            Qt::UniqueConnection);
    connect(m_property_info, &PropertyInfo::displayedNameChanged, this, &AbstractButtonInfo::changeDisplayedName,
            Qt::UniqueConnection);
    connect(m_property_info, &PropertyInfo::integrityChanged, this, &AbstractButtonInfo::integrityOfPropertyChanged,
            Qt::UniqueConnection);
}

void AbstractButtonInfo::disconnectPropertyInfo()
{
    // On the first bind there is nothing to disconnect.
    if (!m_property_info)
        return;
    disconnect(m_property_info, &PropertyInfo::valueChanged, this, &AbstractButtonInfo::changeValue);
    disconnect(m_property_info, &PropertyInfo::displayedNameChanged, this, &AbstractButtonInfo::changeDisplayedName);
    disconnect(m_property_info, &PropertyInfo::integrityChanged, this,
               &AbstractButtonInfo::integrityOfPropertyChanged);
}

void AbstractButtonInfo::changeValue(QString)
{
    // The signal's argument is ignored. The text is read again from the property, so the button
    // always shows the property's own formatting.
    if (m_button)
        m_button->setButtonText(m_property_info->text());
}

void AbstractButtonInfo::changeDisplayedName(QString name)
{
    if (m_button)
        m_button->setLabelText(name);
}

void AbstractButtonInfo::integrityOfPropertyChanged(bool ok)
{
    if (m_button)
        m_button->setIntegrityOk(ok);
}

void AbstractButtonInfo::setCurrentButtonConnector(QString connector)
{
    m_current_connector = connector;
    // A connector change re-runs the subclass's resolution with the current name. Before any bind,
    // the name passed is an empty string.
    changePropertyInfo(m_property_info ? m_property_info->getName() : QString());
}
