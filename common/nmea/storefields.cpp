/*
 * Builds a store's field objects from its property definitions and then invalidates every one, and
 * reports whether all of them are valid. Both functions walk the store's Qt properties through
 * forEachField.
 */
#include "storefields.h"

#include "nmea/nmeamessage.h"

#include <QMetaProperty>

namespace {

template <typename Action>
void forEachField(const QObject* store, Action action)
{
    const QMetaObject* meta = store->metaObject();
    // Index 0 is QObject's objectName, so the walk starts at 1; properties that hold no
    // ValidatedProperty pointer are skipped.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        if (auto* field = meta->property(i).read(store).value<ValidatedProperty*>())
            action(field);
    }
}

} // namespace

void StoreFields::build(QObject* store)
{
    initializePropertiesOfObject(store);
    // A default value makes a sentence field valid; a store field it must not.
    forEachField(store, [](ValidatedProperty* field) {
        if (field->isValid())
            field->setValid(false);
    });
}

bool StoreFields::allValid(const QObject* store)
{
    bool valid = true;
    // A store without field properties counts as all valid.
    forEachField(store, [&valid](ValidatedProperty* field) { valid = valid && field->isValid(); });
    return valid;
}
