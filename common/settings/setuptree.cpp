/*
 * Each accessor starts from the root setup held by the ESDataClass instance and follows fixed
 * getters down to one record, looking it up again on every call.
 */
#include "setuptree.h"

#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"

namespace SetupTree {

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getESSetup();
}

ESOptionsSetup* options()
{
    return setupRoot()->getSetupSetup()->getOptionsSetup();
}

ESTestScreenSetup* testScreen()
{
    return setupRoot()->getTestScreenSetup();
}

EsTransducerSetup* transducer(int channel)
{
    ESTransducerSelectSetup* select = setupRoot()->getSetupSetup()->getTransducerSelectSetup();
    // Any channel other than 2, including 0 or a negative number, gets the first transducer's
    // record.
    return channel == 2 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

} // namespace SetupTree
