/*
 * Builds the per-frequency auto-function settings as children of this setup: five transducer
 * records, one per frequency band, and a gain record. getTransducerSetup chooses between two of
 * them. setDifferentDefaultValues overwrites band powers and pulse widths after construction.
 */
#include "esautofunctionssetup.h"

namespace {
// Fills the five depth steps with two values: belowFifty for below 20 m and at 20 m, and fromFifty
// for 50 m, 100 m and beyond.
void setPowers(ESTransducerAutoFunctionsSetup* setup, int belowFifty, int fromFifty)
{
    setup->setPowerAtLessThan20m(belowFifty);
    setup->setPowerAt20m(belowFifty);
    setup->setPowerAt50m(fromFifty);
    setup->setPowerAt100m(fromFifty);
    setup->setPowerAtMoreThan100m(fromFifty);
}
}

ESAutoFunctionsSetup::ESAutoFunctionsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_Freq24kSetup = new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq24kSetup"));
    m_Freq30k33k38kSetup = new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq30k33k38kSetup"));
    m_Freq50kSetup = new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq50kSetup"));
    m_Freq100kSetup = new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq100kSetup"));
    m_Freq200k210kSetup = new ESTransducerAutoFunctionsSetup(this, QStringLiteral("Freq200k210kSetup"));
    m_GainSetup = new GainAutoFunctionSetup(this, QStringLiteral("GainSetup"));
}

ESAutoFunctionsSetup::ESAutoFunctionsSetup()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESAutoFunctionsSetup::ESAutoFunctionsSetup(const ESAutoFunctionsSetup&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

// The first argument is ignored. Frequency 1 gives the Freq50kSetup record and any other value
// gives Freq200k210kSetup, so the other three band records are never returned here.
ESTransducerAutoFunctionsSetup* ESAutoFunctionsSetup::getTransducerSetup(int, int frequency) const
{
    return frequency == 1 ? m_Freq50kSetup : m_Freq200k210kSetup;
}

void ESAutoFunctionsSetup::setDifferentDefaultValues()
{
    // The three higher bands get 50 then 100, and the two lowest get 30 then 60. E.g. Freq24kSetup
    // ends with 30 at 20 m and 60 at 50 m.
    setPowers(m_Freq50kSetup, 50, 100);
    setPowers(m_Freq100kSetup, 50, 100);
    setPowers(m_Freq200k210kSetup, 50, 100);
    setPowers(m_Freq24kSetup, 30, 60);
    setPowers(m_Freq30k33k38kSetup, 30, 60);

    // Only the two lowest bands get a shallow pulse width, and PulseWidth2 is set only for the
    // 100k and 200k/210k records.
    m_Freq24kSetup->setPulseWidthAtLessThan20m(300);
    m_Freq30k33k38kSetup->setPulseWidthAtLessThan20m(300);
    m_Freq100kSetup->setPulseWidth2(6000);
    m_Freq200k210kSetup->setPulseWidth2(4000);
}
