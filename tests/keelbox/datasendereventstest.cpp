/*
 * Drives the data sender's transceiver-event slots directly on a fixture and checks their effects
 * on the shared settings, alert evaluators, frequency watcher and the sender's own measuring
 * parameters. Each test builds its own DataSenderFixture, so settings and detectors start at their
 * defaults and are reset afterwards. QSignalSpy objects are attached before the event calls, so
 * they count only the signals those calls produce. Each data-driven test pairs a _data method that
 * defines columns and rows with a test method that reads them back through QFETCH.
 */
#include "datasenderfixture.h"
#include "testregistry.h"

#include "alerts/simpleconditionevaluator.h"
#include "settings/esothersettings.h"

#include <QSignalSpy>
#include <QTest>

// The transceiver's events as the data sender takes them.
class DataSenderEventsTest : public QObject
{
    Q_OBJECT
private slots:
    // More than two problem reports before a recovery count as a reboot.
    void recoveryCountsAReboot_data()
    {
        QTest::addColumn<int>("problems");
        QTest::addColumn<int>("reboots");
        // Two reports before the fix leave the reboot counter at zero and emit no info change;
        // three reports raise the counter to one and emit exactly one change.
        QTest::newRow("two reports") << 2 << 0;
        QTest::newRow("three reports") << 3 << 1;
    }
    void recoveryCountsAReboot()
    {
        QFETCH(int, problems);
        QFETCH(int, reboots);
        DataSenderFixture f;
        // The port status lives in the shared settings singleton, so it shows whatever the sender
        // wrote during this test.
        ESOtherSettings* other = ESDataClass::instance()->getESSetup()->getOtherSettings();
        QSignalSpy info(f.testScreen(), &ESTestScreenSetup::UpdateTransceiverRebootInfoChanged);
        for (int i = 0; i < problems; ++i)
            f.sender->sensorCommunicationProblem();
        // The status is expected at 2 while problems are outstanding and at 1 after the fix, in
        // both rows.
        QCOMPARE(other->getTransceiverPortStatus(), 2);
        f.sender->sensorCommunicationFixed();
        QCOMPARE(other->getTransceiverPortStatus(), 1);
        QCOMPARE(f.testScreen()->getTransceiverRebootCounter(), reboots);
        QCOMPARE(info.count(), reboots);
        // A timestamp is expected only when a reboot was counted, and it must parse in the
        // dash-separated day-month-year-hour-minute format.
        if (reboots) {
            const QDateTime stamp =
                QDateTime::fromString(f.testScreen()->getTransceiverRebootDateTime(), "dd-MM-yyyy-hh-mm");
            QVERIFY(stamp.isValid());
        }
    }

    // Fifteen reports leave the system-failure alert quiet, the sixteenth raises it exactly once,
    // and a following 2500-sample ping on channel 0 clears it once.
    void sixteenProblemReportsRaiseSystemFailure()
    {
        DataSenderFixture f;
        QSignalSpy raised(f.sender->sensorCommunicationEvaluator(), &AlertConditionEvaluator::raiseAlert);
        QSignalSpy cleared(f.sender->sensorCommunicationEvaluator(), &AlertConditionEvaluator::clearAlert);
        for (int i = 0; i < 15; ++i)
            f.sender->sensorCommunicationProblem();
        QCOMPARE(raised.count(), 0);
        f.sender->sensorCommunicationProblem();
        QCOMPARE(raised.count(), 1);
        f.ping(std::vector<unsigned short>(2500, 100), 0);
        QCOMPARE(cleared.count(), 1);
    }

    // Repeating the same scope value does not re-send the switch: two calls with 1 give one
    // setDataLogging signal, and switching back to 0 gives the second.
    void rawRecordsFollowTheScope()
    {
        DataSenderFixture f;
        QSignalSpy switched(&f.transceiver, &ES_transceiverBase::setDataLogging);
        f.sender->changeDataLogging(1);
        f.sender->changeDataLogging(1);
        QCOMPARE(switched.count(), 1);
        QVERIFY(f.transceiver.dataLoggingOn());
        QVERIFY(f.sender->rawDataOn());
        f.sender->changeDataLogging(0);
        QCOMPARE(switched.count(), 2);
        QVERIFY(!f.transceiver.dataLoggingOn());
    }

    // Each row gives a range index, the class it is expected to map to, and how many measurement
    // times a restarted watcher holds before the new ping is added; for class 0 the prefilled
    // count goes unused.
    void rangeClassRestartsTheWatcher_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("rangeClass");
        QTest::addColumn<int>("prefilled");
        QTest::newRow("20 m") << 2 << 0 << 30;
        QTest::newRow("50 m") << 3 << 1 << 15;
        QTest::newRow("1000 m") << 22 << 1 << 15;
        QTest::newRow("2000 m") << 23 << 2 << 15;
    }
    void rangeClassRestartsTheWatcher()
    {
        QFETCH(int, range);
        QFETCH(int, rangeClass);
        QFETCH(int, prefilled);
        DataSenderFixture f;
        // Range 0 lies below index 3, the lowest index in the rows that maps to class 1, so the
        // first ping is recorded under the class of a short range.
        f.transducerSetup(0)->setRange(0);
        f.ping(std::vector<unsigned short>(2500, 100), 0);
        f.transducerSetup(0)->setRange(range);
        QCOMPARE(int(f.sender->currentRangeClassification()), rangeClass);
        const int before = f.sender->frequencyWatcher()->measurementTimes().size();
        f.ping(std::vector<unsigned short>(2500, 100), 0);
        const int after = f.sender->frequencyWatcher()->measurementTimes().size();
        // In an unchanged class the ping appends one time to the existing list, while a class
        // change restarts the watcher with the prefilled times plus the ping, e.g. 50 m gives 15 +
        // 1 = 16.
        QCOMPARE(after, rangeClass == 0 ? before + 1 : prefilled + 1);
        f.testScreen()->setSensorChannelNumber(1); // the class follows the selected channel
        // Channel 1's setup is left at its default range; the expected class is 1 when that index
        // is 3 or more, else 0.
        QCOMPARE(int(f.sender->currentRangeClassification()), int(f.transducerSetup(1)->getRange() >= 3));
    }

    void parametersFromTheTransceiverReachTheOwnCopy()
    {
        DataSenderFixture f;
        // The sender keeps its own measuring-parameter object per transducer id, and the update
        // with id 1 is expected to copy the reported values into it.
        ES_transducerMeasuringParameters* own = f.sender->measuringParameters(1);
        QSignalSpy changed(own, &ES_transducerMeasuringParameters::instanceChanged);
        // The checks below tie 300 to pulse width, 37 to the starting sample, 1450 to sound speed,
        // 3 to the range index and the last 2 to the matching capacitor; range index 3 is expected
        // to give 50 m.
        f.sender->sensorParametersUpdated(1, 1, 300, 2000, 4, 37, 2500, 4, 1450, 3, 2);
        QCOMPARE(own->Frequency(), 1);
        QCOMPARE(own->PulseWidth(), 300);
        QCOMPARE(own->StartingPositionOfSamples(), 37);
        QCOMPARE(own->SamplingResolution(), 4);
        QCOMPARE(own->UltrasonicSpeed(), 1450);
        QCOMPARE(own->TKA200_OutputImpMatchCapacitor(), 2);
        QCOMPARE(own->rangeIndex(), 3);
        QCOMPARE(own->range(), 50.0f);
        // The changed values and the new range index are announced apart.
        QTRY_COMPARE(changed.count(), 2);
        // An unknown id is only expected to return; no effect of it is checked.
        f.sender->sensorParametersUpdated(5, 1, 300, 2000, 4, 37, 2500, 4, 1450, 3, 2); // no such channel
    }
};

ES_TEST_JUNCTIONBOX(DataSenderEventsTest)
#include "datasendereventstest.moc"
