#pragma once

class QObject;

// The field objects of a navigation store: built from the store's field
// definitions like those of a sentence, but starting invalid, because a store
// holds nothing until a sentence or the depth capture writes it.
namespace StoreFields {

void build(QObject* store);

// True when every field of the store is currently valid.
bool allValid(const QObject* store);

} // namespace StoreFields
