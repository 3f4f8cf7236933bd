/*
 * Checks the model behind the diagnostics noise table. A channel and frequency get a row only when
 * the transducer is connected and a result for that frequency was filled in. Rows are labelled by
 * position and frequency. Cells show the min, average, max and peak of the chosen noise type with
 * two decimals. Each test builds a model on the shared noise container and transducer setup, fills
 * results through testResult and runs queued events before reading rows; the last test drives the
 * type button of the results widget.
 */
#include "diagnosticsfixture.h"
#include "testregistry.h"

#include "diagnostics/noisetestresultsmodel.h"
#include "diagnostics/testresultswidget.h"

using namespace DiagnosticsTest;

// The noise self-test table: which channel and frequency get a row, their
// labels and the values of the chosen noise type.
class NoiseTestResultsModelTest : public QObject
{
    Q_OBJECT
private:
    // Fills one channel's result at its low (low true) or high frequency. Only the two averages
    // vary, so the expected cells can be read off the fixed values: external 1.0, avg, 3.0, 4.0
    // and internal 0.5, avg, 0.75, 0.875.
    static void testResult(int channel, bool low, double externalAvg, double internalAvg)
    {
        NoiseSelfTestResults* result = noiseResult(channel, low);
        result->setExternalNoiseMin(1.0);
        result->setExternalNoiseAvg(externalAvg);
        result->setExternalNoiseMax(3.0);
        result->setExternalNoisePeakMax(4.0);
        result->setInternalNoiseMin(0.5);
        result->setInternalNoiseAvg(internalAvg);
        result->setInternalNoiseMax(0.75);
        result->setInternalNoisePeakMax(0.875);
        result->setTestDateTime(QStringLiteral("13-12-2026 10:00"));
    }

    // Collects the vertical header of each row, top to bottom, which is where the model puts the
    // row's label.
    static QStringList rowLabels(const QAbstractItemModel& model)
    {
        QStringList labels;
        for (int row = 0; row < model.rowCount(); ++row)
            labels.append(model.headerData(row, Qt::Vertical).toString());
        return labels;
    }

    // The model is parented to the caller's owner, so it goes away with the test's stack object.
    static NoiseTestResultsModel* newModel(QObject* parent)
    {
        auto* model = new NoiseTestResultsModel(parent);
        model->setNoiseSelfTestContainer(noise());
        model->setTransducerContainerSetup(setup()->getSetupSetup()->getTransducerSelectSetup());
        return model;
    }

private slots:
    // Settings are reset before and after each test, so positions, frequencies and results from
    // one test don't carry into the next.
    void init() { resetSettings(); }
    void cleanup() { resetSettings(); }

    void rowsOfConnectedTestedChannels_data()
    {
        // position2 is channel 2's position, and ch1High and ch2High are the values handed to
        // setSensorFrequencyHigh. ch1HighTested says whether channel 1 also gets a result at its
        // high frequency.
        QTest::addColumn<int>("position2");
        QTest::addColumn<int>("ch1High");
        QTest::addColumn<int>("ch2High");
        QTest::addColumn<bool>("ch1HighTested");
        QTest::addColumn<QStringList>("labels");
        // Channel 1: Fwd, low 50 kHz, tested on its low frequency. A position has
        // no unit: its text ends in a blank.
        QTest::newRow("channel 2 not connected") << 4 << 1 << 1 << true << QStringList{"Fwd / 50 kHz"};
        // With ch1High 0, channel 1 can have a 200 kHz row, but only once that frequency was
        // tested. Here it wasn't, so only the 50 kHz row remains.
        QTest::newRow("dual, tested low only") << 4 << 0 << 1 << false << QStringList{"Fwd / 50 kHz"};
        QTest::newRow("dual, both tested") << 4 << 0 << 1 << true << QStringList{"Fwd / 50 kHz", "Fwd / 200 kHz"};
        // Channel 2 at position 1 shows as Aft. With both high values 0 and all four results set,
        // rows run channel by channel, low before high.
        QTest::newRow("two channels") << 1 << 0 << 0 << true
                                      << QStringList{"Fwd / 50 kHz", "Fwd / 200 kHz", "Aft / 50 kHz", "Aft / 200 kHz"};
    }
    void rowsOfConnectedTestedChannels()
    {
        QFETCH(int, position2);
        QFETCH(int, ch1High);
        QFETCH(int, ch2High);
        QFETCH(bool, ch1HighTested);
        QFETCH(QStringList, labels);
        QObject owner;
        NoiseTestResultsModel* model = newModel(&owner);
        transducer(1)->setPosition(0);
        transducer(1)->setSensorFrequencyHigh(ch1High);
        transducer(2)->setPosition(position2);
        transducer(2)->setSensorFrequencyHigh(ch2High);
        // Channel 2 gets both of its results in every row, so its rows depend only on its
        // position.
        testResult(1, true, 2.0, 0.6);
        if (ch1HighTested)
            testResult(1, false, 2.0, 0.6);
        testResult(2, true, 2.0, 0.6);
        testResult(2, false, 2.0, 0.6);
        // The rows follow through queued connections.
        QCOMPARE(model->rowCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(rowLabels(*model), labels);
    }

    void untestedResultGivesNoRow()
    {
        QObject owner;
        NoiseTestResultsModel* model = newModel(&owner);
        transducer(1)->setPosition(0);
        // Channel 1 is connected but has no result, so even after the queued updates run there is
        // no row.
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 0);
    }

    void valuesOfEitherNoiseTypeWithTwoDecimals()
    {
        QObject owner;
        NoiseTestResultsModel* model = newModel(&owner);
        // The averages check the rounding to two decimals: 2/3 gives 0.67 and 12.345678 gives
        // 12.35. Likewise, the internal peak 0.875 gives 0.88.
        testResult(1, true, 2.0 / 3.0, 12.345678);
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 1);
        // Four columns, min, average, max and peak, matching the headers checked below.
        QCOMPARE(model->columnCount(), 4);
        const auto row = [model] {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells.append(model->data(model->index(0, column)).toString());
            return cells;
        };
        QCOMPARE(row(), (QStringList{"1.00", "0.67", "3.00", "4.00"}));
        // Switching the type changes the cells at once, without processing events.
        model->setResultType(NoiseTestResultsModel::InternalNoise);
        QCOMPARE(row(), (QStringList{"0.50", "12.35", "0.75", "0.88"}));
        QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Besides display text and centred alignment, the edit role gives an empty value.
        QCOMPARE(model->data(model->index(0, 1), Qt::EditRole), QVariant());
    }

    void headers()
    {
        QObject owner;
        NoiseTestResultsModel* model = newModel(&owner);
        QStringList texts;
        for (int section = 0; section < 4; ++section)
            texts.append(model->headerData(section, Qt::Horizontal).toString());
        QCOMPARE(texts, (QStringList{"Min [mV]", "Avg [mV]", "Max [mV]", "Peak [mV]"}));
        // No rows exist here, so row 0's vertical header is empty; a horizontal header answers the
        // display role but not the tooltip role.
        QCOMPARE(model->headerData(0, Qt::Vertical), QVariant());
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    }

    void noiseTypeButtonSwitchesAndReturns()
    {
        // The widget makes its own noise model, reached through noiseModel(), so results and
        // position are set before its queued updates run.
        TestResultsWidget popup;
        popup.resize(800, 448);
        testResult(1, true, 2.0, 0.6);
        transducer(1)->setPosition(0);
        QCoreApplication::processEvents();
        auto* type = popup.findChild<QPushButton*>(QStringLiteral("noise_type_btn"));
        // The button names the noise type being shown, External at the start.
        QCOMPARE(type->text(), QStringLiteral("External"));
        WidgetTest::touch(type);
        QCOMPARE(type->text(), QStringLiteral("Internal"));
        QCOMPARE(popup.noiseModel()->resultType(), NoiseTestResultsModel::InternalNoise);
        popup.show();
        // grabTo stores a picture of the widget under the given name.
        WidgetTest::grabTo(&popup, QStringLiteral("test_results_internal"));
        WidgetTest::touch(type);
        QCOMPARE(type->text(), QStringLiteral("External"));
        QCOMPARE(popup.noiseModel()->resultType(), NoiseTestResultsModel::ExternalNoise);
        WidgetTest::grabTo(&popup, QStringLiteral("test_results_external"));
    }
};

// Registers the class with the display test runner; the moc include that follows is needed because
// a Q_OBJECT class is declared in this .cpp.
ES_TEST_DISPLAY(NoiseTestResultsModelTest)
#include "noisetestresultsmodeltest.moc"
