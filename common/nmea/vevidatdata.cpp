/*
 * Builds the speed-log store's fields invalid; an update only emits updateAvailable.
 */
#include "vevidatdata.h"

#include "nmea/storefields.h"

VeviDatData::VeviDatData(QObject* parent)
    : QObject(parent)
{
    StoreFields::build(this);
}

void VeviDatData::updateCalculatedValues()
{
    emit updateAvailable();
}
