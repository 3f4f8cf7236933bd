/*
 * Checks that SignalNoiseCalculator sums up a series of signal, noise and SNR values, and that
 * ListCalculations takes medians. Each value v is fed as signal v, noise 2v and SNR −v, so the
 * noise and SNR results follow from the signal ones. Also checks SignalStrengthTracker's rule of
 * three pings in a row.
 */
#include "processing/listcalculations.h"
#include "processing/signalnoisecalculator.h"
#include "processing/signalstrengthtracker.h"
#include "testregistry.h"

#include <QTest>

// Summaries of per-ping signal, noise and SNR figures.
class SignalStatisticsTest : public QObject
{
    Q_OBJECT
private slots:
    void seriesSummary_data()
    {
        QTest::addColumn<QList<float>>("series");
        QTest::addColumn<int>("averaging");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<float>("median");
        const QList<float> four{4, 1, 3, 2};
        // Sorted, the values are 1, 2, 3, 4; the median given is 3, the upper of the middle two.
        QTest::newRow("averaging 1") << four << 1 << 1.0f << 4.0f << 3.0f;
        // The expected values fit a sliding mean over neighbours: (4 + 1) / 2 = 2.5, (1 + 3) / 2 =
        // 2 and (3 + 2) / 2 = 2.5. The median, 3, still comes from the raw values.
        QTest::newRow("averaging 2") << four << 2 << 2.0f << 2.5f << 3.0f;
        QTest::newRow("averaging 5 falls back to 1") << four << 5 << 1.0f << 4.0f << 3.0f;
        QTest::newRow("averaging 0 falls back to 1") << four << 0 << 1.0f << 4.0f << 3.0f;
        QTest::newRow("zeros") << QList<float>{0, 0, 0} << 1 << 0.0f << 0.0f << 0.0f;
        QTest::newRow("negative values") << QList<float>{-3, -1, -2} << 1 << -3.0f << -1.0f << -2.0f;
        // An empty series gives 0 for every figure.
        QTest::newRow("empty") << QList<float>() << 1 << 0.0f << 0.0f << 0.0f;
    }
    void seriesSummary()
    {
        QFETCH(QList<float>, series);
        QFETCH(int, averaging);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(float, median);
        SignalNoiseCalculator calculator;
        for (float value : series)
            calculator.addValues(value, 2 * value, -value);
        QCOMPARE(calculator.size(), series.size());
        const SignalProperties result = calculator.calculateResults(averaging);
        QCOMPARE(result.signalMin, minimum);
        QCOMPARE(result.signalMax, maximum);
        QCOMPARE(result.signalMedian, median);
        QCOMPARE(result.noiseMax, 2 * maximum);
        // Because SNR is fed as −v, the SNR minimum is minus the signal maximum, except for an
        // empty series, which gives 0.
        QCOMPARE(result.snrMin, series.isEmpty() ? 0.0f : -maximum);
        calculator.clear();
        QCOMPARE(calculator.size(), 0);
    }

    void freshRecordAndMedian()
    {
        const SignalProperties fresh;
        // A default-constructed record has an SNR median of −1.
        QCOMPARE(fresh.snrMedian, -1.0f);
        // Sorted, the values are 1, 5, 7, 9, and the upper middle one, 7, is taken; an empty list
        // gives 0.
        QCOMPARE(ListCalculations::calculateMedian(QList<int>{5, 1, 9, 7}), 7.0f);
        QCOMPARE(ListCalculations::calculateMedian(QList<int>{}), 0.0f);
        QCOMPARE(ListCalculations::calculateMedian(QList<float>{2.5f}), 2.5f);
    }

    void trackerNeedsThreeInARow()
    {
        SignalStrengthTracker tracker;
        const std::vector<unsigned int> above{1, 500, 2};
        const std::vector<unsigned int> below{1, 100, 2};
        const std::vector<unsigned int> none;
        QList<bool> answers;
        for (const std::vector<unsigned int>* range : {&above, &above, &below, &above, &above, &above, &above, &none})
            answers << tracker.checkIfMaximumIsInsideLimits(range->cbegin(), range->cend(), 400);
        // After the drop below 400 at the third entry, three more above it make the sixth entry
        // true. The seventh entry is false again, and so is the empty range.
        QCOMPARE(answers, (QList<bool>{false, false, false, false, false, true, false, false}));
        tracker.checkIfMaximumIsInsideLimits(above.cbegin(), above.cend(), 400);
        tracker.checkIfMaximumIsInsideLimits(above.cbegin(), above.cend(), 400);
        tracker.reset();
        QVERIFY(!tracker.checkIfMaximumIsInsideLimits(above.cbegin(), above.cend(), 400));
    }
};

// The tracker answers true only on the third ping in a row whose maximum lies past the limit; a
// ping below the limit, an empty range, or reset() starts the count again.
ES_TEST(SignalStatisticsTest)
#include "signalstatisticstest.moc"
