/*
 * Builds the depth store's field objects, all starting invalid until written.
 */
#include "vevidptdata.h"

#include "nmea/storefields.h"

VeviDptData::VeviDptData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}
