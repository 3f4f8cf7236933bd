// Writes the seed corpora of the fuzz targets into <dir>/<target>/, made from
// the tests' own samples and from what the packers of this system send.
// Usage: fuzz_seeds <dir>

#include "fuzzenvironment.h"
#include "sentencesamples.h"
#include "udptestsupport.h"

#include "net/binarytransmissioncontroller.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/udpsfiprovider.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/serializableclass.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Packing-side SFIs: local KV9998 paired with XX9998, the same pair as the junction box end in the
// datagram groups target.
class SeedSfis : public UdpSfiProvider
{
public:
    QString internalLocalSfi() const override { return QStringLiteral("KV9998"); }
    QString internalPairedSfi() const override { return QStringLiteral("XX9998"); }
    QString externalLocalSfi() const override { return QStringLiteral("SD0105"); }
    QStringList externallyConnectedSfis() const override { return {QStringLiteral("EF0003")}; }
};

// Writes the file seed0000, seed0001 and so on, zero-padded to four digits, under dir/target; a
// file that cannot be opened is skipped.
void write(const QString& dir, const QString& target, int number, const QByteArray& seed)
{
    QDir().mkpath(dir + QLatin1Char('/') + target);
    QFile file(QStringLiteral("%1/%2/seed%3").arg(dir, target).arg(number, 4, 10, QLatin1Char('0')));
    if (file.open(QIODevice::WriteOnly))
        file.write(seed);
}

// Gathers every datagram the packer emits on its three send signals, from setup, plain, alert and
// acknowledgement packs, plus two fixed datagrams.
QList<QByteArray> packedDatagrams()
{
    static const SeedSfis sfis;
    NmeaOverUdpController packer(56, 5, 10, &sfis);
    QList<QByteArray> datagrams;
    const auto collect = [&datagrams](const QList<QByteArray>& sent) { datagrams << sent; };
    QObject::connect(&packer, &NmeaOverUdpController::sendDatagrams, collect);
    QObject::connect(&packer, &NmeaOverUdpController::sendAlertDatagrams, collect);
    QObject::connect(&packer, &NmeaOverUdpController::sendNetworkAdministrationDatagrams, collect);
    const QStringList setup{QStringLiteral("$PZRWAVG,Type_Setup,DisplaySetup,Group=3,*00\r\n"),
                            QStringLiteral("$PZRWAVG,Type_Setup,DisplaySetup,SystemName=Shipd:EF0003*00\r\n")};
    // Packed with two destination SFIs, the paired unit and the external one.
    packer.packSerializedString(NmeaGroupInfo(QString(), {}, setup, UDP, Internal_Message), true,
                                {QStringLiteral("XX9998"), QStringLiteral("EF0003")});
    packer.packSerializedString(NmeaGroupInfo({UdpTest::kGga, QStringLiteral("$GPVTG,1*00\r\n")}, UDP), false);
    packer.packUdp({QStringLiteral("$VDALF,1*00\r\n")}, Alert_Message, false, QString(), {QStringLiteral("EF0003")});
    packer.packUdp({QStringLiteral("$PZRWAVG,ackmessage\r\n")}, Internal_Message, true,
                   QStringLiteral("pzrwack1-1-1-1"), {QStringLiteral("XX9998")});
    datagrams << UdpTest::datagram(QStringLiteral("g:1-2-4,s:AB0001,d:CD0002,x:Nav,z:Nav,n:9"), UdpTest::kGga);
    // A fixed byte sequence given in hex, added as it stands.
    datagrams << QByteArray::fromHex("5c643a4344303030322a003a6e3a");
    return datagrams;
}

// Packs a 300-byte and a 4000-byte payload through the binary sender and collects the datagrams it
// emits.
QList<QByteArray> binaryDatagrams()
{
    static const SeedSfis sfis;
    BinaryTransmissionController sender;
    sender.setSfiProvider(&sfis);
    QList<QByteArray> datagrams;
    QObject::connect(&sender, &BinaryTransmissionController::sendDatagrams,
                     [&datagrams](const QList<QByteArray>& sent, bool) { datagrams << sent; });
    sender.packBinaryMessageForSending(QByteArray(300, '\x11'), QStringLiteral("info"), 0);
    sender.packBinaryMessageForSending(QByteArray(4000, '\x22'), QStringLiteral("status"), 1);
    return datagrams;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed dir>\n", argv[0]);
        return 2;
    }
    FuzzEnvironment::setUp();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // n counts every seed across all targets, so file numbers are unique in the whole corpus, not
    // within one target.
    int n = 0;

    for (const NmeaSamples::Sample& sample : NmeaSamples::all()) {
        const QByteArray sentence = sample.sentence().toLatin1();
        // Lead byte 0x04 gives UDP from XX9998 and 0x01 gives Serial_1 with the first sender
        // entry, by the sentence target's way % 4 and (way / 4) % 6.
        write(dir, QStringLiteral("sentence"), n++, QByteArray(1, '\x04') + sentence);
        write(dir, QStringLiteral("sentence"), n++, QByteArray(1, '\x01') + sentence);
    }

    const QList<QByteArray> datagrams = packedDatagrams();
    QByteArray stream;
    for (const QByteArray& datagram : datagrams) {
        write(dir, QStringLiteral("tagblock"), n++, datagram);
        // Control 0x03 means no ticks, internal, bit 1 set and no packing.
        write(dir, QStringLiteral("datagramgroups"), n++, QByteArray(1, '\x03') + datagram);
        // The lead byte runs from 0x13 to 0x16 with n: one tick round, and bits 0 to 2 vary; n = 6
        // gives 0x15, so internal and packed. Each record ends with the 0xFF separator.
        stream += QByteArray(1, char(0x13 + (n % 4))) + datagram + '\xff';
    }
    write(dir, QStringLiteral("datagramgroups"), n++, stream);

    QByteArray images;
    for (const QByteArray& datagram : binaryDatagrams()) {
        // Lead byte 0 means no ticks before the datagram in the image target.
        write(dir, QStringLiteral("binaryimage"), n++, QByteArray(1, '\0') + datagram);
        images += QByteArray(1, '\0') + datagram + '\xff';
    }
    write(dir, QStringLiteral("binaryimage"), n++, images);

    ESSetup* setup = ESDataClass::instance()->getESSetup();
    write(dir, QStringLiteral("settingstext"), n++, setup->serializePropertiesWithoutSending().toUtf8());
    // One valid single-property line and one that names an unknown field.
    write(dir, QStringLiteral("settingstext"), n++,
          "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=21.5\nType_Setup,NoSuchField=1");
    const QList<SerializableClass*> records =
        ESDataClass::instance()->findChildren<SerializableClass*>(QString(), Qt::FindChildrenRecursively);
    for (int i = 0; i < records.size(); ++i) {
        const QByteArray line = records.at(i)->serializePropertiesForFile().toUtf8();
        // The lead byte is the record index, which the setupfile target reduces modulo its own
        // record list, found the same way.
        write(dir, QStringLiteral("setupfile"), n++, QByteArray(1, char(i)) + line);
        write(dir, QStringLiteral("settingstext"), n++, records.at(i)->serializeProperties().toUtf8());
    }
    // A whole set: every leaf's file, then one saved in standby, simulating,
    // with a restore command and other secrets.
    QByteArray set;
    QList<SerializableClass*> leaves;
    // The same leaf selection as the setupset target, so lead byte i picks the same record there.
    for (SerializableClass* record : setup->serializableDescendants()) {
        if (record->serializableDescendants().isEmpty())
            leaves.append(record);
    }
    for (int i = 0; i < leaves.size(); ++i)
        set += QByteArray(1, char(i)) + leaves.at(i)->serializePropertiesForFile().toUtf8() + '\n';
    write(dir, QStringLiteral("setupset"), n++, set);
    QByteArray tampered = set;
    // Only exact substrings are replaced; a value written in any other form is left as it was.
    tampered.replace("SystemInNormalOrStandbyMode=0", "SystemInNormalOrStandbyMode=1")
        .replace("RestoreAllSetups=0", "RestoreAllSetups=1")
        .replace("SimulateDepth=0", "SimulateDepth=2")
        .replace("AlwaysAcceptedSFI=KV1111", "AlwaysAcceptedSFI=AB1234")
        .replace("AlarmShallow=10.00", "AlarmShallow=nan");
    write(dir, QStringLiteral("setupset"), n++, tampered);
    // Alert steps: raise, command, heartbeat and tick, as the alert target reads them.
    const QList<QByteArray> alertSteps{
        "R\x01\nN\x00$IIACN,,,3033,,O,C*00\r\nH\x00II\nT\x3c\nT\x02",
        "R\x02\nA\x00\nC\x02\nN\x02$IIACN,,,0,,S,C*00\r\nL\x00",
        "R\x00\nN\x00$IIACN,,,230,1,A,C*00\r\nM\x01\nK\x00$IIACK,230*54\r\nM\x00\nn\x00",
        "N\x00$IIACN,,,,,Q,C*00\r\nN\x01$IIACN,120000.00,,3119,0,O,C*00\r\n"};
    for (const QByteArray& steps : alertSteps)
        write(dir, QStringLiteral("alertcommands"), n++, steps);
    std::printf("%d seeds written to %s\n", n, argv[1]);
    return 0;
}
