/*
 * Runs a wide table of received NMEA lines through the shared feed as if from SourcePort, then
 * checks the results field by field. It checks the navigation store, the port's RMC and GSA
 * channel records, and the date/time object. Each row lists its expectations as short strings:
 * recordOf routes each one to a record, and verifyRecord checks its validity and value. Further
 * tables cover lines the feed refuses, with the failure text it reports, and the degree-and-minute
 * range test of ReceivedPosition. The last table checks the standard form, length and checksum of
 * the line each position handler sends on. The store is invalidated before every row.
 */
#include "nmea/crc8.h"
#include "nmea/receivedposition.h"
#include "sentencefeed.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace StoreAccess;

namespace {

// Every line in these tables is fed from this port, and recordOf finds the channel records through
// the same port.
const QString SourcePort = QStringLiteral("Serial_2");

// The record an expectation names: "rmc:", "gsa:" (channel of SourcePort),
// "zda:" (the date/time object) or no prefix (the navigation store).
const QObject* recordOf(QString* expectation)
{
    NmeaData* store = NmeaData::instance();
    // The channel a SourcePort line is filed under, so rmc: and gsa: read the record that line
    // filled.
    const int channel = NmeaData::channelOfSource(SourcePort);
    const QString prefix = expectation->section(QLatin1Char(':'), 0, 0);
    // section gives back the whole string when there is no colon, so equality means no prefix:
    // "Latitude=-" is left as it is and reads the store.
    if (prefix == *expectation)
        return store;
    *expectation = expectation->section(QLatin1Char(':'), 1);
    if (prefix == QLatin1String("rmc"))
        return store->getRmcObject(channel);
    if (prefix == QLatin1String("gsa"))
        return store->getGsaObject(channel);
    // Any other prefix, zda: included, falls through to the date/time object.
    return store->getDateTimeObject();
}

// "Name=value": the field holds value and is valid; "Name=-": it is invalid.
void verifyRecord(QString expectation)
{
    const QObject* record = recordOf(&expectation);
    // Splitting at the first '=' gives "ModeIndicator" and "A" for "ModeIndicator=A".
    const QByteArray name = expectation.section(QLatin1Char('='), 0, 0).toLatin1();
    const QString value = expectation.section(QLatin1Char('='), 1);
    ValidatedProperty* target = field(record, name.constData());
    // Fails with the name as message when field finds no property of that name on the record.
    QVERIFY2(target, name.constData());
    // Only the exact value "-" means invalid; "LocalHoursOffset=-1" is compared as the number -1.
    if (value == QLatin1String("-")) {
        QVERIFY2(!target->isValid(), name.constData());
        return;
    }
    QVERIFY2(target->isValid(), name.constData());
    // String properties compare as text, so "W" or "T" must match exactly; every other property is
    // read as a number.
    if (qobject_cast<ValidatedStringProperty*>(target))
        QCOMPARE(text(record, name.constData()), value);
    else
        QVERIFY2(qAbs(number(record, name.constData()) - value.toDouble()) < 1e-9,
                 qPrintable(name + " is " + QString::number(number(record, name.constData()), 'f', 10)));
}

} // namespace

// Sentences as real receivers, logs and gyros write them, in the layouts of
// NMEA 2.x, 3.x, 4.10 and 4.11: each through the check, the factory, the
// parse and its handler, into the navigation stores.
class RealWorldSentencesTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UnthrottledSentenceFeed> m_feed;

private slots:
    void initTestCase() { m_feed = std::make_unique<UnthrottledSentenceFeed>(); }
    void cleanupTestCase() { m_feed.reset(); }
    // Runs before each data row, so a row sees only what its own line made valid.
    void init() { invalidateAll(); }

    void receivedForms_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("used");
        QTest::addColumn<int>("integrity"); // of the stored latitude: 0, 1, or -1 not looked at
        // Each entry reads "prefix:Name=value" or "Name=-", in the form verifyRecord takes.
        QTest::addColumn<QStringList>("expected");

        // used is what isDataValid must give; -1 in the integrity column skips the latitude
        // integrity check, as every non-RMC row does.
        QTest::newRow("GGA 2.x") << "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47" << true
                                 << -1
                                 << QStringList{"Latitude=4807.038", "Longitude=1131.0",
                                                "NumberOfSatellitesInUse=8", "HorizontalDilutionOfPrecision=0.9"};
        // A one-digit satellite count "8" is accepted and stored as 8; "092750.000" becomes 92750.
        QTest::newRow("GGA one-digit count")
            << "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76" << true << -1
            << QStringList{"Latitude=5321.6802", "EastOrWest=W", "NumberOfSatellitesInUse=8", "UtcOfPosition=92750"};
        QTest::newRow("GGA 4.10 multi-GNSS")
            << "$GNGGA,092725.00,4717.11399,N,00833.91590,E,1,08,1.01,499.6,M,48.0,M,,*45" << true << -1
            << QStringList{"Latitude=4717.11399", "Longitude=833.9159"};
        // Fix quality 4 is taken, and the eight-decimal minutes keep their precision in the store.
        QTest::newRow("GGA RTK, long, one-digit count")
            << "$GNGGA,172814.00,3723.46587704,N,12202.26957864,W,4,6,1.2,18.893,M,-25.669,M,2.0,0031*67" << true
            << -1
            << QStringList{"Latitude=3723.46587704", "Longitude=12202.26957864", "NumberOfSatellitesInUse=6"};
        QTest::newRow("GGA RTK, 99 characters")
            << "$GNGGA,172814.000,3723.4658770412,N,12202.2695786412,W,4,12,0.62,18.8932,M,-25.6691,M,1.0,0031*55"
            << true << -1 << QStringList{"Latitude=3723.4658770412", "NumberOfSatellitesInUse=12"};
        // The line ends at the geoid unit, without the differential fields, and is still taken.
        QTest::newRow("GGA without its trailing fields")
            << "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M*47" << true << -1
            << QStringList{"Latitude=4807.038"};
        // Quality 0 with empty fields: the line is refused and no field becomes valid.
        QTest::newRow("GGA without fix") << "$GPGGA,,,,,,0,00,99.99,,,,,,*48" << false << -1
                                         << QStringList{"Latitude=-", "HorizontalDilutionOfPrecision=-"};

        // With no mode field, the fix is taken but its latitude integrity is not ok, and mode and
        // navigational status stay invalid.
        QTest::newRow("RMC 2.0, no mode")
            << "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A" << true << 0
            << QStringList{"Latitude=4807.038", "SpeedOverGroundKnots=22.4", "CourseOverGroundTrue=84.4",
                           "rmc:ModeIndicator=-", "rmc:NavigationalStatus=-", "rmc:Date=230394"};
        QTest::newRow("RMC 2.3, autonomous")
            << "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A*05" << true << 0
            << QStringList{"Latitude=4916.45", "EastOrWest=W", "rmc:ModeIndicator=A", "rmc:NavigationalStatus=-"};
        // Mode E is refused, and neither the store nor the channel record takes the latitude.
        QTest::newRow("RMC 2.3, estimated")
            << "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,E*01" << false << -1
            << QStringList{"Latitude=-", "rmc:Latitude=-"};
        QTest::newRow("RMC 4.10, status not indicated")
            << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,V*33" << true << 0
            << QStringList{"Latitude=4717.11437", "SpeedOverGroundKnots=0.004", "rmc:NavigationalStatus=V"};
        // Status S is the only RMC case whose integrity column is 1.
        QTest::newRow("RMC 4.11, safe")
            << "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,D,S*33" << true << 1
            << QStringList{"Latitude=4717.11437", "rmc:ModeIndicator=D"};
        QTest::newRow("RMC 4.11, unsafe")
            << "$GPRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,U*2E" << true << 0
            << QStringList{"Latitude=4717.11437"};
        QTest::newRow("RMC RTK, long, caution")
            << "$GNRMC,123519.000,A,4807.0381234567,N,01131.0001234567,E,0.012,123.456,230394,3.1,W,R,C*73" << true
            << 0 << QStringList{"Latitude=4807.0381234567", "Longitude=1131.0001234567", "rmc:ModeIndicator=R"};
        // Both cut-short RMC rows get a handler but are not taken, so receivedForms expects the
        // "RMC NOT valid!" line for them.
        QTest::newRow("RMC without fix") << "$GPRMC,,V,,,,,,,,,,N*53" << false << -1
                                         << QStringList{"rmc:Latitude=-"};
        QTest::newRow("RMC cut after the time") << "$GPRMC,123519*6A" << false << -1
                                                << QStringList{"UtcOfPosition=-"};

        QTest::newRow("GLL 2.0, no mode") << "$GPGLL,4916.45,N,12311.12,W,225444,A*31" << true << -1
                                          << QStringList{"Latitude=4916.45", "Longitude=12311.12",
                                                         "UtcOfPosition=225444"};
        QTest::newRow("GLL 3.x, autonomous") << "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,A*60" << true << -1
                                             << QStringList{"Latitude=4717.11364"};
        // A lower-case checksum digit passes the check.
        QTest::newRow("GLL 4.10, lower-case checksum")
            << "$GNGLL,4807.03812345,N,01131.00012345,E,123519.00,A,D*7d" << true << -1
            << QStringList{"Latitude=4807.03812345", "Longitude=1131.00012345"};
        // Without status and time, the check and factory accept the line, but the handler does not
        // take it.
        QTest::newRow("GLL 1.5, no status") << "$GPGLL,4916.45,N,12311.12,W*71" << false << -1
                                            << QStringList{"Latitude=-"};
        QTest::newRow("GLL 2.0, not valid") << "$GPGLL,4916.45,N,12311.12,W,225444,V*26" << false << -1
                                            << QStringList{"Latitude=-"};

        QTest::newRow("VTG 2.x, no mode") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48" << true << -1
                                          << QStringList{"CourseOverGroundTrue=54.7", "CourseOverGroundMagnetic=34.4",
                                                         "SpeedOverGroundKnots=5.5", "SpeedOverGroundKmPerH=10.2"};
        // The empty magnetic course stays invalid while the true course is stored.
        QTest::newRow("VTG 2.3, autonomous") << "$GPVTG,77.52,T,,M,0.004,N,0.008,K,A*06" << true << -1
                                             << QStringList{"CourseOverGroundTrue=77.52",
                                                            "CourseOverGroundMagnetic=-"};
        QTest::newRow("VTG 4.10, differential") << "$GNVTG,123.456,T,,M,0.012,N,0.022,K,D*12" << true << -1
                                                << QStringList{"SpeedOverGroundKnots=0.012"};
        // Empty fields are refused whether or not mode N is present.
        QTest::newRow("VTG 2.x, no fix") << "$GPVTG,,T,,M,,N,,K*4E" << false << -1
                                         << QStringList{"CourseOverGroundTrue=-"};
        QTest::newRow("VTG 2.3, not valid") << "$GPVTG,,T,,M,,N,,K,N*2C" << false << -1
                                            << QStringList{"SpeedOverGroundKnots=-"};

        // A 3.x GSA has no system ID, so that field stays invalid, as does the empty third slot.
        QTest::newRow("GSA 3.x") << "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39" << true << -1
                                 << QStringList{"gsa:GSA_SatelliteID_1=4", "gsa:GSA_SatelliteID_3=-",
                                                "gsa:GSA_SystemID=-", "GSA_PDOP=2.5", "GSA_VDOP=2.1"};
        QTest::newRow("GSA 4.10, system ID") << "$GNGSA,A,3,10,23,24,12,15,18,,,,,,,1.94,1.18,1.54,1*0D" << true
                                             << -1
                                             << QStringList{"gsa:GSA_SystemID=1", "gsa:GSA_SatelliteID_6=18",
                                                            "GSA_HDOP=1.18"};
        // Three-digit IDs fit the satellite fields, and system ID 4 comes from the last field.
        QTest::newRow("GSA 4.11, BeiDou 3-digit IDs")
            << "$GNGSA,A,3,201,202,203,207,,,,,,,,,1.94,1.18,1.54,4*07" << true << -1
            << QStringList{"gsa:GSA_SatelliteID_1=201", "gsa:GSA_SatelliteID_4=207", "gsa:GSA_SystemID=4"};
        // SBAS ID 120 in a GP sentence is kept as the seventh satellite.
        QTest::newRow("GSA 3.x, SBAS 3-digit ID") << "$GPGSA,A,3,05,13,18,20,26,29,120,,,,,,1.6,0.9,1.3*0E"
                                                  << true << -1
                                                  << QStringList{"gsa:GSA_SatelliteID_7=120", "GSA_PDOP=1.6"};

        // HDT stores the heading as a number and the unit T as a string.
        QTest::newRow("HDT") << "$HEHDT,274.07,T*19" << true << -1
                             << QStringList{"HDT_HeadingTrue=274.07", "HDT_HeadingTrueString=T"};
        QTest::newRow("HDT without heading") << "$HEHDT,,T*01" << false << -1
                                             << QStringList{"HDT_HeadingTrue=-"};
        // A VBW without the stern pairs is taken; its four stern fields stay invalid, and "0.0"
        // matches 0.
        QTest::newRow("VBW 2.x, no stern fields")
            << "$VWVBW,4.7,-0.1,A,4.8,0.0,A*61" << true << -1
            << QStringList{"LongitudinalWaterSpeed=4.7", "LongitudinalGroundSpeed=4.8", "TransverseGroundSpeed=0",
                           "SternTransverseWaterSpeed=-", "StatusSternWaterSpeed=-", "StatusSternGroundSpeed=-"};
        QTest::newRow("VBW 3.x") << "$VDVBW,12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,A*52" << true << -1
                                 << QStringList{"SternTransverseGroundSpeed=0.4", "StatusSternGroundSpeed=A"};
        // The offsets "-1" and "00" are stored as the numbers -1 and 0.
        QTest::newRow("ZDA with zone") << "$GPZDA,160012.71,11,03,2004,-1,00*7D" << true << -1
                                       << QStringList{"zda:Day=11", "zda:LocalHoursOffset=-1",
                                                      "zda:LocalMinutesOffset=0"};
        // Empty zone fields leave the offsets invalid while the date is still stored.
        QTest::newRow("ZDA, zone left empty") << "$GNZDA,083559.00,09,12,2002,,*70" << true << -1
                                              << QStringList{"zda:Year=2002", "zda:LocalHoursOffset=-"};
        QTest::newRow("ROT") << "$TIROT,-3.5,A*10" << true << -1 << QStringList{"ROT=-3.5"};
        // A DPT from talker II is stored in the FromLOG depth field.
        QTest::newRow("DPT 2.x of a speed log") << "$IIDPT,8.4,0.5*49" << true << -1
                                                << QStringList{"DepthBlwTransducerMetersFromLOG=8.4"};
    }

    void receivedForms()
    {
        QFETCH(QString, line);
        QFETCH(bool, used);
        QFETCH(int, integrity);
        QFETCH(QStringList, expected);
        // Only refused RMC rows log this line; announcing it for any other row would fail the row,
        // since it never comes.
        if (!used && line.contains("RMC"))
            QTest::ignoreMessage(QtDebugMsg, "RMC NOT valid!");

        // The handler is null only when the line is refused before a handler takes it; failure()
        // then gives the reason.
        NmeaHandler* handler = m_feed->feed(line, SourcePort);
        QVERIFY2(handler, qPrintable(m_feed->failure()));
        QCOMPARE(handler->isDataValid(), used);
        for (const QString& expectation : expected)
            verifyRecord(expectation);
        // Only RMC rows set this column; 1 expects isIntegrityOk to be true, 0 expects false.
        if (integrity >= 0)
            QCOMPARE(field(NmeaData::instance(), "Latitude")->isIntegrityOk(), integrity == 1);
    }

    void refusedForms_data()
    {
        QTest::addColumn<QString>("line");
        // The failure column is a prefix of failure(), naming the stage and its code without the
        // rest of the text.
        QTest::addColumn<QString>("failure");
        // Minutes of 60 are out of range even with valid degrees, and the parse refuses the value.
        QTest::newRow("latitude minutes of 60")
            << "$GPGGA,123519,8960.000000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*70" << "parsing gives 6";
        QTest::newRow("longitude minutes of 60")
            << "$GPRMC,123519,A,4807.038,N,01160.000,E,022.4,084.4,230394,003.1,W*6E" << "parsing gives 6";
        // 9100.00 means 91 degrees, beyond the pole.
        QTest::newRow("latitude beyond 90 degrees") << "$GPGLL,9100.00,N,12311.12,W,225444,A*32" << "parsing gives 6";
        // A three-digit satellite count is refused by the parse with a code different from the
        // range errors.
        QTest::newRow("three-digit satellite count")
            << "$GPGGA,123519,4807.038,N,01131.000,E,1,123,0.9,545.4,M,46.9,M,,*7F" << "parsing gives 4";
        // The 80-digit altitude makes a line that cannot be shortened to the sending length, so
        // the parse refuses it.
        const QString unshortenable = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9," + QString(80, '5') + ",M,46.9,M,,";
        // The checksum is computed over the body between $ and *, so only the length makes the
        // line fail.
        QTest::newRow("position too long to send again")
            << '$' + unshortenable + '*' + CRC8::calculateChecksum(unshortenable) << "parsing gives 4";
        // 1455 characters with the line end: one more than a datagram carries.
        const QString covered = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," + QString(1388, '0');
        // This row is refused at the check stage, before any parse.
        QTest::newRow("GGA longer than a datagram")
            << '$' + covered + '*' + CRC8::calculateChecksum(covered) << "check gives 7";
    }

    // Refused by the check or the parse: nothing reaches the store.
    void refusedForms()
    {
        QFETCH(QString, line);
        QFETCH(QString, failure);
        if (failure.startsWith("parsing")) {
            // A parse refusal logs two debug lines, one naming the bad field and one from the
            // deserializer; both are announced, so a parse row missing either one fails.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^(invalid value|wrong field length)"));
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("error in NmeaMessage::deserializeParamaters$"));
        }
        // Every row gives null, and the store keeps latitude and time invalid.
        QVERIFY(!m_feed->feed(line, SourcePort));
        QVERIFY2(m_feed->failure().startsWith(failure), qPrintable(m_feed->failure()));
        QVERIFY(!valid(NmeaData::instance(), "Latitude"));
        QVERIFY(!valid(NmeaData::instance(), "UtcOfPosition"));
    }

    void positionRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("maxDegrees");
        QTest::addColumn<bool>("inRange");
        // Values are degrees times 100 plus minutes: 9000.0 is 90°00', while 8960.0 would be
        // 89°60' and is out of range, as is any negative value.
        QTest::newRow("90 degrees north") << 9000.0 << 90 << true;
        QTest::newRow("just below 60 minutes") << 8959.99999999 << 90 << true;
        QTest::newRow("60 minutes") << 8960.0 << 90 << false;
        QTest::newRow("beyond the pole") << 9000.0001 << 90 << false;
        // maxDegrees 180 is the longitude limit: 18000.0 passes, 18000.01 does not.
        QTest::newRow("180 degrees") << 18000.0 << 180 << true;
        QTest::newRow("beyond 180 degrees") << 18000.01 << 180 << false;
        QTest::newRow("negative") << -4807.038 << 90 << false;
        QTest::newRow("equator") << 0.0 << 90 << true;
    }

    void positionRange()
    {
        QFETCH(double, value);
        QFETCH(int, maxDegrees);
        QFETCH(bool, inRange);
        QCOMPARE(ReceivedPosition::isInRange(value, maxDegrees), inRange);
    }

    void sentAgainInStandardForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sent");
        // A count of "8" is sent as "08", and the checksum is recomputed for the new talker and
        // body.
        QTest::newRow("one-digit count sent with two")
            << "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76"
            << "$SDGGA,092750.000,5321.6802,N,00630.3372,W,1,08,1.03,61.7,M,55.2,M,,*46\r\n";
        // Digits are dropped, not rounded, to fit 82 characters: "-25.669" becomes "-25.66",
        // "172814.00" becomes "172814.0", and the count "6" becomes "06".
        QTest::newRow("long GGA cut to 82 characters")
            << "$GNGGA,172814.00,3723.46587704,N,12202.26957864,W,4,6,1.2,18.893,M,-25.669,M,2.0,0031*67"
            << "$SDGGA,172814.0,3723.46587,N,12202.26957,W,4,06,1.2,18.89,M,-25.66,M,2.0,0031*7A\r\n";
        // Latitude keeps five decimals of minutes and longitude six: "4807.0381234567" becomes
        // "4807.03812" and "01131.0001234567" becomes "01131.000123".
        QTest::newRow("long RMC cut to 82 characters")
            << "$GNRMC,123519.000,A,4807.0381234567,N,01131.0001234567,E,0.012,123.456,230394,3.1,W,R,C*73"
            << "$SDRMC,123519.00,A,4807.03812,N,01131.000123,E,0.012,123.456,230394,3.1,W,R,C*6E\r\n";
        // A short GLL only gets the SD talker; body and checksum stay as received.
        QTest::newRow("GLL 2.0 sent as received") << "$GPGLL,4916.45,N,12311.12,W,225444,A*31"
                                                  << "$SDGLL,4916.45,N,12311.12,W,225444,A*31\r\n";
    }

    // Position sentences are sent again as received, but what we send keeps
    // the standard's form and its 82 characters.
    void sentAgainInStandardForm()
    {
        QFETCH(QString, line);
        QFETCH(QString, sent);
        NmeaHandler* handler = m_feed->feed(line, SourcePort);
        QVERIFY2(handler, qPrintable(m_feed->failure()));
        // The first sent string is the one compared, including its CR LF.
        const QString again = handler->getMessageStringsList().value(0);
        QCOMPARE(again, sent);
        // The 82 limit includes the line end, since the expected strings end in \r\n.
        QVERIFY(again.size() <= 82);
        // The resent line must itself get 0 from validateMessage.
        QCOMPARE(NmeaMessage::validateMessage(again), 0);
    }
};

ES_TEST(RealWorldSentencesTest)
#include "realworldsentencestest.moc"
