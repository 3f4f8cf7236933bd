#include "abstractdataclass.h"

#include "cu_r210_setup.h"
#include "localserializableclass.h"
#include "nmea/signalemitter.h"
#include "runtimeserializableclass.h"
#include "setupserializableclass.h"

AbstractDataClass::AbstractDataClass(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<SerializableClass*>("SerializableClass*");
    qRegisterMetaType<RuntimeSerializableClass*>("RuntimeSerializableClass*");
    qRegisterMetaType<LocalSerializableClass*>("LocalSerializableClass*");
    qRegisterMetaType<SetupSerializableClass*>("SetupSerializableClass*");
    qRegisterMetaType<CU_R210_Setup*>("CU_R210_Setup*");

    SignalEmitter* hub = SerializableClass::emitter();
    connect(hub, SIGNAL(signalEmitString(QString)), this, SLOT(testSlot(QString)));
    connect(hub, SIGNAL(signalSerializedSetupAndDestinationSfis(QString, QStringList)), this,
            SLOT(testSlot(QString, QStringList)));
}

void AbstractDataClass::testSlot(QString string, QStringList destination_sfis)
{
    emit parseData(string, QStringLiteral("PZRWAVG"), destination_sfis);
}
