// Received settings texts (one a line) through the serialization controller
// of the program's role, as the internal link delivers them.

#include "fuzzenvironment.h"

#include "settings/esdataclass.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/serializationcontroller.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    ESDataClass::instance();
    ListOfSfisOnNetwork::instance()->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SerializationController controller;
    const QString text = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    for (const QString& line : text.split(QLatin1Char('\n')))
        controller.deserializeData(line);
    FuzzEnvironment::settle();
    return 0;
}
