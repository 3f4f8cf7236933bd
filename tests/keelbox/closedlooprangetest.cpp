#include "autofunctionsfixture.h"
#include "datasenderfixture.h"
#include "syntheticping.h"
#include "testregistry.h"

#include "autofunctions/rangeautofunction.h"
#include "settings/esdiagnosticssetup.h"

#include <QTest>

namespace {
// Centimetres per sample the transceiver uses at a range index: 2500
// samples cover the range, at least 1 cm.
int resolutionOf(int rangeIndex)
{
    static const int metres[] = {5, 10, 20, 50, 100, 150, 200};
    const int range = rangeIndex < 7 ? metres[rangeIndex] : 50 * (rangeIndex - 2);
    return std::max(1, range * 100 / 2500);
}

// The data root's automatic functions for one test: a container of the
// test's own, taken out again at the end.
struct InstalledAutoFunctions
{
    InstalledAutoFunctions()
        : previous(ESDataClass::instance()->getAutoFunctionsContainer())
        , container(JunctionBoxSettings::setup(), ESDataClass::instance()->getESRuntime(), 2, nullptr)
    {
        ESDataClass::instance()->setAutoFunctionsContainer(&container);
    }
    ~InstalledAutoFunctions() { ESDataClass::instance()->setAutoFunctionsContainer(previous); }
    ESAutoFunctions* previous;
    ESAutoFunctions container;
};
}

// The range function with the real per-ping chain and bottom detection on
// synthetic pings: started at a range that cannot show the bottom, it finds
// the bottom at 35 m and stays there.
class ClosedLoopRangeTest : public QObject
{
    Q_OBJECT
private slots:
    // The runtime depth a test hands on goes back to what it was.
    void init()
    {
        m_depth = runtime()->getDepthTransducer();
        m_depthValid = runtime()->propertyIsValid(QStringLiteral("DepthTransducer"));
    }
    void cleanup()
    {
        runtime()->setDepthTransducer(m_depth);
        runtime()->setPropertyValid(QStringLiteral("DepthTransducer"), m_depthValid);
    }

    void findsBottomAt35mFromWrongRange()
    {
        DataSenderFixture f;
        EsTransducerSetup* transducer = f.transducerSetup(0);
        // The gain's echo-strength check would act on pings whose level does
        // not follow the gain; the range is what is tested here.
        ESDataClass::instance()->getESSetup()->getAutoFunctionsSetup()->getGainSetup()->setSignalBasedAutoGain(1);
        transducer->setRange(1); // 10 m: the bottom lies below the picture
        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        runtime->setPropertyValid(QStringLiteral("DepthTransducer"), false);

        // The transceiver follows the range; the one-second refresh hands the
        // published valid depth to the runtime values.
        ES_transducerMeasuringParameters* measuring = f.transceiver.measuring.at(0);
        const auto followRange = [measuring](int range) {
            DataSenderFixture::setResolution(measuring, resolutionOf(range), range);
        };
        followRange(transducer->getRange());
        QObject::connect(transducer, &EsTransducerSetup::RangeChanged, f.sender.get(), followRange);
        QObject::connect(f.sender.get(), &ES_dataSender::calculatedDepths, f.sender.get(),
                         [runtime](DepthValues depth, int) {
                             if (!depth.isValid())
                                 return;
                             runtime->setPropertyValid(QStringLiteral("DepthTransducer"), true);
                             runtime->setDepthTransducer(double(depth.getTransducerDpt()));
                         });

        InstalledAutoFunctions functions;
        functions.container.init();

        const float bottomMetres = 35.0f;
        SyntheticPing::Generator generator(35);
        SyntheticPing::Shape shape;
        shape.snrDb = 30.0;
        int lastRangeChange = 0;
        int firstValidAtFinalRange = 0;
        QList<int> ranges{transducer->getRange()};
        QStringList rangeTexts{QString::number(transducer->getRange())};
        const int pings = 80;
        for (int ping = 1; ping <= pings; ++ping) {
            const int range = transducer->getRange();
            const int bottomSample = int(bottomMetres * 100.0f / float(resolutionOf(range)));
            shape.bottom = bottomSample < shape.samples - shape.tail ? bottomSample : -1;
            f.ping(generator.make(shape), 0);
            if (ping % 2 == 0)
                f.sender->sendingTimerTimeout(); // two pings a second
            if (transducer->getRange() != range) {
                lastRangeChange = ping;
                firstValidAtFinalRange = 0;
                ranges << transducer->getRange();
                rangeTexts << QString::number(transducer->getRange());
            } else if (firstValidAtFinalRange == 0 && f.record(0).depthValues().isValid()) {
                firstValidAtFinalRange = ping;
            }
        }
        const DepthValues depth = f.record(0).depthValues();
        qInfo("range indexes %s; last range change at ping %d; first valid depth at the final range at ping %d",
              qPrintable(rangeTexts.join(',')), lastRangeChange, firstValidAtFinalRange);
        QVERIFY(depth.isValid());
        QVERIFY(std::fabs(depth.getTransducerDpt() - bottomMetres) < 0.5f);
        // 14 lost pings make bottom detection give up at 10 m and the search
        // go to 50 m; after its reset the detector refills for two pings and
        // needs up to eight more to hold the new bottom; the next tick passes
        // the depth on, which may move the range once more (35 m is 0.7 of
        // 50 m), and 100 m then holds it.
        const int implied = 14 + 10 + 2;
        QVERIFY2(lastRangeChange <= implied, qPrintable(QString::number(lastRangeChange)));
        QCOMPARE(ranges.mid(0, 2), (QList<int>{1, 3}));
        QVERIFY(transducer->getRange() == 3 || transducer->getRange() == 4);
        QVERIFY(firstValidAtFinalRange > 0 && firstValidAtFinalRange <= implied + 3);
    }

    // On a cold start the pings come seconds before the functions are
    // built: built, they start from whether the last ping had a bottom.
    void builtAfterThePingsStartFromTheLastBottom_data()
    {
        QTest::addColumn<bool>("bottom");
        QTest::newRow("bottom") << true;
        QTest::newRow("no bottom") << false;
    }
    void builtAfterThePingsStartFromTheLastBottom()
    {
        QFETCH(bool, bottom);
        DataSenderFixture f;
        InstalledAutoFunctions functions;
        SyntheticPing::Generator generator(7);
        SyntheticPing::Shape shape;
        if (!bottom)
            shape.bottom = -1;
        for (int ping = 0; ping < 12; ++ping)
            f.ping(generator.make(shape), 0);
        QCOMPARE(f.record(0).depthValues().isValid(), bottom);
        functions.container.init();
        QCOMPARE(functions.container.getRangeAutoFunction(1)->bottomDetected(), bottom);
    }

private:
    static ESRuntime* runtime() { return ESDataClass::instance()->getESRuntime(); }

    double m_depth = 0.0;
    bool m_depthValid = false;
};

ES_TEST_JUNCTIONBOX(ClosedLoopRangeTest)
#include "closedlooprangetest.moc"
