/*
 * Checks the transducer's measuring parameters and its travel-time calculation through public
 * setters, Qt property writes and a QSignalSpy on instanceChanged. Setter calls made in a row are
 * expected to collapse into one announcement that carries the object's ID. Property writes and
 * values equal to the current ones stay silent. Range indices, copying between objects and the
 * sound travel time derived from sampling resolution and speed are checked directly.
 */
#include "testregistry.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// The transducer model: parameter changes announced once per 250 ms, range
// from the setup's index, copies, and the sound travel time.
class TransducerModelTest : public QObject
{
    Q_OBJECT
private slots:
    void changesInARowAreAnnouncedOnce()
    {
        ES_transducerMeasuringParameters parameters;
        QSignalSpy changed(&parameters, &ES_transducerMeasuringParameters::instanceChanged);
        QElapsedTimer clock;
        clock.start();
        parameters.setFrequency(1);
        parameters.setPulseWidth(400);
        parameters.setGain(5);
        // The bound only ends a failing run; a loaded machine may take seconds.
        QVERIFY(changed.wait(30000));
        // The announcement may come no sooner than about 250 ms after the first setter; 240 leaves
        // a little slack for timer coarseness.
        QVERIFY(clock.elapsed() >= 240);
        // Waiting past another interval shows that the three setters left no second announcement
        // queued.
        QTest::qWait(300);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), parameters.ID());
        QVERIFY(!parameters.isChangePending());
        QCOMPARE(parameters.property("Gain").toInt(), 5);
    }

    void anUnchangedValueAndAPropertyWriteAnnounceNothing()
    {
        ES_transducerMeasuringParameters parameters;
        QSignalSpy changed(&parameters, &ES_transducerMeasuringParameters::instanceChanged);
        // The test expects no announcement, so 200 and 2500 must equal the values the object
        // starts with.
        parameters.setPulseWidth(200);
        parameters.setNumberOfSamplingPoints(2500);
        QVERIFY(parameters.setProperty("Gain", 7));
        QTest::qWait(350);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(parameters.Gain(), 7);
    }

    void rangeIndexChanges()
    {
        ES_transducerMeasuringParameters parameters;
        QSignalSpy changed(&parameters, &ES_transducerMeasuringParameters::instanceChanged);
        // Index 1 is the starting index, as the copy test also shows, so choosing it again
        // announces nothing and keeps the range at 10.
        parameters.changeRangeFromEnum(1);
        QTest::qWait(350);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(parameters.range(), 10.0f);

        // A new index is announced even while another change is pending.
        parameters.setGain(3);
        parameters.changeRangeFromEnum(2);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(parameters.rangeIndex(), 2);
        QVERIFY(parameters.range() > 10.0f);
    }

    void copiesTakeTheIdentityButNotTheRangeIndex()
    {
        ES_transducerMeasuringParameters source;
        ES_transducerMeasuringParameters target;
        // Each new object takes the next ID, so the second one created is one above the first.
        QCOMPARE(target.ID(), source.ID() + 1);
        source.setProperty("UltrasonicSpeed", 1480);
        source.changeRangeFromEnum(3);
        QSignalSpy changed(&target, &ES_transducerMeasuringParameters::instanceChanged);
        target.copyPropertiesFrom(&source);
        QCOMPARE(target.ID(), source.ID());
        QCOMPARE(target.UltrasonicSpeed(), 1480);
        QCOMPARE(target.range(), source.range());
        // The copy takes the range value but leaves the target's own index at its starting 1, and
        // it raises no announcement.
        QCOMPARE(target.rangeIndex(), 1);
        QTest::qWait(300);
        QCOMPARE(changed.count(), 0);
    }

    void soundTravelTime_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("speed");
        QTest::addColumn<float>("milliseconds");
        // At 1500 m/s, 1 cm gives 33.333 ms and 20 cm gives twenty times that, 666.667 ms; a speed
        // of 0 is expected to give 0.
        QTest::newRow("1 cm") << 1 << 1500 << 33.333f;
        QTest::newRow("20 cm") << 20 << 1500 << 666.667f;
        QTest::newRow("no speed of sound") << 1 << 0 << 0.0f;
    }

    void soundTravelTime()
    {
        QFETCH(int, resolution);
        QFETCH(int, speed);
        QFETCH(float, milliseconds);
        ES_transducerParameters parameters;
        // The setup and the measuring parameters it holds share one identity.
        QCOMPARE(parameters.id(), parameters.transducerMeasuringParameters()->ID());
        parameters.transducerMeasuringParameters()->setProperty("SamplingResolution", resolution);
        parameters.transducerMeasuringParameters()->setProperty("UltrasonicSpeed", speed);
        ES_transducerBase transducer(ES_transducerHardwareAddress(0, 1, false, false), 1);
        // Until parameters are attached, the travel time reads 0.
        QCOMPARE(transducer.getSoundTravelingTimeInMiliseconds(), 0.0f);
        transducer.setTransducerParameters(&parameters);
        // The expected values are rounded to three decimals, so they are compared within 0.01.
        QVERIFY(qAbs(transducer.getSoundTravelingTimeInMiliseconds() - milliseconds) < 0.01f);
        QCOMPARE(transducer.hardwareAddress().channelNumber(), 1);
    }
};

ES_TEST(TransducerModelTest)

#include "transducermodeltest.moc"
