/*
 * Creates the shared store once, on first use, and builds its fields from their definition texts.
 */
#include "nmeaoutputdata.h"

#include "nmea/storefields.h"

NmeaOutputData* NmeaOutputData::instance()
{
    static NmeaOutputData* store = new NmeaOutputData;
    return store;
}

NmeaOutputData::NmeaOutputData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
