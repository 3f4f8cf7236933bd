/*
 * Feeds ZDA and position sentences through a SentenceFeed and checks the navigation store's
 * date-time and per-channel ZDA records, which sources may set the time, and the ZDA sentence the
 * SD/ZDA handler builds from ApplicationDateTime. ApplicationDateTime and ZdaTimeSource keep their
 * clocks for the whole process, so cases pin them with setSystemClock and setMonotonicClock and
 * restore them afterwards. init calls invalidateAll before each case, and several cases feed a
 * first sentence to set a zone that a later step relies on. ZdaTimeSource is also driven directly
 * to check when a run of received times counts as steady.
 */
#include "sentencefeed.h"
#include "nmea/zdatimesource.h"
#include "settings/applicationdatetime.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace StoreAccess;

namespace {

// The trusted-SFI setting's default.
const QString kTrustedSfi = QStringLiteral("KV1111");

// Milliseconds returned by the fake monotonic clock; steadyTime sets it before each noteTime and
// before the read.
qint64 g_monotonicMs = 0;

qint64 pinnedMonotonic()
{
    return g_monotonicMs;
}

// A fixed instant, so the sent ZDA's time and date fields are known in advance; its time of day
// gives the field 140709.0.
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

    // The caller owns the returned message; the handler only fills it.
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
        // The clock state lasts for the whole process, so it is put back before other test classes
        // run.
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setSystemClock(nullptr);
    }

    // invalidateAll also makes the last received zone lapse, which sentFromTheClock relies on to
    // send empty zone fields.
    void init() { invalidateAll(); }

    void zones_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("utcToLocalSecs");
        // utcToLocalSecs has the opposite sign of the zone: -5 h 30 min gives +(5 × 3600 + 30 ×
        // 60) = 19800, and +2 h gives -7200.
        QTest::newRow("minus 5 h 30 min") << "$GPZDA,201530.00,04,07,2002,-05,30*4B" << -5 << 30 << 19800;
        QTest::newRow("UTC itself") << "$GPZDA,201530.00,04,07,2002,00,00*60" << 0 << 0 << 0;
        // Empty zone fields keep the +2 h fed at the start of zones(), so the record still reads 2
        // h and -7200.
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
        // Primes a +2 h zone from the trusted network source before the spy exists, so only the
        // row's sentence is counted.
        QVERIFY2(m_feed->feed("$GPZDA,201530.00,04,07,2002,02,00*62", "UDP", kTrustedSfi), qPrintable(m_feed->failure()));
        QSignalSpy updated(dateTime, &ZdaData::signalDateTimeUpdated);

        QVERIFY2(m_feed->feed(line, "UDP", kTrustedSfi), qPrintable(m_feed->failure()));
        QCOMPARE(updated.count(), 1);
        // The trusted network line must land in both the date-time record and ZDA channel 2 with
        // the same values.
        for (ZdaData* record : {dateTime, store->getZdaObject(2)}) {
            QVERIFY(record->isDataValid());
            QCOMPARE(number(record, "LocalHoursOffset"), double(hours));
            QCOMPARE(number(record, "LocalMinutesOffset"), double(minutes));
            QCOMPARE(record->getUtcToLocSecsOffset(), utcToLocalSecs);
            QCOMPARE(record->getUtcDateTime(), QDateTime(QDate(2002, 7, 4), QTime(20, 15, 30), Qt::UTC));
        }
        // Channel 1 is left empty by network input.
        QVERIFY(!valid(store->getZdaObject(1), "Utc"));
    }

    void receivedOnSerialOneFillsChannelOne()
    {
        NmeaData* store = NmeaData::instance();
        // Fed on the feed's default port, which the case expects to fill channel 1 only; the
        // date-time record still takes the year.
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
        // Six empty fields and the checksum: nothing from the clock is used while UTC is not
        // valid.
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,,,,,,*48\r\n"));
    }

    // The clock's time, and its date only once the date is known; the zone
    // is the last one received.
    void sentFromTheClock()
    {
        NmeaHandler* zda = m_feed->registry().getHandler("SD", "ZDA");
        // The received zone, -05 and 30, is what the sent sentence must carry.
        QVERIFY2(m_feed->feed("$GPZDA,201530.00,04,07,2002,-05,30*4B"), qPrintable(m_feed->failure()));
        ApplicationDateTime::setSystemClock(&pinnedSystemNow);
        // No offset between the system clock and the application clock.
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow().addSecs(100000), false);
        // This second call leaves the application clock equal to the pinned system time, so the
        // time field reads 140709.0.
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow(), false);
        ApplicationDateTime::setUtcTimeValid(true);

        // The date stays known for the rest of the process once any code made it so.
        if (!ApplicationDateTime::isJbUtcDateValid())
            QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,,,,-5,30*46\r\n"));
        // Passing true marks the date known; from here on the date fields are filled.
        ApplicationDateTime::setCurrentDateTimeUtc(pinnedSystemNow(), true);
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,05,03,2023,-5,30*43\r\n"));
        // The handler's message list holds just this one sentence.
        QCOMPARE(zda->getMessageStringsList(), QList<QString>({QString("$SDZDA,140709.0,05,03,2023,-5,30*43\r\n")}));

        // Once the zone has lapsed, none is sent.
        invalidateAll();
        // Time and date come from the clock and stay; only the zone fields go empty.
        QCOMPARE(sentBy(zda)->getCompleteMessage(), QString("$SDZDA,140709.0,05,03,2023,,*58\r\n"));
    }

    // Only the configured source gives the unit its time, and only a sentence with a time.
    void timeOnlyFromTheConfiguredSource_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("sfi");
        QTest::addColumn<bool>("taken");
        const QString year2070 = "$GPZDA,120000.00,01,01,2070,00,00*60";
        // A serial port needs no sfi; on UDP only kTrustedSfi is taken.
        QTest::newRow("serial port") << year2070 << "Serial_1" << "" << true;
        QTest::newRow("trusted unit on the network") << year2070 << "UDP" << kTrustedSfi << true;
        QTest::newRow("any unit on the network") << year2070 << "UDP" << "GP7777" << false;
        QTest::newRow("network without source") << year2070 << "UDP" << "" << false;
        // A sentence without a time is refused even from the serial port.
        QTest::newRow("receiver without a fix") << "$GPZDA,,,,,,*48" << "Serial_1" << "" << false;
    }
    void timeOnlyFromTheConfiguredSource()
    {
        QFETCH(QString, line);
        QFETCH(QString, port);
        QFETCH(QString, sfi);
        QFETCH(bool, taken);
        ZdaData* dateTime = NmeaData::instance()->getDateTimeObject();
        QSignalSpy updated(dateTime, &ZdaData::signalDateTimeUpdated);
        QVERIFY2(m_feed->feed(line, port, sfi), qPrintable(m_feed->failure()));
        // A taken line emits signalDateTimeUpdated once and makes Year valid; a refused one does
        // neither.
        QCOMPARE(updated.count(), taken ? 1 : 0);
        QCOMPARE(valid(dateTime, "Year"), taken);
    }

    // Position sentences carry a time of day, which moves the clock too: it
    // is taken by the same rule, while the position is taken from anyone.
    void positionTimeOnlyFromTheConfiguredSource_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("sfi");
        QTest::addColumn<bool>("timeTaken");
        // GGA and RMC are checked from both kinds of source; GLL only for refusal from an
        // untrusted unit.
        const QString gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
        const QString gll = "$GPGLL,4717.11364,N,00833.91565,E,092321.00,A,A*60";
        const QString rmc = "$GNRMC,083559.00,A,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,S*36";
        QTest::newRow("GGA, serial port") << gga << "Serial_1" << "" << true;
        QTest::newRow("GGA, trusted unit") << gga << "UDP" << kTrustedSfi << true;
        QTest::newRow("GGA, any unit") << gga << "UDP" << "GP7777" << false;
        QTest::newRow("GLL, any unit") << gll << "UDP" << "GP7777" << false;
        QTest::newRow("RMC, trusted unit") << rmc << "UDP" << kTrustedSfi << true;
        QTest::newRow("RMC, any unit") << rmc << "UDP" << "GP7777" << false;
    }
    void positionTimeOnlyFromTheConfiguredSource()
    {
        QFETCH(QString, line);
        QFETCH(QString, port);
        QFETCH(QString, sfi);
        QFETCH(bool, timeTaken);
        NmeaData* store = NmeaData::instance();
        QSignalSpy timeReceived(store->getUtcOfPosition(), &ValidatedProperty::valueChanged);

        QVERIFY2(m_feed->feed(line, port, sfi), qPrintable(m_feed->failure()));

        // Latitude must be valid for every row, trusted or not.
        QVERIFY(valid(store, "Latitude"));
        QCOMPARE(valid(store, "UtcOfPosition"), timeTaken);
        QCOMPARE(timeReceived.count(), timeTaken ? 1 : 0);
    }

    void steadyTime_data()
    {
        QTest::addColumn<QList<QDateTime>>("times");
        QTest::addColumn<qint64>("readAfterMs");
        QTest::addColumn<bool>("steady");
        const QDateTime t(QDate(2026, 12, 13), QTime(21, 0, 0), Qt::UTC);
        // Times are noted one monotonic second apart, matching their one-second steps.
        QTest::newRow("three a second apart") << QList<QDateTime>{t, t.addSecs(1), t.addSecs(2)} << qint64(500) << true;
        // Two times are not enough; the steady rows need three consecutive one-second steps.
        QTest::newRow("two only") << QList<QDateTime>{t, t.addSecs(1)} << qint64(500) << false;
        QTest::newRow("one that jumps") << QList<QDateTime>{t, t.addSecs(1), t.addSecs(60)} << qint64(500) << false;
        // A jump starts a new run: t+60, t+61 and t+62 are steady again.
        QTest::newRow("steady again after a jump")
            << QList<QDateTime>{t, t.addSecs(60), t.addSecs(61), t.addSecs(62)} << qint64(500) << true;
        // Interleaving two sources breaks every step, so no run forms.
        QTest::newRow("two sources mixed") << QList<QDateTime>{t, t.addYears(44).addSecs(1), t.addSecs(2),
                                                               t.addYears(44).addSecs(3)}
                                           << qint64(500) << false;
        const QDateTime future = t.addYears(44);
        // Evenly spaced times 44 years ahead are still refused.
        QTest::newRow("far future") << QList<QDateTime>{future, future.addSecs(1), future.addSecs(2)} << qint64(500)
                                    << false;
        // 7 × 1024 days is 1024 weeks back; such times are refused although evenly spaced.
        const QDateTime rolledOver = t.addDays(-7 * 1024);
        QTest::newRow("week number rolled over")
            << QList<QDateTime>{rolledOver, rolledOver.addSecs(1), rolledOver.addSecs(2)} << qint64(500) << false;
        // Read 6000 ms after the last time instead of 500, the source counts as silent.
        QTest::newRow("source fell silent") << QList<QDateTime>{t, t.addSecs(1), t.addSecs(2)} << qint64(6000)
                                            << false;
    }
    void steadyTime()
    {
        QFETCH(QList<QDateTime>, times);
        QFETCH(qint64, readAfterMs);
        QFETCH(bool, steady);
        ZdaTimeSource::setMonotonicClock(&pinnedMonotonic);
        ZdaTimeSource source;
        for (int i = 0; i < times.size(); ++i) {
            // Time i is noted at i × 1000 ms, so a three-time row ends at 2000 ms.
            g_monotonicMs = i * 1000;
            source.noteTime(times.at(i));
        }
        g_monotonicMs += readAfterMs;
        const QDateTime read = source.steadyTime();
        // Unpinned before any QCOMPARE, since a failing compare returns at once and would leave
        // the fake clock installed.
        ZdaTimeSource::setMonotonicClock(nullptr);
        QCOMPARE(read.isValid(), steady);
        if (steady)
            QCOMPARE(read, times.last().addMSecs(readAfterMs));
    }
};

ES_TEST(ZdaSentenceTest)
#include "zdasentencetest.moc"
