#pragma once

#include "settings/esoptionssetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"

// Groups the unit options and the transducer selection ("SetupSetup").
class ESSetupSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(ESOptionsSetup, OptionsSetup)
    ES_CHILD(ESTransducerSelectSetup, TransducerSelectSetup)
public:
    ESSetupSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESSetupSetup();
    ESSetupSetup(const ESSetupSetup& other);
};
