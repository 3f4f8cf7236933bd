/*
 * Constructs the DTM record and passes it to StoreFields::build at once.
 */
#include "dtmdata.h"

#include "nmea/storefields.h"

DtmData::DtmData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
