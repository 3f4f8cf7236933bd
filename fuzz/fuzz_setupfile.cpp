// Lines of setup files, as read back at start-up, into the settings records.
// The first byte of a line chooses the record.

#include "fuzzenvironment.h"

#include "settings/esdataclass.h"
#include "settings/serializableclass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    ESDataClass::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<SerializableClass*> records =
        ESDataClass::instance()->findChildren<SerializableClass*>(QString(), Qt::FindChildrenRecursively);
    if (records.isEmpty())
        return 0;
    const QList<QByteArray> lines = FuzzEnvironment::bytes(data, size).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        SerializableClass* record = records.at(uint8_t(line.at(0)) % records.size());
        QString text = QString::fromUtf8(line.mid(1));
        record->deserializePropertiesFromFile(text, {});
    }
    FuzzEnvironment::settle();
    return 0;
}
