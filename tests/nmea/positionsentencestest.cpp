/*
 * Feeds NMEA position sentences one line at a time through a shared UnthrottledSentenceFeed. It
 * then checks what lands in the NmeaData singleton, in its per-channel RMC, GSA and DTM records,
 * and in the line each handler would send on. Each case reads store fields through the StoreAccess
 * helpers number, text and valid, and counts the signals the store emits. Several cases rely on
 * the feed handing back the same handler for a sentence type across calls, so a handler from one
 * line reports on the next line of that type. The store is invalidated before every row, so only
 * the lines a case feeds can make a field valid.
 */
#include "sentencefeed.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace StoreAccess;

namespace {

// A u-blox receiver's fix, quality 1.
const QString UbloxGga = "$GPGGA,092725.00,4717.11399,N,00833.91590,E,1,08,1.01,499.6,M,48.0,M,,*5B";

} // namespace

// GGA, GLL, RMC, GSA and DTM: which sentences are taken into the navigation
// store, the per-channel records, and the body sent again as received.
class PositionSentencesTest : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole class and shared by every case; feed gives the handler that took
    // the line, or null with the reason in failure().
    std::unique_ptr<UnthrottledSentenceFeed> m_feed;

private slots:
    void initTestCase() { m_feed = std::make_unique<UnthrottledSentenceFeed>(); }
    void cleanupTestCase() { m_feed.reset(); }
    // Runs before each data row, so values from an earlier row or case cannot make a field look
    // valid.
    void init() { invalidateAll(); }

    void ggaFixQuality_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        // Only fix quality 1 is taken; rows with quality 6 and 0 must be refused.
        QTest::newRow("GPS fix") << "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47" << true;
        QTest::newRow("estimated fix") << "$GPGGA,123519,4807.038,N,01131.000,E,6,08,0.9,545.4,M,46.9,M,,*40"
                                       << false;
        QTest::newRow("no fix") << "$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,*46" << false;
    }

    // A fix of quality 0 or 6 changes nothing and is not sent on, but the
    // signal still tells that the receiver talks.
    void ggaFixQuality()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::ggaReceived);

        // The u-blox fix goes in first so the store already holds a position; a refused second
        // line must then leave those values behind, not empty fields.
        NmeaHandler* gga = m_feed->feed(UbloxGga);
        QVERIFY2(gga, qPrintable(m_feed->failure()));
        // Both lines yield a handler and both emit ggaReceived, which is why the spy counts 2 even
        // when the second line is refused.
        QVERIFY(m_feed->feed(line));
        QCOMPARE(received.count(), 2);
        // gga came from the first feed yet reports on the second line, because the feed hands back
        // the same GGA handler.
        QCOMPARE(gga->isDataValid(), taken);

        const QString sent = gga->getMessageStringsList().value(0);
        if (taken) {
            QCOMPARE(number(store, "UtcOfPosition"), 123519.0);
            QCOMPARE(number(store, "Latitude"), 4807.038);
            QCOMPARE(number(store, "Longitude"), 1131.0);
            QCOMPARE(number(store, "NumberOfSatellitesInUse"), 8.0);
            QCOMPARE(number(store, "HorizontalDilutionOfPrecision"), 0.9);
            // Sent again under the own talker.
            QCOMPARE(sent, QString("$SDGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"));
        } else {
            // The u-blox values remain: "092725.00" is read as 92725.0 and "00833.91590" as
            // 833.9159.
            QCOMPARE(number(store, "UtcOfPosition"), 92725.0);
            QCOMPARE(number(store, "Latitude"), 4717.11399);
            QCOMPARE(number(store, "Longitude"), 833.9159);
            QCOMPARE(number(store, "HorizontalDilutionOfPrecision"), 1.01);
            // The handler still holds the u-blox body, so a refused line is not what gets sent on.
            QVERIFY(sent.startsWith("$SDGGA,092725.00,4717.11399,N,"));
        }
        // Hemispheres and latitude validity hold in both branches, coming from whichever GGA was
        // taken last.
        QCOMPARE(text(store, "NorthOrSouth"), QString("N"));
        QCOMPARE(text(store, "EastOrWest"), QString("E"));
        QVERIFY(valid(store, "Latitude"));
    }

    void gllModes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        // Mode A or D with status A is taken; mode E, mode N or status V is refused.
        QTest::newRow("autonomous") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,A*60" << true;
        QTest::newRow("differential") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,D*65" << true;
        QTest::newRow("estimated") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,E*64" << false;
        QTest::newRow("not valid mode") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,N*6F" << false;
        QTest::newRow("status V") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,V,A*77" << false;
    }

    void gllModes()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        NmeaData* store = NmeaData::instance();
        NmeaHandler* gll = m_feed->feed(line);
        QVERIFY2(gll, qPrintable(m_feed->failure()));
        QCOMPARE(gll->isDataValid(), taken);
        // Because the store was cleared in init, a refused line leaves latitude and time invalid
        // rather than keeping an older fix.
        QCOMPARE(valid(store, "Latitude"), taken);
        QCOMPARE(valid(store, "UtcOfPosition"), taken);
        if (taken) {
            QCOMPARE(number(store, "Latitude"), 4717.11364);
            QCOMPARE(number(store, "Longitude"), 833.91565);
            // "092321.00" is stored as the number 92321.0.
            QCOMPARE(number(store, "UtcOfPosition"), 92321.0);
            QCOMPARE(text(store, "EastOrWest"), QString("E"));
            // Sent again under the own talker; "SD" happens to give the checksum of "GP".
            QCOMPARE(gll->getMessageStringsList().value(0), "$SD" + line.mid(3) + "\r\n");
        }
    }

    void rmcStatuses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("integrity");
        // Columns are line, taken, integrity: only navigational status S gives integrity, while C
        // and V keep the fix but mark it not ok.
        QTest::newRow("safe") << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,S*36" << true
                              << true;
        QTest::newRow("caution") << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,C*26"
                                 << true << false;
        QTest::newRow("mode N") << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,N,V*3C"
                                << false << false;
        QTest::newRow("status V") << "$GNRMC,083559.00,V,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,S*21"
                                  << false << false;
        // "V" means the receiver indicates no navigational status.
        QTest::newRow("navigational status V")
            << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,V*33" << true << false;
    }

    // A usable RMC fills the record of its channel (here channel 2) and the
    // store with the integrity its navigational status gives.
    void rmcStatuses()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        QFETCH(bool, integrity);
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::rmcReceived);
        // A refused RMC logs this debug line; QTest fails a row whose announced message never
        // comes, so it is expected only when taken is false.
        if (!taken)
            QTest::ignoreMessage(QtDebugMsg, "RMC NOT valid!");

        // Fed as from Serial_2, so the per-channel record filled is number 2.
        NmeaHandler* rmc = m_feed->feed(line, "Serial_2");
        QVERIFY2(rmc, qPrintable(m_feed->failure()));
        QCOMPARE(rmc->isDataValid(), taken);
        // Unlike GGA, a refused RMC emits no rmcReceived at all.
        QCOMPARE(received.count(), taken ? 1 : 0);
        for (const char* name : {"UtcOfPosition", "Latitude", "Longitude", "SpeedOverGroundKnots",
                                 "CourseOverGroundTrue", "NorthOrSouth", "EastOrWest"})
            QCOMPARE(valid(store, name), taken);
        // A line from channel 2 leaves channel 1's record untouched.
        QVERIFY(!valid(store->getRmcObject(1), "Latitude"));
        QCOMPARE(valid(store->getRmcObject(2), "Latitude"), taken);
        if (!taken)
            return;
        QCOMPARE(received.at(0).at(0).toBool(), true);
        QCOMPARE(number(store, "SpeedOverGroundKnots"), 0.004);
        QCOMPARE(number(store, "CourseOverGroundTrue"), 77.52);
        // Integrity is set on every field the RMC fills, checked here on speed and latitude.
        QCOMPARE(field(store, "SpeedOverGroundKnots")->isIntegrityOk(), integrity);
        QCOMPARE(field(store, "Latitude")->isIntegrityOk(), integrity);
        // Date "091202" is read as the number 91202.0, so its leading zero is lost.
        QCOMPARE(number(store->getRmcObject(2), "Date"), 91202.0);
        // The handler's object is the navigation store itself, not the channel record.
        QCOMPARE(rmc->getObject(), store);
    }

    // Each channel keeps its own record; the store's dilutions come from the
    // channel that sent last.
    void gsaPerChannel()
    {
        NmeaData* store = NmeaData::instance();
        // From Serial_2: satellite slot 3 is empty, slot 8 holds 24, and the dilutions are 2.5,
        // 1.3 and 2.1.
        NmeaHandler* gsa = m_feed->feed("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", "Serial_2");
        QVERIFY2(gsa, qPrintable(m_feed->failure()));
        QCOMPARE(number(store->getGsaObject(2), "GSA_PDOP"), 2.5);
        QCOMPARE(number(store->getGsaObject(2), "GSA_SatelliteID_8"), 24.0);
        // An empty satellite slot leaves its field invalid rather than zero.
        QVERIFY(!valid(store->getGsaObject(2), "GSA_SatelliteID_3"));
        QVERIFY(!valid(store->getGsaObject(1), "GSA_PDOP"));
        QCOMPARE(number(store, "GSA_HDOP"), 1.3);

        // The second GSA comes from Serial_1; it replaces the store's dilutions but leaves channel
        // 2's record as it was.
        QVERIFY(m_feed->feed("$GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47*17", "Serial_1"));
        QCOMPARE(number(store->getGsaObject(1), "GSA_PDOP"), 1.83);
        QCOMPARE(number(store->getGsaObject(2), "GSA_PDOP"), 2.5);
        QCOMPARE(number(store, "GSA_PDOP"), 1.83);
        QCOMPARE(number(store, "GSA_HDOP"), 1.09);
        QCOMPARE(number(store, "GSA_VDOP"), 1.47);
        // The handler from the first feed now sends the Serial_1 body, so one GSA handler serves
        // both channels; with the talker rewritten to SD, the checksum is recomputed and differs
        // from the received one.
        QCOMPARE(gsa->getMessageStringsList().value(0),
                 QString("$SDGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47*09\r\n"));
    }

    // The datum offsets' hemispheres are not the position's.
    void dtmLeavesThePositionAlone()
    {
        NmeaData* store = NmeaData::instance();
        // The GGA gives the store hemispheres N and E, which the DTM must not overwrite.
        QVERIFY(m_feed->feed(UbloxGga));
        QSignalSpy received(store, &NmeaData::dtmReceived);
        // The DTM's S and W belong to the datum offsets; fed from UDP, it fills DTM record 2.
        NmeaHandler* dtm = m_feed->feed("$GPDTM,999,,0.08,S,0.07,W,-47.7,W84*14", "UDP");
        QVERIFY2(dtm, qPrintable(m_feed->failure()));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toBool(), true);
        QVERIFY(dtm->isDataValid());
        QCOMPARE(text(store, "NorthOrSouth"), QString("N"));
        QCOMPARE(text(store, "EastOrWest"), QString("E"));
        QCOMPARE(text(store->getDtmObject(2), "NorthOrSouth"), QString("S"));
        // LocalDatum is kept as the text "999", not as a number.
        QCOMPARE(text(store->getDtmObject(2), "LocalDatum"), QString("999"));
        QVERIFY(!valid(store->getDtmObject(1), "LocalDatum"));
        QCOMPARE(dtm->getMessageStringsList().value(0), QString("$SDDTM,999,,0.08,S,0.07,W,-47.7,W84*14\r\n"));
    }
};

ES_TEST(PositionSentencesTest)
#include "positionsentencestest.moc"
