/*
 * Checks how ValidatedObject keeps validity and integrity flags per property name, how it refuses
 * a reserved object name, how LocalRoot fills flags down its tree of records, and how
 * RuntimeRecord ages a valid value tick by tick. The counter checks call the
 * increaseValidityCounters slot through QMetaObject::invokeMethod, so each call stands for one
 * tick without waiting on a timer. A second class checks that the shared validity timer runs only
 * when SystemInformation reports the junction-box role, with a one-second interval there. ES_TEST
 * registers both classes, and the moc include at the end supplies their meta-object code.
 */
#include "fixturerecords.h"
#include "settings/settingserror.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QTimer>

#include <QSignalSpy>
#include <QTest>

class ValidatedObjectTest : public QObject
{
    Q_OBJECT
private slots:
    // A name that was never set reads as not valid but with integrity ok, so the two flags default
    // in opposite directions.
    void unknownNameIsInvalidWithIntegrity()
    {
        ValidatedObject object(nullptr, "Object", false);
        QVERIFY(!object.propertyIsValid("Nothing"));
        QVERIFY(object.propertyIntegrityIsOk("Nothing"));
    }

    void flagsAreKeptPerName()
    {
        ValidatedObject object(nullptr, "Object", false);
        object.setPropertyValid("A", true);
        // Validity and integrity are separate flags: setting one for "A" leaves the other alone,
        // and "B", never set, still reads invalid.
        object.setPropertyIntegrityOk("A", false);
        QVERIFY(object.propertyIsValid("A"));
        QVERIFY(!object.propertyIntegrityIsOk("A"));
        QVERIFY(!object.propertyIsValid("B"));
    }

    // setAllPropertiesValid only changes names that already have an entry: before "A" exists the
    // call leaves it unknown and so invalid; once setPropertyValid("A", false) has created the
    // entry, the second call turns it valid.
    void setAllCreatesNoEntries()
    {
        ValidatedObject object(nullptr, "Object", false);
        object.setAllPropertiesValid(true);
        QVERIFY(!object.propertyIsValid("A"));
        object.setPropertyValid("A", false);
        object.setAllPropertiesValid(true);
        QVERIFY(object.propertyIsValid("A"));
    }

    void reservedNameIsRefused()
    {
        QObject parent;
        parent.setObjectName("Owner");
        // The constructor logs this debug line, ending with the parent's object name, before it
        // throws; ignoreMessage keeps the expected line out of the output.
        QTest::ignoreMessage(QtDebugMsg,
            "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: Owner");
        try {
            ValidatedObject object(&parent, "UNINITIALIZED", false);
            QFAIL("the reserved name was accepted");
        } catch (const SettingsError& error) {
            QCOMPARE(error.message(), QString("Object name not set for serializable class"));
        }
        // A constructor that throws must leave no child object behind on the parent.
        QVERIFY(parent.children().isEmpty());
    }

    // Parents get no entries of their own; every leaf below is filled.
    void populateFillsLeavesOnly()
    {
        // The tree here is DimmingSetupContainer holding DayDimmingSetup, which holds the leaf
        // Brightness, plus Other holding the leaf Level.
        LocalRoot root;
        root.populateValidityHash(true);
        root.populateIntegrityHash(false);
        QVERIFY(!root.propertyIsValid("DimmingSetupContainer"));
        QVERIFY(!root.getDimmingSetupContainer()->propertyIsValid("DayDimmingSetup"));
        QVERIFY(root.getDimmingSetupContainer()->getDayDimmingSetup()->propertyIsValid("Brightness"));
        QVERIFY(root.getOther()->propertyIsValid("Level"));
        QVERIFY(!root.getOther()->propertyIntegrityIsOk("Level"));
        // Reads true only because an unknown name defaults to integrity ok;
        // populateIntegrityHash(false) did not reach the container's own name.
        QVERIFY(root.propertyIntegrityIsOk("DimmingSetupContainer"));
    }

    // A value left alone is valid for 10 ticks and expires on the 11th, when
    // its change signal carries the unchanged value; then again every 11 ticks.
    void counterExpiresOnEleventhTick()
    {
        RuntimeRecord record;
        record.setDepthKeel(12.5);
        record.setPropertyValid("DepthKeel", true);
        QSignalSpy spy(&record, &RuntimeRecord::DepthKeelChanged);
        for (int tick = 1; tick <= 10; ++tick)
            QMetaObject::invokeMethod(&record, "increaseValidityCounters");
        QVERIFY(record.propertyIsValid("DepthKeel"));
        QCOMPARE(spy.count(), 0);
        QMetaObject::invokeMethod(&record, "increaseValidityCounters");
        QVERIFY(!record.propertyIsValid("DepthKeel"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), 12.5);
        // After the value has expired, eleven more ticks emit a second change signal, so the count
        // starts over rather than stopping at expiry.
        for (int tick = 1; tick <= 11; ++tick)
            QMetaObject::invokeMethod(&record, "increaseValidityCounters");
        QCOMPARE(spy.count(), 2);
    }

    // A refresh restarts the count.
    void refreshRestartsCounter()
    {
        RuntimeRecord record;
        // Eight ticks, then a refresh, then ten more make eighteen ticks in all; without the
        // restart the value would have lapsed at the eleventh.
        record.setPropertyValid("Trip", true);
        for (int tick = 1; tick <= 8; ++tick)
            QMetaObject::invokeMethod(&record, "increaseValidityCounters");
        record.setPropertyValid("Trip", true);
        for (int tick = 1; tick <= 10; ++tick)
            QMetaObject::invokeMethod(&record, "increaseValidityCounters");
        QVERIFY(record.propertyIsValid("Trip"));
    }
};

// Supervision runs only in the junction box: there the shared timer drives
// the counters; the display never starts it.
class ValiditySupervisionTest : public QObject
{
    Q_OBJECT
private slots:
    void timerFollowsRole()
    {
        ValidatedObject supervised(nullptr, "Supervised", true);
        // The expectation is taken from the role this process reports, so the same check holds on
        // either kind of device.
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        QCOMPARE(ValidatedObject::validityTimer()->isActive(), junctionBox);
        if (junctionBox)
            QCOMPARE(ValidatedObject::validityTimer()->interval(), 1000);
    }
};

// Registers each class with the suite's runner.
ES_TEST(ValidatedObjectTest)
ES_TEST(ValiditySupervisionTest)
#include "validatedobjecttest.moc"
