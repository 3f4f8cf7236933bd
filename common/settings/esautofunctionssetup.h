#pragma once

#include "estransducerautofunctionssetup.h"
#include "gainautofunctionsetup.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// The settings of the automatic functions: one record per transducer
// frequency class and the automatic gain's record.
class ESAutoFunctionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(ESTransducerAutoFunctionsSetup, Freq24kSetup)
    ES_CHILD(ESTransducerAutoFunctionsSetup, Freq30k33k38kSetup)
    ES_CHILD(ESTransducerAutoFunctionsSetup, Freq50kSetup)
    ES_CHILD(ESTransducerAutoFunctionsSetup, Freq100kSetup)
    ES_CHILD(ESTransducerAutoFunctionsSetup, Freq200k210kSetup)
    ES_CHILD(GainAutoFunctionSetup, GainSetup)
public:
    ESAutoFunctionsSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    ESAutoFunctionsSetup();
    ESAutoFunctionsSetup(const ESAutoFunctionsSetup& other);

    // The record of a transducer: 50 kHz (frequency index 1) or, for any
    // other index, 200 kHz. The part number takes no part in the choice.
    ESTransducerAutoFunctionsSetup* getTransducerSetup(int part_number, int frequency) const;

    // Power and pulse-width defaults that differ by frequency class.
    void setDifferentDefaultValues() override;
};
