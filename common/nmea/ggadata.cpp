/*
 * Constructs the GGA record and passes it to StoreFields::build at once.
 */
#include "ggadata.h"

#include "nmea/storefields.h"

GgaData::GgaData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
