#pragma once

#include "validator.h"

// Accepts a real number between the current bounds, both included, or the
// one extra value when the definition gives one. The current bounds follow
// the unit the value is shown in (changeUnit); min and max stay in the
// unit of the definition.
class FloatValidator : public Validator
{
public:
    // An extra value of -101 stands for none.
    static constexpr float kNoExtraValue = -101.0f;

    FloatValidator(float min, float max, const QString& message, float extra = kNoExtraValue);

    bool validate(const QString& text) const override;
    QString validationMessage() const override;

    float min() const { return m_min; }
    void setMin(float min);
    float max() const { return m_max; }
    void setMax(float max);
    float currentMin() const { return m_current_min; }
    float currentMax() const { return m_current_max; }

    // Shows the bounds in unit "to" for values that are kept in unit "from";
    // equal units return to the definition's bounds, unknown pairs change nothing.
    void changeUnit(const QString& from, const QString& to);

private:
    float inShownUnit(float value) const;

    float m_min;
    float m_max;
    bool m_has_extra;
    float m_extra;
    float m_current_min;
    float m_current_max;
    QString m_unit_from;
    QString m_unit_to;
};
