#pragma once

#include "enumpropertyinfo.h"

#include <QList>

// The choice of what one information field or bottom bar of a runtime page
// shows: a measured value or a setting. The choices and the settings object
// holding each of them (per connector) come from the class information of
// the runtime values and the bottom bars, for the page of the source object.
class RuntimeEnumPropertyInfo : public EnumPropertyInfo
{
    Q_OBJECT
public:
    // The source must be a runtime page ("RuntimeScreenSetupA" to "...C");
    // otherwise SettingsError is raised.
    RuntimeEnumPropertyInfo(const QString& definition, SerializableClass* source);

    // The object holding the chosen property: for connector "1" the first
    // object of the choice, for any other connector the second.
    QString getNameOfSourceObjectOfCurrentProperty(const QString& connector) const;

    void constructRuntimeInformationList(const QString& page);
    void constructBottomBarsInformationList(const QString& choices, const QString& page);
    void constructRuntimeWidgetsDataInformationLists(const QString& choices);
    void constructSetupNamesList(const QString& names);

private:
    // Collects stored choices, shown texts and object names from the class
    // information of one class.
    void collectChoices(const QMetaObject& meta, const QString& itemsKey, const QString& displayKey,
                        bool skipHidden, const QString& objectName);

    QList<QString> m_connector1_objects;
    QList<QString> m_other_connector_objects;
};
