/*
 * Constructs the store and builds its field objects, which StoreFields::build leaves invalid.
 */
#include "rmcdata.h"

#include "nmea/storefields.h"

RmcData::RmcData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
