/*
 * Feeds raw sentences through a SentenceFeed bound to one ESRuntime and reads the shared NmeaData
 * store with the StoreAccess helpers. Spies on the store's per-sentence signals check what each
 * sentence announces. init invalidates the whole store before each slot, so a value left by an
 * earlier row cannot pass for a new one. initTestCase must run before any slot, because the feed
 * reaches the runtime through a lambda that reads m_runtime.
 */
#include "sentencefeed.h"
#include "nmea/nmeaoutputdata.h"
#include "settings/esruntime.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace StoreAccess;

// VTG, HDT, THS, VBW, ROT and MTW: what each takes into the navigation store
// and which signal tells the listeners.
class CourseSpeedSentencesTest : public QObject
{
    Q_OBJECT
private:
    // This is the runtime record that the THS handler is bound to. It is owned here and handed to
    // the feed only through the lambda below.
    std::unique_ptr<ESRuntime> m_runtime;
    std::unique_ptr<SentenceFeed> m_feed;

private slots:
    void initTestCase()
    {
        m_runtime = std::make_unique<ESRuntime>(nullptr, "ESRuntime");
        NmeaHandlerContainer::DataRootObjects objects;
        // The lambda captures this and returns the runtime on demand, so the runtime must outlive
        // the feed.
        objects.runtime = [this] { return m_runtime.get(); };
        m_feed = std::make_unique<SentenceFeed>(objects);
    }

    void cleanupTestCase()
    {
        // The feed is reset before the runtime it points at.
        m_feed.reset();
        m_runtime.reset();
    }

    void init() { invalidateAll(); }

    void vtgModes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        // Modes A, D and P are taken, while E and N are not. A sentence with no mode field at all
        // is taken.
        QTest::newRow("autonomous") << "$GPVTG,77.52,T,,M,0.004,N,0.008,K,A*06" << true;
        QTest::newRow("differential") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,D*20" << true;
        QTest::newRow("precise") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,P*34" << true;
        QTest::newRow("estimated") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,E*21" << false;
        QTest::newRow("not valid") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,N*2A" << false;
        QTest::newRow("no mode field (before NMEA 2.3)") << "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48" << true;
    }

    void vtgModes()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::vtgReceived);
        NmeaHandler* vtg = m_feed->feed(line);
        QVERIFY2(vtg, qPrintable(m_feed->failure()));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toBool(), taken);
        QCOMPARE(vtg->isDataValid(), taken);
        // The three stored values are valid exactly when the mode is taken.
        for (const char* name : {"CourseOverGroundTrue", "SpeedOverGroundKnots", "SpeedOverGroundKmPerH"})
            QCOMPARE(valid(store, name), taken);
        // Only the rows with course 054.7 carry a magnetic course, so the autonomous row skips
        // these checks.
        if (taken && line.contains("054.7")) {
            QCOMPARE(number(store, "CourseOverGroundTrue"), 54.7);
            QCOMPARE(number(store, "CourseOverGroundMagnetic"), 34.4);
            QCOMPARE(number(store, "SpeedOverGroundKnots"), 5.5);
            QCOMPARE(number(store, "SpeedOverGroundKmPerH"), 10.2);
            // The sentence sent on is the received one with talker SD instead of GP. It keeps the
            // same checksum, because 'G' XOR 'P' (0x47 XOR 0x50) and 'S' XOR 'D' (0x53 XOR 0x44)
            // are both 0x17.
            QCOMPARE(vtg->getMessageStringsList().value(0), "$SD" + line.mid(3) + "\r\n");
        }
    }

    void hdtHeading()
    {
        NmeaData* store = NmeaData::instance();
        // HDT is announced through thsReceived; there is no HDT signal of its own.
        QSignalSpy received(store, &NmeaData::thsReceived);
        NmeaHandler* hdt = m_feed->feed("$HEHDT,274.07,T*19");
        QVERIFY2(hdt, qPrintable(m_feed->failure()));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toBool(), true);
        QCOMPARE(number(store, "HDT_HeadingTrue"), 274.07);
        QCOMPARE(text(store, "HDT_HeadingTrueString"), QString("T"));
        // HDT fills only the HDT entries; the THS entry stays invalid.
        QVERIFY(!valid(store, "THS_HeadingTrue"));
    }

    void thsModes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::newRow("autonomous") << "$HETHS,274.07,A*1B" << true;
        QTest::newRow("not valid") << "$HETHS,274.07,V*0C" << false;
    }

    // Bound to the runtime record, THS neither fills the store nor signals.
    void thsModes()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::thsReceived);
        NmeaHandler* ths = m_feed->feed(line);
        QVERIFY2(ths, qPrintable(m_feed->failure()));
        // The THS handler's object is the runtime record, not the navigation store.
        QCOMPARE(ths->getObject(), m_runtime.get());
        QCOMPARE(ths->isDataValid(), valid);
        QCOMPARE(received.count(), 0);
        QVERIFY(!StoreAccess::valid(store, "THS_HeadingTrue"));
        QVERIFY(!StoreAccess::valid(store, "THS_ModeIndicator"));
        // Even a valid THS leaves the runtime's Heading invalid.
        QVERIFY(!m_runtime->propertyIsValid("Heading"));
    }

    // A "V" status keeps the speeds it qualifies as they were; the statuses
    // themselves are stored.
    void vbwGroundSpeedNotValid()
    {
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::vbwReceived);
        // The first sentence has every status A, so every speed in it is taken.
        QVERIFY2(m_feed->feed("$VDVBW,12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,A*52"), qPrintable(m_feed->failure()));
        NmeaHandler* vbw = m_feed->feed("$VDVBW,11.8,-0.2,A,11.9,-0.3,V,0.5,A,0.6,A*45");
        QVERIFY2(vbw, qPrintable(m_feed->failure()));

        QCOMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toBool(), true);
        // The second sentence's signal reports false because of its V ground status.
        QCOMPARE(received.at(1).at(0).toBool(), false);
        QVERIFY(!vbw->isDataValid());
        QCOMPARE(number(store, "LongitudinalWaterSpeed"), 11.8);
        QCOMPARE(number(store, "TransverseWaterSpeed"), -0.2);
        QCOMPARE(number(store, "SternTransverseWaterSpeed"), 0.5);
        QCOMPARE(number(store, "SternTransverseGroundSpeed"), 0.6);
        // The ground speeds, qualified by V, keep the first sentence's 12.4 and 0.2. The water and
        // stern values above come from the second sentence.
        QCOMPARE(number(store, "LongitudinalGroundSpeed"), 12.4);
        QCOMPARE(number(store, "TransverseGroundSpeed"), 0.2);
        QCOMPARE(text(store, "StatusGroundSpeed"), QString("V"));
        QCOMPARE(text(store, "StatusWaterSpeed"), QString("A"));
    }

    void rotStatus_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("rate");
        QTest::newRow("valid") << "$TIROT,-3.5,A*10" << true << -3.5;
        // An empty status is treated as valid.
        QTest::newRow("empty status") << "$TIROT,2.1,*79" << true << 2.1;
        // The rate is not compared for a row that is not taken.
        QTest::newRow("not valid") << "$TIROT,7.9,V*22" << false << 0.0;
    }

    void rotStatus()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        QFETCH(double, rate);
        NmeaData* store = NmeaData::instance();
        QSignalSpy received(store, &NmeaData::rotReceived);
        NmeaHandler* rot = m_feed->feed(line);
        QVERIFY2(rot, qPrintable(m_feed->failure()));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toBool(), taken);
        QCOMPARE(rot->isDataValid(), taken);
        QCOMPARE(valid(store, "ROT"), taken);
        if (taken)
            QCOMPARE(number(store, "ROT"), rate);
    }

    void mtwIsOnlyLogged()
    {
        // MTW only logs its body as a debug line. ignoreMessage both expects that line and keeps
        // it out of the output.
        QTest::ignoreMessage(QtDebugMsg, "MSG MTW : 12.5,C");
        QVERIFY2(m_feed->feed("$YXMTW,12.5,C*14"), qPrintable(m_feed->failure()));
        // Neither the navigation store nor the output store takes the temperature.
        QVERIFY(!valid(NmeaData::instance(), "MTW_WaterTemperature"));
        QVERIFY(!valid(NmeaOutputData::instance(), "WaterTemperature"));
    }
};

ES_TEST(CourseSpeedSentencesTest)
#include "coursespeedsentencestest.moc"
