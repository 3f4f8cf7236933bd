#include "processing/dataprocessing.h"
#include "testregistry.h"

#include <QTest>

// The Kalman filter that smooths every ping, and the other smoothing filters.
class SignalFiltersTest : public QObject
{
    Q_OBJECT
private slots:
    void kalmanStartsAtTheStartIndex()
    {
        DataProcessing filters;
        const std::vector<unsigned int> result = filters.kalmanFilter_1(std::vector<unsigned int>(200, 1000), 61);
        QCOMPARE(result.size(), std::size_t(200));
        QCOMPARE(std::vector<unsigned int>(result.begin(), result.begin() + 61), std::vector<unsigned int>(61, 0));
        QCOMPARE(std::vector<unsigned int>(result.begin() + 61, result.end()), std::vector<unsigned int>(139, 1000));
    }

    void kalmanDegenerateInputs()
    {
        DataProcessing filters;
        QCOMPARE(filters.kalmanFilter_1(std::vector<unsigned int>(5, 7), 5), std::vector<unsigned int>(5, 0));
        QCOMPARE(filters.kalmanFilter_1(std::vector<unsigned int>(5, 7), 900), std::vector<unsigned int>(5, 0));
        QVERIFY(filters.kalmanFilter_1({}, 0).empty());
        QVERIFY(filters.kalmanFilter(QVector<unsigned short>()).isEmpty());
        char none[1] = {0};
        filters.kalmanFilter(none, 1, none); // too short for one sample: nothing written
        QCOMPARE(none[0], char(0));
    }

    void kalmanFirstGain()
    {
        // The ping's filter starts with its settled error (0.5976), so its
        // first gain is the settled 0.0657: a step right after the start
        // moves the estimate by 65, as anywhere else in the ping. The other
        // variants start with no error (first gain 0.042 / 9.142: 9).
        DataProcessing filters;
        std::vector<unsigned int> step{1000, 2000, 2000};
        const std::vector<unsigned int> result = filters.kalmanFilter_1(step, 0);
        QCOMPARE(result[0], 1000u);
        QCOMPARE(result[1], 1065u);
        QCOMPARE(filters.kalmanFilter_1({2000, 1000}, 1)[1], 1000u);
        const std::vector<unsigned int> firstStep = filters.kalmanFilter_1({0, 1000, 2000}, 1);
        QCOMPARE(firstStep[2], 1000u + 65u);
        QVector<unsigned short> shortSamples{1000, 2000};
        QCOMPARE(filters.kalmanFilter(shortSamples)[1], (unsigned short)1009);
    }

    // The gain is the same at the start as far into the ping: an echo just
    // behind the start is followed as closely as one further on.
    void kalmanFollowsAnEchoRightAfterTheStart()
    {
        DataProcessing filters;
        std::vector<unsigned int> ping(200, 0);
        std::fill(ping.begin() + 5, ping.begin() + 25, 40000u);
        std::fill(ping.begin() + 105, ping.begin() + 125, 40000u);
        const std::vector<unsigned int> result = filters.kalmanFilter_1(ping, 0);
        // Six samples into each echo (a start with no error gave 7579 against 13464).
        QVERIFY2(qAbs(int(result[10]) - int(result[110])) < 200,
                 qPrintable(QStringLiteral("%1 against %2").arg(result[10]).arg(result[110])));
    }

    void kalmanOverLittleEndianBytes_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QVector<int>>("estimates");
        // 356, 356, 2000: the first estimate is the first sample.
        QTest::newRow("positive low byte") << QByteArray::fromHex("64016401d007") << QVector<int>{356, 356, 378};
        // 1000, 1000, 2000: the first estimate takes the bytes as signed
        // (-24 + 256 x 3 = 744), as the transceiver tools always did.
        QTest::newRow("low byte above 127") << QByteArray::fromHex("e803e803d007") << QVector<int>{745, 747, 764};
        QTest::newRow("odd length drops the last byte") << QByteArray::fromHex("640164") << QVector<int>{356};
    }
    void kalmanOverLittleEndianBytes()
    {
        QFETCH(QByteArray, source);
        QFETCH(QVector<int>, estimates);
        DataProcessing filters;
        QByteArray destination(source.size(), char(0x55));
        filters.kalmanFilter(source.data(), source.size(), destination.data());
        for (int i = 0; i < estimates.size(); ++i) {
            const int value = int((unsigned char)destination[2 * i]) | (int((unsigned char)destination[2 * i + 1]) << 8);
            QCOMPARE(value, estimates[i]);
        }
        if (source.size() % 2 == 1)
            QCOMPARE(destination.back(), char(0x55));
    }

    void smoothingOfConstants_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<unsigned int>("value");
        QTest::addColumn<bool>("savitzkyGolay");
        QTest::newRow("moving average of 100 x 50") << 100 << 50u << false;
        QTest::newRow("moving average of 21 samples") << 21 << 9u << false;
        QTest::newRow("smoothing of 800") << 100 << 800u << true;
        QTest::newRow("smoothing of 25 samples") << 25 << 3u << true;
    }
    void smoothingOfConstants()
    {
        QFETCH(int, size);
        QFETCH(unsigned int, value);
        QFETCH(bool, savitzkyGolay);
        DataProcessing filters;
        const std::vector<unsigned int> input(std::size_t(size), value);
        const std::vector<unsigned int> result =
            savitzkyGolay ? filters.filter_Savitzky_Golay(input) : filters.movAvgFilter(input);
        QCOMPARE(result, input);
    }

    void smoothingTooShortGivesZeros()
    {
        DataProcessing filters;
        QCOMPARE(filters.movAvgFilter(std::vector<unsigned int>(20, 5)), std::vector<unsigned int>(20, 0));
        QCOMPARE(filters.filter_Savitzky_Golay(std::vector<unsigned int>(24, 5)), std::vector<unsigned int>(24, 0));
        QVERIFY(filters.movAvgFilter({}).empty());
    }

    void movingAverageFollowsAStep()
    {
        DataProcessing filters;
        std::vector<unsigned int> input(60, 0);
        std::fill(input.begin() + 30, input.end(), 20);
        const std::vector<unsigned int> result = filters.movAvgFilter(input);
        QCOMPARE(result[10], 0u);  // samples 0..19
        QCOMPARE(result[30], 10u); // samples 20..39: half of them 20
        QCOMPARE(result[49], 20u);
        QCOMPARE(result[59], 20u); // tail repeats the last average
    }
};

ES_TEST(SignalFiltersTest)
#include "signalfilterstest.moc"
