/*
 * Drives handlers for three proprietary sentences, and the VHW sender, directly rather than
 * through the registry. Each test builds a handler, gives it a message that SentenceFeed parsed or
 * the factory made, and then checks one of three things: the signals on NmeaData::instance(), the
 * handler's isDataValid(), or the store fields read through StoreAccess. The stores are singletons
 * shared by every test. So a value set here, such as LongitudinalWaterSpeed, stays for later tests
 * unless something resets it.
 */
#include "nmea/handlers/handlervevistl.h"
#include "nmea/handlers/handlervevivbwf.h"
#include "nmea/handlers/handlervevivbwx.h"
#include "nmea/handlers/handlervhw.h"
#include "nmea/nmeaoutputdata.h"
#include "nmea/sentencetext.h"
#include "sentencefeed.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

// The handlers that exist for sentences the registry never binds: what each
// would do with its sentence.
class ReservedHandlersTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a line with the values each signal must carry, in order. An empty trip field
    // gives no trip emission at all, while the total is still announced.
    void tripAndTotalAreAnnounced_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<float>>("trips");
        QTest::addColumn<QList<float>>("totals");
        QTest::newRow("both") << "$PZRWSTL,12.5,3456.7*41" << QList<float>{12.5f} << QList<float>{3456.7f};
        QTest::newRow("empty trip resets nothing") << "$PZRWSTL,,3456.7*59" << QList<float>{}
                                                   << QList<float>{3456.7f};
    }

    void tripAndTotalAreAnnounced()
    {
        QFETCH(QString, line);
        QFETCH(QList<float>, trips);
        QFETCH(QList<float>, totals);
        SentenceFeed feed;
        HandlerVeviStl handler(nullptr);
        // The spies are attached before the handler runs, so every emission made during
        // handleReceivedMessage is recorded. They watch the shared NmeaData object, so any other
        // emission from it during the test is counted as well.
        QSignalSpy trip(NmeaData::instance(), &NmeaData::tripSetSignal);
        QSignalSpy total(NmeaData::instance(), &NmeaData::totalSetSignal);
        std::unique_ptr<NmeaMessage> message = feed.parse(line);
        // A null message means parse refused the line, and failure() names the step that refused
        // it: the check, the factory or the field parse.
        QVERIFY2(message, qPrintable(feed.failure()));
        handler.handleReceivedMessage(message.get());
        QList<float> gotTrips, gotTotals;
        // Each spy entry is the argument list of one emission. The first argument is converted to
        // float so that it compares exactly with the float lists of the row.
        for (const QList<QVariant>& args : trip)
            gotTrips << args.at(0).toFloat();
        for (const QList<QVariant>& args : total)
            gotTotals << args.at(0).toFloat();
        QCOMPARE(gotTrips, trips);
        QCOMPARE(gotTotals, totals);
    }

    void flaggedWaterSpeedLapsesTheStore()
    {
        NmeaData* store = NmeaData::instance();
        // Starting from a valid 8.0 lets the test tell a handler that invalidates the field apart
        // from one that merely leaves it unset.
        StoreAccess::setNumber(store, "LongitudinalWaterSpeed", 8.0);
        QVERIFY(StoreAccess::valid(store, "LongitudinalWaterSpeed"));
        SentenceFeed feed;
        HandlerVeviVbwf handler(nullptr);
        QSignalSpy announced(store, &NmeaData::vbwfReceived);

        // The temporary unique_ptr from parse lives until the end of this full expression, so the
        // message stays alive during the call. The water speed status here is V while every other
        // block is A.
        handler.handleReceivedMessage(feed.parse("$PZRWVBWF,10.0,0.5,V,10.2,0.4,A,0.1,A,0.1,A*1E").get());
        // takeFirst removes the emission it reads, so the next check sees only the emission from
        // the next sentence.
        QCOMPARE(announced.takeFirst().at(0).toBool(), false);
        QVERIFY(!handler.isDataValid());
        QVERIFY(!StoreAccess::valid(store, "LongitudinalWaterSpeed"));
        QVERIFY(StoreAccess::valid(store, "LongitudinalGroundSpeed"));

        // Only the ground speed flagged: still valid for this sentence.
        handler.handleReceivedMessage(feed.parse("$PZRWVBWF,10.0,0.5,A,10.2,0.4,V,0.1,A,0.1,A*1E").get());
        QCOMPARE(announced.takeFirst().at(0).toBool(), true);
        QVERIFY(handler.isDataValid());
        QCOMPARE(StoreAccess::number(store, "LongitudinalWaterSpeed"), 10.0);

        // The extended sentence wants every block unflagged.
        HandlerVeviVbwx extended(nullptr);
        // Here only the ground speed block is flagged, yet the sentence counts as invalid. Its
        // extra trailing field, 9.9, is still written to the store.
        extended.handleReceivedMessage(feed.parse("$PZRWVBWX,10.0,0.5,A,10.2,0.4,V,0.1,A,0.1,A,9.9,A*6F").get());
        QVERIFY(!extended.isDataValid());
        QCOMPARE(StoreAccess::number(store, "VBWX_Qv7LongitudinalWaterSpeed"), 9.9);
    }

    void waterSpeedIsAlsoSentInKilometresPerHour()
    {
        HandlerVhw handler(nullptr);
        // The sentence is made by the factory under talker SD, not parsed. Its fields are filled
        // only by prepareMessageForSending from NmeaOutputData.
        std::unique_ptr<NmeaMessage> sentence(NmeaBaseFactory::createInstance("SD", "VHW"));
        StoreAccess::setNumber(NmeaOutputData::instance(), "LongitudinalWaterSpeed", 10.0);
        handler.prepareMessageForSending(sentence.get());
        QCOMPARE(SentenceText::fieldText(sentence.get(), "Knots"), QString("N"));
        QCOMPARE(SentenceText::fieldText(sentence.get(), "Kilometers"), QString("K"));
        // 10.0 knots times 1.852 km per nautical mile gives 18.52 km/h.
        QCOMPARE(SentenceText::floatValue(sentence.get(), "LongitudinalWaterSpeedKm", -1.0), 18.52);
    }
};

ES_TEST(ReservedHandlersTest)

#include "reservedhandlerstest.moc"
