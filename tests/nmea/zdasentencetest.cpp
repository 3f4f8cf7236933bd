#include "sentencefeed.h"
#include "settings/applicationdatetime.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace StoreAccess;

namespace {

QDateTime pinnedSystemNow()
{
    return QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::UTC);
}

} // namespace

// ZDA received into the records of the navigation store, and ZDA sent from
// the application clock with the last zone received.
class ZdaSentenceTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SentenceFeed> m_feed;

    std::unique_ptr<NmeaMessage> sentBy(NmeaHandler* zda)
    {
        // As the NMEA controller does: a fresh sentence filled by the handler.
        std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance("SD", "ZDA"));
        zda->prepareMessageForSending(message.get());
        return message;
    }

private slots:
    void initTestCase() { m_feed = std::make_unique<SentenceFeed>(); }

    void cleanupTestCase()
    {
        m_feed.reset();
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setSystemClock(nullptr);
    }

    void init() { invalidateAll(); }

    void zones_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("utcToLocalSecs");
        QTest::newRow("minus 5 h 30 min") << "$GPZDA,201530.00,04,07,2002,-05,30*4B" << -5 << 30 << 19800;
        QTest::newRow("UTC itself") << "$GPZDA,201530.00,04,07,2002,00,00*60" << 0 << 0 << 0;
        QTest::newRow("no zone") << "$GPZDA,201530.00,04,07,2002,,*60" << 2 << 0 << -7200;
    }

    // A zone of 0 h 0 min is taken like any other; empty zone fields keep the
    // zone received before.
    void zones()
    {
        QFETCH(QString, line);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, utcToLocalSecs);
        NmeaData* store = NmeaData::instance();
        ZdaData* dateTime = store->getDateTimeObject();
        QVERIFY2(m_feed->feed("$GPZDA,201530.00,04,07,2002,02,00*62", "UDP"), qPrintable(m_feed->failure()));
        QSignalSpy updated(dateTime, &ZdaData::signalDateTimeUpdated);

        QVERIFY2(m_feed->feed(line, "UDP"), qPrintable(m_feed->failure()));
        QCOMPARE(updated.count(), 1);
        for (ZdaData* record : {dateTime, store->getZdaObject(2)}) {
            QVERIFY(record->isDataValid());
            QCOMPARE(number(record, "LocalHoursOffset"), double(hours));
            QCOMPARE(number(record, "LocalMinutesOffset"), double(minutes));
            QCOMPARE(record->getUtcToLocSecsOffset(), utcToLocalSecs);
            QCOMPARE(record->getUtcDateTime(), QDateTime(QDate(2002, 7, 4), QTime(20, 15, 30), Qt::UTC));
        }
        QVERIFY(!valid(store->getZdaObject(1), "Utc"));
    }

    void receivedOnSerialOneFillsChannelOne()
    {
        NmeaData* store = NmeaData::instance();
        QVERIFY2(m_feed->feed("$GPZDA,160012.71,11,03,2004,-1,00*7D"), qPrintable(m_feed->failure()));
        QCOMPARE(number(store->getZdaObject(1), "Utc"), 160012.71);
        QCOMPARE(number(store->getZdaObject(1), "LocalHoursOffset"), -1.0);
        QVERIFY(!valid(store->getZdaObject(2), "Utc"));
        QCOMPARE(number(store->getDateTimeObject(), "Year"), 2004.0);
    }

    // Until the clock has a time, the fields go out as they are.
    void sentWithoutClockTime()
    {
        ApplicationDateTime::setUtcTimeValid(false);
        NmeaHandler* zda = m_feed->registry().getHandler("SD", "ZDA");
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,,,,,,*48\r\n"));
    }

    // The clock's time, and its date only once the date is known; the zone
    // is the last one received.
    void sentFromTheClock()
    {
        NmeaHandler* zda = m_feed->registry().getHandler("SD", "ZDA");
        QVERIFY2(m_feed->feed("$GPZDA,201530.00,04,07,2002,-05,30*4B"), qPrintable(m_feed->failure()));
        ApplicationDateTime::setSystemClock(&pinnedSystemNow);
        // No offset between the system clock and the application clock.
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow().addSecs(100000), false);
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow(), false);
        ApplicationDateTime::setUtcTimeValid(true);

        // The date stays known for the rest of the process once any code made it so.
        if (!ApplicationDateTime::isJbUtcDateValid())
            QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,,,,-5,30*46\r\n"));
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow(), true);
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,05,03,2023,-5,30*43\r\n"));
        QCOMPARE(zda->getMessageStringsList(), QList<QString>({QString("$SDZDA,140709.0,05,03,2023,-5,30*43\r\n")}));

        // Once the zone has lapsed, none is sent.
        invalidateAll();
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,05,03,2023,,*58\r\n"));
    }
};

ES_TEST(ZdaSentenceTest)
#include "zdasentencetest.moc"
