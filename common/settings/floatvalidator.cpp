/*
 * Checks a text as a real number against bounds that can be shown in a different unit from the
 * definition's. m_min and m_max stay in the definition's unit. changeUnit converts them through
 * the local unit table and ESUnitConverter into m_current_min and m_current_max, and validate and
 * the message use those. setMin and setMax keep the current bounds in the shown unit by scaling
 * them with the ratio of the new bound to the old one. An optional extra value passes even outside
 * the bounds.
 */
#include "floatvalidator.h"

#include "esunitconverter.h"

#include <cmath>

namespace {
// None marks a text missing from the table; units convert only within one quantity.
enum class Quantity { None, Speed, Depth, Distance };

struct UnitOfText
{
    Quantity quantity;
    // Holds a value of the quantity's own enumeration as an int; convert casts it back.
    int unit;
};

// The unit texts of the value editors; distances are written "Km" and "Mi" here.
UnitOfText unitOfText(const QString& text)
{
    static const struct
    {
        const char* text;
        Quantity quantity;
        int unit;
    } table[] = {
        {"kn", Quantity::Speed, ScalesSpeed_Knots},
        {"m/s", Quantity::Speed, ScalesSpeed_MetersPerSecond},
        {"mi/h", Quantity::Speed, ScalesSpeed_MilesPerHour},
        {"m", Quantity::Depth, ScalesDepth_Meters},
        {"ft", Quantity::Depth, ScalesDepth_Feet},
        {"fm", Quantity::Depth, ScalesDepth_Fathoms},
        {"NM", Quantity::Distance, ScalesDistance_NauticalMiles},
        {"Km", Quantity::Distance, ScalesDistance_Kilometres},
        {"Mi", Quantity::Distance, ScalesDistance_Miles},
    };
    // The comparison is exact and case-sensitive, so "km" matches no row.
    for (const auto& row : table) {
        if (text == QLatin1String(row.text))
            return {row.quantity, row.unit};
    }
    // convertible refuses an unknown text, and convert passes the value through unchanged.
    return {Quantity::None, 0};
}

bool convertible(const QString& from, const QString& to)
{
    const UnitOfText a = unitOfText(from);
    const UnitOfText b = unitOfText(to);
    // Equal units such as "m" to "m" are not convertible, and neither are units of different
    // quantities such as "kn" to "m".
    return a.quantity != Quantity::None && a.quantity == b.quantity && a.unit != b.unit;
}

float convert(float value, const QString& from, const QString& to)
{
    const UnitOfText a = unitOfText(from);
    const UnitOfText b = unitOfText(to);
    // The switch looks only at the quantity of "from"; the stored units have already passed
    // convertible in changeUnit.
    switch (a.quantity) {
    case Quantity::Speed:
        return ESUnitConverter::convertValue(value, enum_ScalesSpeed(a.unit), enum_ScalesSpeed(b.unit));
    case Quantity::Depth:
        return ESUnitConverter::convertValue(value, enum_ScalesDepth(a.unit), enum_ScalesDepth(b.unit));
    case Quantity::Distance:
        return ESUnitConverter::convertValue(value, enum_ScalesDistance(a.unit), enum_ScalesDistance(b.unit));
    case Quantity::None:
        break;
    }
    return value;
}

// A bound as the message shows it: whole, the fraction dropped.
QString wholeNumber(float value)
{
    // Truncation goes toward zero: 9.9 gives 9 and -0.5 gives -0.
    double whole = std::trunc(static_cast<double>(value));
    if (whole == 0.0)
        whole = 0.0; // no "-0"
    return QString::number(whole, 'f', 0);
}
} // namespace

FloatValidator::FloatValidator(float min, float max, const QString& message, float extra)
    : Validator(message)
    , m_min(min)
    , m_max(max)
    , m_has_extra(extra != kNoExtraValue)
    , m_extra(extra)
    , m_current_min(min)
    , m_current_max(max)
{
    // The default message holds %1 and %2, and validationMessage passes both bounds with it to
    // withBounds.
    if (m_has_extra && m_validation_message.isEmpty())
        m_validation_message = QStringLiteral("value must be a real number between %1 and %2!");
}

bool FloatValidator::validate(const QString& text) const
{
    bool ok = false;
    // Empty or non-numeric text fails here, before any bound is checked.
    const float value = text.toFloat(&ok);
    if (!ok)
        return false;
    // Exact float equality, tested before the bounds, so the extra value passes even outside them.
    if (m_has_extra && value == m_extra)
        return true;
    return m_current_min <= value && value <= m_current_max;
}

QString FloatValidator::validationMessage() const
{
    // A current max of 32.8 is shown as 32.
    return withBounds(m_validation_message, wholeNumber(m_current_min), wholeNumber(m_current_max));
}

float FloatValidator::inShownUnit(float value) const
{
    // An empty m_unit_from means no unit change is active, so the value is already in the shown
    // unit.
    return m_unit_from.isEmpty() ? value : convert(value, m_unit_from, m_unit_to);
}

// For example, with m_min 10 and a current min of 32.8, setMin(20) gives a current min of 65.6.
void FloatValidator::setMin(float min)
{
    // From a bound of zero no ratio exists: convert the new bound instead.
    m_current_min = m_min != 0.0f ? m_current_min * (min / m_min) : inShownUnit(min);
    m_min = min;
}

void FloatValidator::setMax(float max)
{
    // Same ratio rule as setMin, including the zero case.
    m_current_max = m_max != 0.0f ? m_current_max * (max / m_max) : inShownUnit(max);
    m_max = max;
}

void FloatValidator::changeUnit(const QString& from, const QString& to)
{
    // Equal units restore the definition's bounds and clear the stored units, so inShownUnit stops
    // converting.
    if (from == to) {
        m_current_min = m_min;
        m_current_max = m_max;
        m_unit_from.clear();
        m_unit_to.clear();
        return;
    }
    // An unknown or mixed pair leaves the bounds and the stored units as they were.
    if (!convertible(from, to))
        return;
    m_unit_from = from;
    m_unit_to = to;
    // The conversion starts from the definition's bounds, not the current ones, so repeated calls
    // do not compound.
    m_current_min = convert(m_min, from, to);
    m_current_max = convert(m_max, from, to);
}
