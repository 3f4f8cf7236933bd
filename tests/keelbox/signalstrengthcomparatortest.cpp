/*
 * Checks which of two channels a SignalStrengthComparator reports as having the stronger echo, and
 * which channel numbers its channelChanged signal announces along the way. Each Measurement
 * becomes one addMeasurement call with an eight-sample vector filled with its level. The last two
 * arguments give the stretch that is averaged. The table rows cover a missing bottom, the
 * factor-two rule over three pings per channel, the 1.3 rule over six, a channel falling silent
 * and a return to the first channel.
 */
#include "autofunctions/signalstrengthcomparator.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// One ping as the tests feed it: the channel index, whether a bottom was found, and the level
// copied into every sample of the echo.
struct Measurement
{
    int channel;
    bool bottom;
    unsigned int level;
};
using Measurements = QVector<Measurement>;

// Alternating pings of both channels, each with a bottom and a flat echo.
Measurements alternating(unsigned int first, unsigned int second, int pings)
{
    Measurements result;
    // Channel 0 always comes first, so alternating(100, 300, 3) gives six pings in the order 0, 1,
    // 0, 1, 0, 1.
    for (int i = 0; i < pings; ++i)
        result << Measurement{0, true, first} << Measurement{1, true, second};
    return result;
}
}
// QTest::addColumn<Measurements> needs this declaration so the data table can hold the type.
Q_DECLARE_METATYPE(Measurements)

// Which channel's echo has been the stronger over recent pings.
class SignalStrengthComparatorTest : public QObject
{
    Q_OBJECT
private slots:
    void strongerChannel_data()
    {
        QTest::addColumn<Measurements>("measurements");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("announced");
        // With no input the result is 0 and nothing is announced.
        QTest::newRow("nothing measured keeps channel 1") << Measurements{} << 0 << QList<int>{};
        // Channel 0 finds no bottom despite its higher level, so only channel 1 counts.
        QTest::newRow("only the second channel finds a bottom")
            << Measurements{{0, false, 500}, {1, true, 100}} << 1 << QList<int>{1};
        QTest::newRow("short averages twice as strong") << alternating(100, 300, 3) << 1 << QList<int>{1};
        QTest::newRow("short averages within a factor two") << alternating(100, 180, 3) << 0 << QList<int>{};
        QTest::newRow("long averages 1.3 times as strong") << alternating(100, 140, 6) << 1 << QList<int>{1};
        QTest::newRow("long averages within 1.3") << alternating(100, 120, 6) << 0 << QList<int>{};
        // The third ping of one channel in a row: the other has stopped.
        QTest::newRow("the other channel falls silent")
            << Measurements{{0, true, 900}, {1, true, 10}, {1, true, 10}, {1, true, 10}} << 1 << QList<int>{1};
        // Three lone pings of channel 1 switch to it, as in the silent-channel row. The 900
        // against 100 alternation then brings channel 0 back, so both changes are announced in
        // that order.
        QTest::newRow("back to the first when it is much stronger")
            << (Measurements{{1, true, 300}, {1, true, 300}, {1, true, 300}} + alternating(900, 100, 3)) << 0
            << QList<int>{1, 0};
    }
    void strongerChannel()
    {
        QFETCH(Measurements, measurements);
        QFETCH(QList<int>, announced);
        SignalStrengthComparator comparator;
        QSignalSpy changes(&comparator, &SignalStrengthComparator::channelChanged);
        for (const Measurement& m : measurements)
            comparator.addMeasurement(m.channel, m.bottom, std::vector<unsigned int>(8, m.level), 2, 6);
        QTEST(comparator.getChannelWithStrongerSignal(), "channel");
        QList<int> seen;
        // Each spy entry holds the signal's arguments; the first is the channel switched to.
        for (const QList<QVariant>& change : changes)
            seen << change.at(0).toInt();
        QCOMPARE(seen, announced);
    }

    void averageOverTheGivenStretchOnly()
    {
        SignalStrengthComparator comparator;
        // Strong samples outside [2, 4) do not count; an empty stretch is 0.
        const std::vector<unsigned int> samples{9000, 9000, 10, 10, 9000, 9000};
        for (int i = 0; i < 3; ++i) {
            comparator.addMeasurement(0, true, samples, 2, 4);
            comparator.addMeasurement(1, true, std::vector<unsigned int>(6, 100), 0, 6);
        }
        QCOMPARE(comparator.getChannelWithStrongerSignal(), 1);
        // Two more pings of channel 1 alone, both with empty stretches ((4, 4) and (5, 1));
        // neither moves the result away from 1.
        comparator.addMeasurement(1, true, samples, 4, 4);
        comparator.addMeasurement(1, true, samples, 5, 1);
        QCOMPARE(comparator.getChannelWithStrongerSignal(), 1);
    }
};

ES_TEST(SignalStrengthComparatorTest)
#include "signalstrengthcomparatortest.moc"
