/*
 * Checks the NMEA message factory. The factory keeps one creator table for standard sentences and
 * one for proprietary ones, and builds an unparented message from a talker and a sentence type.
 * The talker picks the table: PZRW reaches only the proprietary table, and the other talkers tried
 * here, the empty one included, reach only the standard one. The tests pin both table sizes, walk
 * every registered key, probe lookups at the edges of talker and type matching, and show that
 * registering a key again replaces its creator. The last test edits the shared standard table and
 * puts it back before it ends.
 */
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "testregistry.h"

#include <QTest>

class NmeaBaseFactoryTest : public QObject
{
    Q_OBJECT
private slots:
    // Pins the table sizes to the row counts of registrations_data, which has 35 standard and 31
    // proprietary rows, 66 in all. A key added to either table without a row fails here.
    void tableSizes()
    {
        QCOMPARE(NmeaBaseFactory::getHashStandard()->size(), 35);
        QCOMPARE(NmeaBaseFactory::getHashProprietary()->size(), 31);
    }

    // Every key creates its own class, in the table it belongs to.
    void registrations_data()
    {
        // Each row gives the table, the key it is registered under, the class the factory must
        // build and the type that message reports. The type equals the key except for DPT1 and
        // DPT2, which both report DPT.
        QTest::addColumn<bool>("proprietary");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("type");
        QTest::newRow("standard ACK") << false << "ACK" << "MsgAck" << "ACK";
        QTest::newRow("standard DAT") << false << "DAT" << "MsgDat" << "DAT";
        QTest::newRow("standard GGA") << false << "GGA" << "MsgGga" << "GGA";
        QTest::newRow("standard GLL") << false << "GLL" << "MsgGll" << "GLL";
        QTest::newRow("standard VTG") << false << "VTG" << "MsgVtg" << "VTG";
        QTest::newRow("standard HDT") << false << "HDT" << "MsgHdt" << "HDT";
        QTest::newRow("standard THS") << false << "THS" << "MsgThs" << "THS";
        QTest::newRow("standard VBW") << false << "VBW" << "MsgVbw" << "VBW";
        QTest::newRow("standard ACN") << false << "ACN" << "MsgAcn" << "ACN";
        QTest::newRow("standard DBT") << false << "DBT" << "MsgDbt" << "DBT";
        QTest::newRow("standard DPT") << false << "DPT" << "MsgDpt" << "DPT";
        QTest::newRow("standard ALF") << false << "ALF" << "MsgAlf" << "ALF";
        QTest::newRow("standard ALR") << false << "ALR" << "MsgAlr" << "ALR";
        QTest::newRow("proprietary SFICHK") << true << "SFICHK" << "MsgVeviSfiChk" << "SFICHK";
        QTest::newRow("proprietary SFITKN") << true << "SFITKN" << "MsgVeviSfiTkn" << "SFITKN";
        QTest::newRow("proprietary SFIACK") << true << "SFIACK" << "MsgVeviSfiAck" << "SFIACK";
        QTest::newRow("proprietary PAIR") << true << "PAIR" << "MsgVeviPair" << "PAIR";
        QTest::newRow("standard HBT") << false << "HBT" << "MsgHbt" << "HBT";
        QTest::newRow("standard ALC") << false << "ALC" << "MsgAlc" << "ALC";
        QTest::newRow("standard ARC") << false << "ARC" << "MsgArc" << "ARC";
        QTest::newRow("standard ZDA") << false << "ZDA" << "MsgZda" << "ZDA";
        QTest::newRow("standard DDC") << false << "DDC" << "MsgDdc" << "DDC";
        QTest::newRow("standard DBS") << false << "DBS" << "MsgDbs" << "DBS";
        QTest::newRow("standard DBK") << false << "DBK" << "MsgDbk" << "DBK";
        // DPT and DAT are keys in both tables, each with its own class; these are the namesakes
        // the cross-check in registrations lets through.
        QTest::newRow("proprietary DPT") << true << "DPT" << "MsgVeviDpt" << "DPT";
        QTest::newRow("proprietary SLP") << true << "SLP" << "MsgVeviSlp" << "SLP";
        QTest::newRow("proprietary GCF") << true << "GCF" << "MsgVeviGcf" << "GCF";
        QTest::newRow("proprietary CFGR") << true << "CFGR" << "MsgVeviCfgr" << "CFGR";
        QTest::newRow("proprietary SCF") << true << "SCF" << "MsgVeviScf" << "SCF";
        QTest::newRow("proprietary ERRORTABLE") << true << "ERRORTABLE" << "MsgVeviErrortable" << "ERRORTABLE";
        QTest::newRow("proprietary ERRORCODE") << true << "ERRORCODE" << "MsgVeviErrorcode" << "ERRORCODE";
        QTest::newRow("proprietary VMPCGTER") << true << "VMPCGTER" << "MsgVeviVmpcgter" << "VMPCGTER";
        QTest::newRow("proprietary MACA") << true << "MACA" << "MsgVeviMaca" << "MACA";
        QTest::newRow("standard XDR") << false << "XDR" << "MsgXdr" << "XDR";
        QTest::newRow("standard RMC") << false << "RMC" << "MsgRmc" << "RMC";
        QTest::newRow("standard ROT") << false << "ROT" << "MsgRot" << "ROT";
        QTest::newRow("proprietary SFICHANGE") << true << "SFICHANGE" << "MsgVeviSfiChange" << "SFICHANGE";
        QTest::newRow("proprietary DEVSTART") << true << "DEVSTART" << "MsgVeviDevStart" << "DEVSTART";
        QTest::newRow("proprietary REBOOT") << true << "REBOOT" << "MsgVeviReboot" << "REBOOT";
        QTest::newRow("standard VLW") << false << "VLW" << "MsgVlw" << "VLW";
        QTest::newRow("standard GSA") << false << "GSA" << "MsgGsa" << "GSA";
        QTest::newRow("standard GSV") << false << "GSV" << "MsgGsv" << "GSV";
        QTest::newRow("standard GST") << false << "GST" << "MsgGst" << "GST";
        QTest::newRow("proprietary ICM") << true << "ICM" << "MsgVeviIcm" << "ICM";
        QTest::newRow("standard SRP") << false << "SRP" << "MsgSrp" << "SRP";
        QTest::newRow("standard MTW") << false << "MTW" << "MsgMtw" << "MTW";
        QTest::newRow("standard VHW") << false << "VHW" << "MsgVhw" << "VHW";
        QTest::newRow("standard CUR") << false << "CUR" << "MsgCur" << "CUR";
        QTest::newRow("proprietary RSTT") << true << "RSTT" << "MsgVeviRstt" << "RSTT";
        QTest::newRow("proprietary STL") << true << "STL" << "MsgVeviStl" << "STL";
        QTest::newRow("proprietary RSTO") << true << "RSTO" << "MsgVeviRsto" << "RSTO";
        QTest::newRow("proprietary VBWX") << true << "VBWX" << "MsgVeviVbwx" << "VBWX";
        // IIVBW carries talker letters inside the type itself; its message keeps no talker id,
        // which registrations allows for.
        QTest::newRow("standard IIVBW") << false << "IIVBW" << "MsgIivbw" << "IIVBW";
        QTest::newRow("standard DTM") << false << "DTM" << "MsgDtm" << "DTM";
        QTest::newRow("proprietary PARA") << true << "PARA" << "MsgVeviPara" << "PARA";
        QTest::newRow("proprietary VBWF") << true << "VBWF" << "MsgVeviVbwf" << "VBWF";
        QTest::newRow("proprietary MTWF") << true << "MTWF" << "MsgVeviMtwf" << "MTWF";
        QTest::newRow("proprietary DAT") << true << "DAT" << "MsgVeviDat" << "DAT";
        QTest::newRow("proprietary SNF") << true << "SNF" << "MsgVeviSnf" << "SNF";
        QTest::newRow("proprietary CFG") << true << "CFG" << "MsgVeviCfg" << "CFG";
        QTest::newRow("proprietary TST") << true << "TST" << "MsgVeviTst" << "TST";
        QTest::newRow("proprietary SYC") << true << "SYC" << "MsgVeviSyc" << "SYC";
        QTest::newRow("standard EPV") << false << "EPV" << "MsgEpv" << "EPV";
        QTest::newRow("standard NAK") << false << "NAK" << "MsgNak" << "NAK";
        QTest::newRow("proprietary DPT1") << true << "DPT1" << "MsgVeviDpt1" << "DPT";
        QTest::newRow("proprietary DPT2") << true << "DPT2" << "MsgVeviDpt2" << "DPT";    }
    void registrations()
    {
        QFETCH(bool, proprietary);
        QFETCH(QString, key);
        QFETCH(QString, className);
        QFETCH(QString, type);
        // PZRW routes to the proprietary table and GP to the standard one, and the message keeps
        // that talker as its id, so for the PAIR row getId returns PZRW.
        const QString talker = proprietary ? "PZRW" : "GP";
        // QScopedPointer deletes the message at the end of each row; the parent check below shows
        // the factory hands back an object with no owner.
        QScopedPointer<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, key));
        QVERIFY(message);
        QCOMPARE(QString(message->metaObject()->className()), className);
        QCOMPARE(message->getType(), type);
        QCOMPARE(message->getId(), key == "IIVBW" ? QString() : talker);
        QCOMPARE(message->parent(), nullptr);
        // The other table does not know the key, unless it holds a namesake.
        QScopedPointer<NmeaMessage> other(NmeaBaseFactory::createInstance(proprietary ? "SD" : "PZRW", key));
        if (other)
            QVERIFY(QString(other->metaObject()->className()) != className);
    }

    // An empty className means the factory must return null; otherwise id is the talker the built
    // message must keep. The rows show that only upper-case PZRW selects the proprietary table,
    // and that a proprietary talker never falls back to the standard table (DBT). VEVI, though
    // four letters long, counts as standard, and type matching is exact and case-sensitive.
    void lookups_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("id");
        QTest::newRow("proprietary DPT") << "PZRW" << "DPT" << "MsgVeviDpt" << "PZRW";
        QTest::newRow("standard DPT") << "SD" << "DPT" << "MsgDpt" << "SD";
        QTest::newRow("DPT without talker") << "" << "DPT" << "MsgDpt" << "";
        QTest::newRow("DBT is standard only") << "PZRW" << "DBT" << "" << "";
        QTest::newRow("unknown type") << "GP" << "XYZ" << "" << "";
        QTest::newRow("talker kept") << "II" << "VBW" << "MsgVbw" << "II";
        QTest::newRow("another four-letter talker") << "VEVI" << "DPT" << "MsgDpt" << "VEVI";
        QTest::newRow("begins with P only") << "PX" << "PAIR" << "" << "";
        QTest::newRow("talker case matters") << "pzrw" << "PAIR" << "" << "";
        QTest::newRow("type case matters") << "SD" << "dbt" << "" << "";
        QTest::newRow("proprietary DAT") << "PZRW" << "DAT" << "MsgVeviDat" << "PZRW";
        QTest::newRow("standard DAT") << "SD" << "DAT" << "MsgDat" << "SD";
        // The key is matched as a whole string, so IIVBW is found as registered, and with no
        // talker the id stays empty.
        QTest::newRow("type with talker letters") << "" << "IIVBW" << "MsgIivbw" << "";
        QTest::newRow("empty type") << "SD" << "" << "" << "";
        QTest::newRow("non-ASCII type") << "SD" << QString::fromUtf8("D\xc3\x89T") << "" << "";
    }
    void lookups()
    {
        QFETCH(QString, talker);
        QFETCH(QString, type);
        QFETCH(QString, className);
        QFETCH(QString, id);
        QScopedPointer<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
        if (className.isEmpty()) {
            QVERIFY(!message);
            return;
        }
        QVERIFY(message);
        QCOMPARE(QString(message->metaObject()->className()), className);
        QCOMPARE(message->getId(), id);
    }

    // A Registration for a key already in the table overwrites its creator rather than adding a
    // second entry. After ACK is registered with the NAK creator, SD plus ACK builds a message of
    // type NAK.
    void registrationReplacesCreator()
    {
        NmeaBaseFactory::CreatorHash* table = NmeaBaseFactory::getHashStandard();
        // The original creator is saved first because createInstance reads this same table in
        // every other test that builds an ACK message.
        const NmeaBaseFactory::Creator original = table->value("ACK");
        NmeaBaseFactory::Registration again(NmeaBaseFactory::Standard, "ACK", table->value("NAK"));
        QScopedPointer<NmeaMessage> replaced(NmeaBaseFactory::createInstance("SD", "ACK"));
        QCOMPARE(replaced->getType(), QString("NAK"));
        // Restoring by direct insert relies on the same replace-on-insert behaviour; the size
        // check confirms no entry was added or lost.
        table->insert("ACK", original);
        QCOMPARE(table->size(), 35);
    }
};

ES_TEST(NmeaBaseFactoryTest)
#include "nmeabasefactorytest.moc"
