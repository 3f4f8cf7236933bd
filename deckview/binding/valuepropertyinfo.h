#pragma once

#include "setuppropertyinfo.h"

#include <memory>

// A setting whose value is typed in: a number in the unit shown, a text or
// an IP address. Every value is checked by the setting's validator before it
// is written; a refused value changes nothing.
class ValuePropertyInfo : public SetupPropertyInfo
{
    Q_OBJECT
public:
    ValuePropertyInfo(const QString& definition, SerializableClass* source);
    ~ValuePropertyInfo() override;

    QString text() const override;

    QString getValueInDefaultUnit() const { return m_value_in_default_unit; }
    QString getValueInCurrentUnit() const { return m_value_in_current_unit; }
    bool isNumeric() const { return m_numeric; }
    bool isIp() const { return m_ip; }

    // The operator's entry, in the unit shown. False when the validator or
    // the login refused it; the setting then keeps its value.
    bool setValueInCurrentUnit(const QString& value);
    // The same for a text in the unit the setting holds (reset and defaults).
    bool setValueInDefaultUnit(const QString& value);

public slots:
    void readValueFromSourceProperty(QVariant value) override;
    void updateGUI() override;
    void buttonPressed() override;
    void buttonReleased() override;

protected:
    // A value as the validator's kind writes it (a non-number reads as 0).
    QString formatByKind(const QVariant& value) const;
    QString toIntegerIfIntegerKind(const QString& text) const;
    // True when the setting's own bounds, in the unit it holds, take the text.
    bool acceptsInDefaultUnit(const QString& text);
    // Stores both texts, writes the setting and sends it; restores the old
    // texts and gives false when the login or the setting refuses.
    bool writeValue(const QString& inDefaultUnit, const QString& inCurrentUnit);
    void setValueTexts(const QString& inDefaultUnit, const QString& inCurrentUnit);

private:
    bool isIntegerKind() const;

    bool m_numeric = true;
    bool m_ip = false;
    QString m_value_in_default_unit;
    QString m_value_in_current_unit;
    // The validator of the definition that never follows the shown unit.
    std::unique_ptr<Validator> m_held_unit_validator;
};
