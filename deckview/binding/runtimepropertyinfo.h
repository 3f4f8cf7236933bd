#pragma once

#include "propertyinfo.h"

// A measured value that the junction box publishes every second (depths,
// speeds, heading, position, voltages): formatted, converted to the units
// chosen on the display, checked against its validator, with validity and
// integrity. Shown as "-/-" until a valid value arrives.
class RuntimePropertyInfo : public PropertyInfo
{
    Q_OBJECT
public:
    RuntimePropertyInfo(const QString& definition, SerializableClass* source);

    QString text() const override;

    QString getValueInDefaultUnit() const { return m_value_in_default_unit; }
    QString getValueInCurrentUnit() const { return m_value_in_current_unit; }
    QString getColorClass() const { return m_color_class; }
    QString getSpeedClass() const { return m_speed_class; }
    using PropertyInfo::getNameToDisplay;
    // With the flag, the unit follows the label when it goes in the title.
    QString getNameToDisplay(bool withUnit) const;

    // Sends a new value to the junction box; the local value changes when
    // the junction box publishes it.
    void setValueInCurrentUnit(const QString& value);
    void setValueInDefaultUnit(const QString& value);

public slots:
    void readValueFromSourceProperty(QVariant value) override;
    void updateGUI() override;

private:
    QString positionText() const;
    void sendValue();

    QString m_value_in_default_unit = QStringLiteral("-/-");
    QString m_value_in_current_unit = QStringLiteral("-/-");
    QString m_color_class = QStringLiteral("DEFAULT");
    QString m_speed_class = QStringLiteral("NONE");
    bool m_unit_in_title = false;
};
