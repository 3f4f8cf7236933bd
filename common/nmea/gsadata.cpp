/*
 * Constructs the GSA record and lets StoreFields build its fields.
 */
#include "gsadata.h"

#include "nmea/storefields.h"

GsaData::GsaData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
