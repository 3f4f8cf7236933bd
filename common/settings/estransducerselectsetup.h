#pragma once

#include "settings/estransducersetup.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"

// The two transducer setups ("TransducerSelectSetup").
class ESTransducerSelectSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(EsTransducerSetup, TransducerSetup1)
    ES_CHILD(EsTransducerSetup, TransducerSetup2)
public:
    ESTransducerSelectSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESTransducerSelectSetup();
    ESTransducerSelectSetup(const ESTransducerSelectSetup& other);

    // The second transducer starts not connected and not approved as primary.
    void setDifferentDefaultValues() override;
};
