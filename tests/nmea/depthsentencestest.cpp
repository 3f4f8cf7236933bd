/*
 * Fills NmeaData and proprietary record 1 the way the junction box's depth capture would. It then
 * asks the SentenceFeed's handler registry to build each depth sentence, compared byte for byte.
 * Other slots feed received sentences and check that the depths already stored stay unchanged.
 * init invalidates everything before each slot, so rows that skip captureAllDepths build sentences
 * with empty fields. periodicSending runs only in the junction box and drives the periodic sender
 * by a direct call, with its timer stopped.
 */
#include "nmea/nmeaperiodicalsender.h"
#include "nmea/signalemitter.h"
#include "sentencefeed.h"
#include "settings/escommunicationssetup.h"
#include "settings/esportsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "settings/unitconverter.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QPair>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace StoreAccess;

namespace {

// The proprietary talker, used to look up the PZRW handler.
const QString Proprietary = QString::fromLatin1(NmeaMessage::ProprietaryTalker);

// The depths as the junction box's depth capture writes them: metres, and
// feet and fathoms converted from them.
void captureDepth(const char* prefix, float metres)
{
    NmeaData* store = NmeaData::instance();
    const QByteArray base = QByteArray(prefix);
    // Entries are named as prefix plus unit, for example "DepthBlwKeel" plus "Feet". From 12.34 m
    // the DBT row sends 40.5 ft, 12.3 m and 6.7 fathoms.
    setNumber(store, QByteArray(base + "Meters").constData(), metres);
    setNumber(store, QByteArray(base + "Feet").constData(), UnitConverter::mToFt(metres));
    setNumber(store, QByteArray(base + "Fathoms").constData(), UnitConverter::mToFtm(metres));
}

void captureAllDepths()
{
    // DBT is built from the transducer depth, DBS from the surface depth (14.3) and DBK from the
    // keel depth (10.4).
    captureDepth("DepthBlwTransducer", 12.34f);
    captureDepth("DepthBlwSurface", 14.34f);
    captureDepth("DepthBlwKeel", 10.37f);
    setNumber(NmeaData::instance(), "OffsetFromTransducerMeters", -0.5);
    setNumber(NmeaData::instance(), "MaximumRangeScale", 250.0);
    // Proprietary record 1 is what the PZRWDPT sentence is built from.
    VeviDptData* proprietary = NmeaData::instance()->getVeviDtpObject(1);
    setNumber(proprietary, "DepthBlwTransducerMeters", 12.34);
    setNumber(proprietary, "OffsetFromTransducerMeters", -0.5);
    setNumber(proprietary, "MaximumRangeScale", 250.0);
    setNumber(proprietary, "BottomEchoStrength", 87);
    setNumber(proprietary, "TransducerFrequency", 3);
    setText(proprietary, "TransducerPosition", "FWD");
}

} // namespace

// The depth sentences built from the navigation store, byte for byte, and
// the one depth taken in: a standard DPT whose talker is "II", whatever
// instrument sends it, stored as the log depth. Every other talker's DPT, the
// proprietary one and any DBT, DBS or DBK received never pass for ours.
class DepthSentencesTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SentenceFeed> m_feed;

private slots:
    void initTestCase() { m_feed = std::make_unique<SentenceFeed>(); }
    void cleanupTestCase() { m_feed.reset(); }
    void init() { invalidateAll(); }

    void sentences_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("depthValid");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("DBT") << "SD" << "DBT" << true << "$SDDBT,40.5,f,12.3,M,6.7,F*06\r\n";
        QTest::newRow("DBS") << "SD" << "DBS" << true << "$SDDBS,47.0,f,14.3,M,7.8,F*0B\r\n";
        QTest::newRow("DBK") << "SD" << "DBK" << true << "$SDDBK,34.0,f,10.4,M,5.7,F*19\r\n";
        // The range 250 goes out without decimals in the standard DPT, but as "250.0" in the
        // proprietary one.
        QTest::newRow("DPT, range without decimals") << "SD" << "DPT" << true << "$SDDPT,12.3,-0.5,250*54\r\n";
        QTest::newRow("proprietary DPT") << Proprietary << "DPT" << true
                                         << "$PZRWDPT,12.3,-0.5,250.0,87,3,FWD*17\r\n";
        // With the store left invalid, the fields go out empty, but the unit letters stay.
        QTest::newRow("DBT, no bottom") << "SD" << "DBT" << false << "$SDDBT,,f,,M,,F*28\r\n";
        QTest::newRow("DBS, no bottom") << "SD" << "DBS" << false << "$SDDBS,,f,,M,,F*2F\r\n";
        QTest::newRow("DBK, no bottom") << "SD" << "DBK" << false << "$SDDBK,,f,,M,,F*37\r\n";
        QTest::newRow("DPT, no bottom") << "SD" << "DPT" << false << "$SDDPT,,,*7B\r\n";
        QTest::newRow("proprietary DPT, no bottom") << Proprietary << "DPT" << false << "$PZRWDPT,,,,,,*4F\r\n";
    }

    void sentences()
    {
        QFETCH(QString, talker);
        QFETCH(QString, type);
        QFETCH(bool, depthValid);
        QFETCH(QString, sentence);
        if (depthValid)
            captureAllDepths();
        NmeaHandler* handler = m_feed->registry().getHandler(talker, type);
        QVERIFY(handler);
        QCOMPARE(handler->getMessageStringsList(), QList<QString>({sentence}));
        QCOMPARE(NmeaMessage::validateMessage(sentence), 0);
    }

    // In the junction box the periodic sender puts them on the ports whose
    // setup switches them on.
    void periodicSending()
    {
        if (!SystemInformation::instance().isSoftwareJB())
            QSKIP("only the junction box sends periodically");
        captureAllDepths();
        ESCommunicationsSetup ports(nullptr, "CommunicationsSetup");
        ports.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        for (SerializableClass* child : ports.serializableChildren()) {
            auto* port = qobject_cast<ESPortSetup*>(child);
            for (const char* name : {"DPT", "PZRWDPT", "DBS", "DBK", "DBT", "Alarm"})
                port->setProperty(name, 1);
        }
        // Port 1 alone gets DBT and PZRWDPT set to 0. The checks below expect exactly these two
        // depth sentences, both on Serial_1.
        ports.getNmeaPort1Setup()->setDBT(0);
        ports.getNmeaPort1Setup()->setPZRWDPT(0);
        TmpPortsSetupAdapter adapter(&ports);
        NmeaPeriodicalSender sender(m_feed->registry().getHandlerList());
        sender.setPortsSetupAdapter(&adapter);
        // With the timer stopped, only the direct call below emits.
        sender.timer()->stop();
        QSignalSpy sent(NmeaHandler::emitter(),
                        &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI);

        sender.sendPeriodicalMessages(0);

        QList<QString> depthSentences;
        for (const QList<QVariant>& emission : sent) {
            const QList<QString> sentences = emission.at(1).value<QList<QString>>();
            for (const QString& sentence : sentences) {
                // This picks the depth sentences out of everything the sender emitted.
                if (sentence.contains("DBT,") || sentence.contains("DPT,") || sentence.contains("DBS,")
                    || sentence.contains("DBK,")) {
                    QCOMPARE(emission.at(2).value<Port>(), Serial_1);
                    depthSentences.append(sentence);
                }
            }
        }
        QCOMPARE(depthSentences.size(), 2);
        QVERIFY(depthSentences.contains("$SDDBT,40.5,f,12.3,M,6.7,F*06\r\n"));
        QVERIFY(depthSentences.contains("$PZRWDPT,12.3,-0.5,250.0,87,3,FWD*17\r\n"));
    }

    void dptReceipt_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        // Only a DPT from talker II with a depth is taken. Other talkers, including our own SD,
        // and an empty depth leave the log depth as it was.
        QTest::newRow("speed log") << "$IIDPT,8.4,0.5,*65" << true;
        QTest::newRow("GNSS talker") << "$GPDPT,8.4,0.5,*72" << false;
        QTest::newRow("own talker") << "$SDDPT,8.4,0.5,*72" << false;
        QTest::newRow("speed log without depth") << "$IIDPT,,0.5,*47" << false;
    }

    // Only the log's depth is taken, as the log depth; the published depths
    // stay as the depth capture wrote them.
    void dptReceipt()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        NmeaData* store = NmeaData::instance();
        captureAllDepths();
        // The log depth is preset, so a row that is not taken shows it unchanged at 3.3.
        setNumber(store, "DepthBlwTransducerMetersFromLOG", 3.3);
        QVERIFY2(m_feed->feed(line), qPrintable(m_feed->failure()));
        QVERIFY(valid(store, "DepthBlwTransducerMetersFromLOG"));
        QCOMPARE(number(store, "DepthBlwTransducerMetersFromLOG"), taken ? 8.4 : 3.3);
        // The capture stored a float, so the comparison uses double(12.34f), not 12.34.
        QCOMPARE(number(store, "DepthBlwTransducerMeters"), double(12.34f));
        QCOMPARE(number(store, "OffsetFromTransducerMeters"), -0.5);
        QCOMPARE(number(store, "MaximumRangeScale"), 250.0);
    }

    void foreignDepthNeverPassesForOurs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("port");
        QTest::newRow("DBT of another sounder, serial") << "$VDDBT,27.9,f,8.5,M,4.6,F*30" << "Serial_2";
        QTest::newRow("DBT of another sounder, UDP") << "$VDDBT,27.9,f,8.5,M,4.6,F*30" << "UDP";
        QTest::newRow("a DBT under our talker, UDP") << "$SDDBT,10.0,f,3.0,M,1.6,F*33" << "UDP";
        QTest::newRow("DBS of a speed log, serial") << "$IIDBS,33.1,f,10.1,M,5.5,F*17" << "Serial_1";
        QTest::newRow("DBK, UDP") << "$SDDBK,20.0,f,6.1,M,3.3,F*2C" << "UDP";
    }

    // Another sounder's depth, or one echoed back, while ours is valid: what
    // we publish stays our own.
    void foreignDepthNeverPassesForOurs()
    {
        QFETCH(QString, line);
        QFETCH(QString, port);
        captureAllDepths();
        NmeaData* store = NmeaData::instance();
        QVERIFY2(m_feed->feed(line, port), qPrintable(m_feed->failure()));
        const QList<QPair<const char*, float>> own = {
            {"DepthBlwTransducerMeters", 12.34f}, {"DepthBlwSurfaceMeters", 14.34f}, {"DepthBlwKeelMeters", 10.37f}};
        for (const auto& depth : own) {
            QVERIFY(valid(store, depth.first));
            QCOMPARE(number(store, depth.first), double(depth.second));
        }
        for (const char* name : {"DepthBlwTransducerFeet", "DepthBlwTransducerFathoms", "DepthBlwSurfaceFeet",
                                 "DepthBlwSurfaceFathoms", "DepthBlwKeelFeet", "DepthBlwKeelFathoms"})
            QVERIFY(valid(store, name));
        // None of these sentences is an II DPT, so the log depth stays invalid.
        QVERIFY(!valid(store, "DepthBlwTransducerMetersFromLOG"));
        // The outgoing DBT and DBK are still built from our own depths.
        QCOMPARE(m_feed->registry().getHandler("SD", "DBT")->getMessageStringsList(),
                 QList<QString>({"$SDDBT,40.5,f,12.3,M,6.7,F*06\r\n"}));
        QCOMPARE(m_feed->registry().getHandler("SD", "DBK")->getMessageStringsList(),
                 QList<QString>({"$SDDBK,34.0,f,10.4,M,5.7,F*19\r\n"}));
    }

    void proprietaryDptReceiptChangesNothing()
    {
        captureAllDepths();
        VeviDptData* proprietary = NmeaData::instance()->getVeviDtpObject(1);
        // The received values differ in offset, frequency and position, yet record 1 keeps what
        // the capture wrote.
        QVERIFY2(m_feed->feed("$PZRWDPT,12.3,0.5,250.0,87,2,AFT*3D"), qPrintable(m_feed->failure()));
        QCOMPARE(number(proprietary, "OffsetFromTransducerMeters"), -0.5);
        QCOMPARE(number(proprietary, "TransducerFrequency"), 3.0);
        QCOMPARE(text(proprietary, "TransducerPosition"), QString("FWD"));
    }
};

ES_TEST(DepthSentencesTest)
#include "depthsentencestest.moc"
