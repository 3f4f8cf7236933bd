/*
 * Only the constructor of the abstract auxiliary input base.
 */
#include "auxinputfunctions.h"

AuxInputFunctions::AuxInputFunctions(QObject* parent)
    : QObject(parent)
{
}
