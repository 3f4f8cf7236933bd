#include "abstractdataclass.h"

#include "cu_r210_setup.h"
#include "listofsfisudpsfiprovider.h"
#include "localserializableclass.h"
#include "nmea/signalemitter.h"
#include "runtimeserializableclass.h"
#include "secretsettings.h"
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

// Secret settings go to the paired program only.
void AbstractDataClass::testSlot(QString string, QStringList destination_sfis)
{
    const QString address = QStringLiteral("PZRWAVG");
    // Most texts carry no secret: they pass without a look at the SFI list,
    // which may not exist yet while the settings root is being built.
    if (!SecretSettings::carriesSecret(string)) {
        emit parseData(string, address, destination_sfis);
        return;
    }
    const ListOfSfisUdpSfiProvider sfis;
    const QString partner = sfis.internalPairedSfi();
    // No destinations: the partner and every unit connected on the network.
    QStringList network = destination_sfis.isEmpty() ? sfis.externallyConnectedSfis() : destination_sfis;
    network.removeAll(partner);
    if (network.isEmpty()) {
        emit parseData(string, address, destination_sfis);
        return;
    }
    // Secrets reach the paired program over the internal link and nobody
    // else; units on the network get the same text without them.
    if (destination_sfis.isEmpty() || destination_sfis.contains(partner))
        emit parseData(string, address, {partner});
    const QString shared = SecretSettings::withoutSecrets(string);
    if (!shared.isEmpty())
        emit parseData(shared, address, network);
}
