/*
 * Checks DataProcessing's difference, window, segment and edge searches against small inputs with
 * known answers. The inputs are sample vectors and raw byte buffers. Two local helpers let each
 * test state its input inline: one builds a flat sample vector with a few indices overridden, the
 * other builds a byte array from ints. Most tests pair a _data table with a QFETCH/QTEST body. The
 * last test checks that the retired entry points return 0 or -1 and emit their debug messages.
 */
#include "processing/dataprocessing.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Change indices must lie below size, because they are not checked; if an index appears twice, the
// later value wins.
std::vector<unsigned short> flatWith(int size, unsigned short level, std::initializer_list<std::pair<int, unsigned short>> changes)
{
    std::vector<unsigned short> samples(std::size_t(size), level);
    for (const auto& change : changes)
        samples[std::size_t(change.first)] = change.second;
    return samples;
}

// Each int is cut to a char, so 0xFF and -1 give the same byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

} // namespace

// The search helpers of the earlier bottom search kept beside the filters.
class SearchHelpersTest : public QObject
{
    Q_OBJECT
private slots:
    void maxDiffOverWords_data()
    {
        QTest::addColumn<QVector<int>>("samples");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        // 60 samples: 100 up to index 29, then 900 from 30 to 59.
        QVector<int> step(60, 100);
        for (int i = 30; i < 60; ++i)
            step[i] = 900;
        // Windows starting at 11 ... 29 all reach the step; the first wins.
        QTest::newRow("step at 30") << step << 0 << 11;
        // From start 20, the first window examined already reaches the step, so the start itself
        // is returned.
        QTest::newRow("start past the step's first window") << step << 20 << 20;
        // The windows from 40 on hold only 900s, so no difference is found and 0 comes back.
        QTest::newRow("start too late") << step << 40 << 0;
        QTest::newRow("too short") << QVector<int>(20, 5) << 0 << 0;
        QVector<int> drop(60, 900);
        drop[45] = 0; // a fall counts as much as a rise
        // The expected values fit windows of 20 samples: the first window holding index 30 starts
        // at 30 − 19 = 11, and the first holding index 45 starts at 45 − 19 = 26.
        QTest::newRow("absolute difference") << drop << 0 << 26;
    }
    void maxDiffOverWords()
    {
        QFETCH(QVector<int>, samples);
        QFETCH(int, start);
        // The values are narrowed to unsigned short to pick the QVector<unsigned short> overload
        // of getMaxDiff.
        QVector<unsigned short> words;
        for (int value : samples)
            words.append((unsigned short)value);
        DataProcessing helpers;
        QTEST(helpers.getMaxDiff(words, start), "expected");
    }

    void maxDiffOverNineFollowing()
    {
        DataProcessing helpers;
        // Sample 10 jumps: indices 1 ... 9 all see it; the first wins.
        QCOMPARE(helpers.getMaxDiff_1(flatWith(30, 10, {{10, 500}})), 1);
        // The largest difference is from sample 20 itself down to its neighbours.
        QCOMPARE(helpers.getMaxDiff_1(flatWith(30, 10, {{10, 50}, {18, 900}})), 9);
        // Ten flat samples hold no difference, which gives 0.
        QCOMPARE(helpers.getMaxDiff_1(flatWith(10, 10, {})), 0);
    }

    void maxDiffOverLittleEndianBytes()
    {
        DataProcessing helpers;
        // 16 samples of 100 with 1000 at sample 8 (byte offset 16).
        QByteArray buffer;
        // Each sample is written low byte first, so 1000 becomes 0xE8 then 0x03.
        for (int i = 0; i < 16; ++i) {
            const int value = i == 8 ? 1000 : 100;
            buffer.append(char(value & 0xFF));
            buffer.append(char(value >> 8));
        }
        // Offsets 0 ... 10 may be tested (< 32 - 20); offset 0 sees sample 8 first.
        QCOMPARE(helpers.getMaxDiff(buffer.data(), buffer.size()), 0);
        // Bytes are signed: 0x80 0x00 is -128, farther from 100 than 0x7F is.
        QByteArray signedBuffer = QByteArray(32, char(0));
        // Byte 6 is the low byte of sample 3; every other byte is 0.
        signedBuffer[6] = char(0x80);
        QCOMPARE(helpers.getMaxDiff(signedBuffer.data(), signedBuffer.size()), 0);
        // With a length of 20, no offset lies below 20 − 20, so the result is 0.
        QCOMPARE(helpers.getMaxDiff(signedBuffer.data(), 20), 0);
    }

    void backwardsMaxDiff_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("expected");
        // Samples: a low at 4, a rise to 900 at 7 and 8; scanning down, 8 is met first.
        QTest::newRow("rise inside the window") << 9 << 8 << 8;
        QTest::newRow("window that misses the low") << 9 << 4 << 8;
        // A window of 0 samples examines nothing and gives 0.
        QTest::newRow("empty window") << 9 << 0 << 0;
        // Index 0 has no samples below it to scan.
        QTest::newRow("index zero") << 0 << 5 << 0;
    }
    void backwardsMaxDiff()
    {
        QFETCH(int, index);
        QFETCH(int, window);
        // Eleven samples, indices 0 to 10: the low of 10 is at 4 and the 900s are at 7 and 8.
        const std::vector<unsigned short> samples{300, 300, 300, 300, 10, 300, 300, 900, 900, 300, 300};
        DataProcessing helpers;
        QTEST(helpers.getBackwardsMaxDiff(samples, index, window), "expected");
    }

    void bottomWindowStart()
    {
        DataProcessing helpers;
        const std::vector<unsigned short> samples = flatWith(40, 1, {{20, 50}, {21, 50}, {22, 50}});
        // The width-3 window starting at 20 holds the whole echo at 20 to 22.
        QCOMPARE(helpers.getBottomWindowStartIndex(samples, 0, 3), 20);
        // Windows 18 ... 20 hold the echo partly; from 21 on less of it.
        QCOMPARE(helpers.getBottomWindowStartIndex(samples, 21, 3), 21);
        // From 37, a width-3 window reaches only 37 to 39, where there is no echo, so 0 is
        // returned.
        QCOMPARE(helpers.getBottomWindowStartIndex(samples, 37, 3), 0);
    }

    void segmentsAndTops()
    {
        DataProcessing helpers;
        QByteArray buffer = bytes({1, 2, 3, -4, 100, 27, -128, -1, 0});
        int sums[3] = {};
        // Three segments of three bytes each: 1 + 2 + 3 = 6, −4 + 100 + 27 = 123, and −128 − 1 + 0
        // = −129.
        helpers.getSegmentsArray(buffer.data(), 3, 3, sums);
        QCOMPARE(sums[0], 6);
        QCOMPARE(sums[1], 123);
        QCOMPARE(sums[2], -129);
        // Segment 1 holds the largest sum, 123.
        QCOMPARE(helpers.getTopSegment(sums, 3), 1);
        int negative[2] = {-5, -1};
        // When every sum is negative, index 0 is returned.
        QCOMPARE(helpers.getTopSegment(negative, 2), 0);
        // The largest single byte is 100, at index 4.
        QCOMPARE(helpers.getTopInsideSegment(buffer.data(), buffer.size()), 4);
        QByteArray allBelow = bytes({-3, 0, -1});
        // With no byte above 0, index 0 is returned.
        QCOMPARE(helpers.getTopInsideSegment(allBelow.data(), allBelow.size()), 0);
    }

    void maxMinInsideSegment_data()
    {
        QTest::addColumn<QByteArray>("segment");
        QTest::addColumn<int>("minIndex");
        QTest::addColumn<int>("maxIndex");
        // −9 first appears at 1 and 7 first at 2; the later equal values do not replace them.
        QTest::newRow("both found, first of equals") << bytes({5, -9, 7, -9, 7}) << 1 << 2;
        QTest::newRow("-1 is not below -1") << bytes({-1, -1, 3}) << 0 << 2;
        QTest::newRow("0 is not above 0") << bytes({0, -2, 0}) << 1 << 0;
        QTest::newRow("byte 0xFF reads as -1") << bytes({0xFF, 0xFE}) << 1 << 0;
    }
    void maxMinInsideSegment()
    {
        QFETCH(QByteArray, segment);
        DataProcessing helpers;
        // The −7 starting values show that both outputs are written in every row.
        int minIndex = -7;
        int maxIndex = -7;
        helpers.getMaxMinInsideSegment(segment.data(), segment.size(), &minIndex, &maxIndex);
        QTEST(minIndex, "minIndex");
        QTEST(maxIndex, "maxIndex");
    }

    void increasingStartAndBottomStart()
    {
        DataProcessing helpers;
        // A rising edge: 0, 0, 0, 10, 40, 90, 100; max 100, min 0, threshold 70.
        QByteArray edge = bytes({0, 0, 0, 10, 40, 90, 100, 100});
        QCOMPARE(helpers.getIncreasingStart(edge.data(), 6, 6), 4);
        // Nothing below the threshold in a flat stretch: the window's start.
        QByteArray flat = bytes({50, 50, 50, 50, 50, 50});
        // For a flat stretch the start is the index minus the window: 5 − 4 = 1.
        QCOMPARE(helpers.getIncreasingStart(flat.data(), 5, 4), 1);
        // Segment 1 (bytes 4 ... 7) tops at byte 6; the edge below starts at 4.
        QCOMPARE(helpers.getBottomStartIndex(edge.data(), 1, 4), 4);
    }

    void retiredSearchEntries()
    {
        DataProcessing helpers;
        // ignoreMessage must come before the call that logs, or the test fails on the unexpected
        // message.
        QTest::ignoreMessage(QtDebugMsg, "DATA LENGTH IS ZERO");
        QCOMPARE(helpers.bottomDetection(QVector<unsigned short>(), 0.01, 0), 0);
        QCOMPARE(helpers.bottomDetection(QVector<unsigned short>(10, 5), 0.01, 0), 0);
        QByteArray buffer(64, char(3));
        QCOMPARE(helpers.bottomDetection(buffer.data(), buffer.size(), 0.01), 0);
        // No result is checked here; the call only has to return.
        helpers.detectWindowsInData({1, 2, 3}, 0, 2);
        QCOMPARE(helpers.getBestFittingIndex(12), -1);
        QTest::ignoreMessage(QtDebugMsg, "DataProcessing::getBottomIndex is no longer in use");
        QCOMPARE(helpers.getBottomIndex({1, 2, 3}), -1);
    }
};

ES_TEST(SearchHelpersTest)
#include "searchhelperstest.moc"
