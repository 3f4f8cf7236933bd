/*
 * Drives the junction box's SerializationController through its fixture, with a pinned wall clock,
 * a pinned monotonic clock and a recording command runner. It checks what the controller
 * publishes: depths and range scale in the navigation store and proprietary data, the one-second
 * refresh into the runtime record, alerts and polling every few seconds, the system clock set from
 * steady ZDA time, and delayed echogram marks. init saves the settings it overwrites, sets them,
 * builds the fixture and records every whole text sent on the shared emitter. cleanup destroys the
 * controller first and then restores settings, navigation data and clocks, because the data root
 * and the singletons outlive each test.
 */
#include "alerts/timeoutconditionevaluator.h"
#include "nmea/nmeadata.h"
#include "nmea/signalemitter.h"
#include "nmea/vevidptdata.h"
#include "nmea/zdadata.h"
#include "nmea/zdatimesource.h"
#include "recordingcommandrunner.h"
#include "serializationcontrollerfixture.h"
#include "settings/applicationdatetime.h"
#include "settings/es_alerts.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/markclass.h"
#include "settings/unitconverter.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// Set in init; pinnedNow returns it, so the application's clock stands still during a test.
QDateTime g_now;

QDateTime pinnedNow()
{
    return g_now;
}

ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

// Shortcuts to singletons that outlive each test, which is why init and cleanup reset what they
// hold.
NmeaData* store()
{
    return NmeaData::instance();
}

VeviDptData* proprietary()
{
    return store()->getVeviDtpObject();
}

ZdaData* zda()
{
    return store()->getDateTimeObject();
}

EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    // Any number other than 1 selects transducer 2.
    return number == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
}

ESOptionsSetup* options()
{
    return setup()->getSetupSetup()->getOptionsSetup();
}

// Reads a float or int field as double; callers pass only numeric fields, because any other type
// yields a null cast.
double numberOf(const ValidatedProperty* field)
{
    if (auto* real = qobject_cast<const ValidatedFloatProperty*>(field))
        return real->getValue();
    return qobject_cast<const ValidatedIntProperty*>(field)->getValue();
}

QString textOf(const ValidatedProperty* field)
{
    // Callers pass only string fields.
    return qobject_cast<const ValidatedStringProperty*>(field)->getValue();
}

// Every field the depth capture and the refresh read or write, and the
// received times, start invalid.
void forgetNavigationData()
{
    // Only direct children of the three objects are reset. Each ends invalid with integrity OK, so
    // leftovers from an earlier test cannot look received.
    for (QObject* object : { static_cast<QObject*>(store()), static_cast<QObject*>(proprietary()),
             static_cast<QObject*>(zda()) }) {
        for (ValidatedProperty* field :
            object->findChildren<ValidatedProperty*>(QString(), Qt::FindDirectChildrenOnly)) {
            field->setValid(false);
            field->setIntegrityOk(true);
        }
    }
}

// Monotonic milliseconds that ZdaTimeSource reads through pinnedMonotonic.
qint64 g_monotonicMs = 0;

qint64 pinnedMonotonic()
{
    return g_monotonicMs;
}

// Three ZDA times a second apart from the time source, as its handler notes them.
void noteSteadyTime()
{
    // Each noted time is one second after the last and carries a monotonic stamp 1000 ms later, so
    // wall and monotonic steps agree. The clock test needs this before the system clock may be
    // set.
    for (int second = 0; second < 3; ++second) {
        g_monotonicMs = second * 1000;
        ZdaTimeSource::instance().noteTime(QDateTime(QDate(2023, 3, 5), QTime(13, 0, second), Qt::UTC));
    }
}

void receiveValidZda()
{
    // Fills every ZDA field, including the local offset that the clock test later reads back as a
    // 3600-second UTC-to-local offset.
    zda()->getUtc()->setStringValue("130000.00");
    zda()->getDay()->setStringValue("05");
    zda()->getMonth()->setStringValue("03");
    zda()->getYear()->setStringValue("2023");
    zda()->getLocalHoursOffset()->setStringValue("-01");
    zda()->getLocalMinutesOffset()->setStringValue("00");
    // Without this signal the fields change, but nothing that listens for a new ZDA time runs.
    emit zda()->signalDateTimeUpdated();
}

// The settings a test changes, restored afterwards: the data root lives for
// the whole test program.
struct SavedSettings
{
    // The initializers run when init constructs the struct, before any setting is changed.
    int dptMax = setup()->getDiagnosticsSetup()->getDptMax();
    int scalesDepth = options()->getScalesDepth();
    int autoFunctions = options()->getAutoFunctions();
    int mode = setup()->getKX40Setup()->getSystemInNormalOrStandbyMode();
    // Index 0 holds transducer 1, index 1 transducer 2.
    int range[2] = { transducer(1)->getRange(), transducer(2)->getRange() };
    int maxRange[2] = { transducer(1)->getMaxRange(), transducer(2)->getMaxRange() };
    double offset[2] = { transducer(1)->getOffset(), transducer(2)->getOffset() };

    void restore() const
    {
        setup()->getDiagnosticsSetup()->setDptMax(dptMax);
        options()->setScalesDepth(scalesDepth);
        options()->setAutoFunctions(autoFunctions);
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(mode);
        for (int i = 0; i < 2; ++i) {
            transducer(i + 1)->setRange(range[i]);
            transducer(i + 1)->setMaxRange(maxRange[i]);
            transducer(i + 1)->setOffset(offset[i]);
        }
    }
};

// Arguments, as the tests read them back: transducer depth, keel depth, surface depth, validity,
// echo strength.
const DepthValues kBottom(12.34f, 10.84f, 14.34f, true, 7);
const DepthValues kNoBottom(0.0f, 0.0f, 0.0f, false, 0);

// Range index 3 is 50 m, 4 is 100 m; MaxRange index 3 is 1000 m, 2 is 500 m.
const float kRange1 = 50.0f;
const float kRange2 = 100.0f;
// These are the maximum ranges that init's MaxRange indexes give transducers 1 and 2.
const float kMaxRange1 = 1000.0f;
const float kMaxRange2 = 500.0f;
} // namespace

// The junction box's publishing point: the depths of the active channel go
// into the navigation store and the proprietary depth data with the range
// scale chosen by the diagnostics, the one-second refresh sends the runtime
// values and the alerts and keeps the system clock in step, and setting
// changes become echogram marks a second later.
class SerializationControllerDepthsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SavedSettings> m_saved;
    // Created before the fixture and reset last in cleanup; the clock test reads the program and
    // arguments of each recorded call.
    std::unique_ptr<RecordingCommandRunner> m_commands;
    std::unique_ptr<SerializationControllerFixture> m_fixture;
    // Each whole text with its destination list, in the order sent; init clears it for each test.
    QList<QPair<QString, QStringList>> m_sentWhole;

    SerializationController* controller() const { return m_fixture->controller.get(); }

    // Texts sent whole (runtime, alerts, marks) whose type tag starts with prefix.
    QStringList sentWhole(const QString& prefix) const
    {
        QStringList texts;
        for (const auto& sent : m_sentWhole) {
            if (sent.first.startsWith(prefix))
                texts.append(sent.first);
        }
        return texts;
    }

    // Calls refreshInfo directly, so each call stands for one timer tick without waiting a second.
    void refresh(int times)
    {
        for (int i = 0; i < times; ++i)
            controller()->refreshInfo();
    }

    // Each capture counts as one second of the 15-minute window, as
    // fifteenMinuteScaleWithoutBottom relies on.
    void fillChannel(int channel, int times, const DepthValues& depths)
    {
        for (int i = 0; i < times; ++i)
            controller()->captureDepths(depths, channel);
    }

private slots:
    void init()
    {
        m_saved = std::make_unique<SavedSettings>();
        m_commands = std::make_unique<RecordingCommandRunner>();
        // Pins the clock and marks UTC and local time invalid, so no time validity carries over
        // from an earlier test.
        g_now = QDateTime(QDate(2023, 3, 5), QTime(12, 0, 0), Qt::UTC);
        ApplicationDateTime::setSystemClock(&pinnedNow);
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setLocTimeValid(false);
        ZdaTimeSource::setMonotonicClock(&pinnedMonotonic);
        ZdaTimeSource::instance().forget();
        forgetNavigationData();
        // The runtime record is shared, so its fields are made invalid to keep a test from reading
        // an earlier test's refresh.
        runtime()->setAllPropertiesValid(false);

        // Set before the controller exists: a range change is a mark of its own.
        setup()->getDiagnosticsSetup()->setDptMax(0);
        options()->setScalesDepth(0);
        options()->setAutoFunctions(0);
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(0);
        transducer(1)->setRange(3);
        transducer(2)->setRange(4);
        transducer(1)->setMaxRange(3);
        transducer(2)->setMaxRange(2);
        transducer(1)->setOffset(1.5);
        transducer(2)->setOffset(0.5);

        // The fixture doubles as the connection's context object, so resetting it in cleanup also
        // drops the lambda.
        m_fixture = std::make_unique<SerializationControllerFixture>();
        m_sentWhole.clear();
        connect(SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis, m_fixture.get(),
            [this](QString text, QStringList destinations) { m_sentWhole.append({ text, destinations }); });
    }

    void cleanup()
    {
        // The controller goes first, so the settings restored below reach no controller and make
        // no marks.
        m_fixture.reset();
        m_saved->restore();
        forgetNavigationData();
        ApplicationDateTime::setSystemClock(nullptr);
        ApplicationDateTime::setUtcTimeValid(false);
        ApplicationDateTime::setLocTimeValid(false);
        ZdaTimeSource::instance().forget();
        ZdaTimeSource::setMonotonicClock(nullptr);
        m_commands.reset();
    }

    // ---- depth capture ------------------------------------------------------

    void publishedRangeScale_data()
    {
        // dptMax picks the scale. 0 gives the transducer's maximum range. 1 gives the window
        // maximum, which is 0 before any bottom. 2 gives the current range with a bottom, or the
        // maximum range without one. Any other value gives 0.
        QTest::addColumn<int>("dptMax");
        QTest::addColumn<int>("transducerId");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("scale");
        QTest::newRow("absolute maximum, bottom") << 0 << 0 << true << kMaxRange1;
        QTest::newRow("absolute maximum, no bottom") << 0 << 0 << false << kMaxRange1;
        QTest::newRow("absolute maximum, transducer 2") << 0 << 1 << true << kMaxRange2;
        QTest::newRow("15 minutes, bottom") << 1 << 0 << true << kRange1;
        QTest::newRow("15 minutes, no bottom yet") << 1 << 0 << false << 0.0f;
        QTest::newRow("current, bottom") << 2 << 0 << true << kRange1;
        QTest::newRow("current, transducer 2") << 2 << 1 << true << kRange2;
        QTest::newRow("current, no bottom gives the maximum range") << 2 << 0 << false << kMaxRange1;
        QTest::newRow("current, no bottom, transducer 2") << 2 << 1 << false << kMaxRange2;
        QTest::newRow("unknown choice") << 3 << 0 << true << 0.0f;
    }
    void publishedRangeScale()
    {
        QFETCH(int, dptMax);
        QFETCH(int, transducerId);
        QFETCH(bool, valid);
        QFETCH(float, scale);
        setup()->getDiagnosticsSetup()->setDptMax(dptMax);

        // Channel id 0 is transducer 1 and id 1 is transducer 2, so the scale follows the matching
        // range settings.
        controller()->captureDepths(valid ? kBottom : kNoBottom, transducerId);

        // The scale field is valid in every row, even when its value is 0.
        QVERIFY(store()->getMaximumRangeScale()->isValid());
        QCOMPARE(float(numberOf(store()->getMaximumRangeScale())), scale);
        QCOMPARE(float(numberOf(proprietary()->getMaximumRangeScale())), scale);
    }

    void rangeScaleInFeetSettingIsStillInMetres()
    {
        // In feet the range index is looked up in the feet list, yet the published scale is
        // converted back to metres.
        options()->setScalesDepth(1);
        setup()->getDiagnosticsSetup()->setDptMax(2);
        controller()->captureDepths(kBottom, 0);
        // Range index 3 in the feet list is 150 ft.
        QCOMPARE(float(numberOf(store()->getMaximumRangeScale())), UnitConverter::ftToM(150.0f));
    }

    // With the 15-minute scale and no bottom for over 900 s, the maximum ages
    // out and the maximum range is published; the first bottom clears it.
    void fifteenMinuteScaleWithoutBottom()
    {
        setup()->getDiagnosticsSetup()->setDptMax(1);
        // After five bottom seconds and 901 without one, the bottom ranges have aged out and the
        // scale reads 0. The window is not yet in its no-bottom state: that needs one more
        // capture, after which the maximum range is published.
        fillChannel(0, 5, kBottom);
        fillChannel(0, 901, kNoBottom);
        QCOMPARE(float(numberOf(store()->getMaximumRangeScale())), 0.0f);
        QVERIFY(!controller()->maxRangeWindow(0).isNoBottom());

        controller()->captureDepths(kNoBottom, 0);
        QVERIFY(controller()->maxRangeWindow(0).isNoBottom());
        QCOMPARE(float(numberOf(store()->getMaximumRangeScale())), kMaxRange1);

        controller()->captureDepths(kBottom, 0);
        // The first bottom ends the no-bottom state and leaves a window holding only its own
        // range.
        QCOMPARE(controller()->maxRangeWindow(0).values(), QList<float>({ kRange1 }));
        QCOMPARE(float(numberOf(store()->getMaximumRangeScale())), kRange1);
        // The other channel's window was never fed.
        QVERIFY(controller()->maxRangeWindow(1).values().isEmpty());
    }

    void validDepthsFillTheNavigationStore()
    {
        controller()->captureDepths(kBottom, 0);

        // Each depth is published in metres, feet and fathoms; the field names are built as prefix
        // plus unit and read through Qt properties.
        const QList<QPair<QByteArray, float>> expected {
            { "DepthBlwTransducer", kBottom.getTransducerDpt() },
            { "DepthBlwKeel", kBottom.getKeelDpt() },
            { "DepthBlwSurface", kBottom.getSurfaceDpt() },
        };
        for (const auto& depth : expected) {
            const auto field = [&](const char* unit) {
                return store()->property(depth.first + unit).value<ValidatedProperty*>();
            };
            QVERIFY2(field("Meters")->isValid(), depth.first.constData());
            QCOMPARE(float(numberOf(field("Meters"))), depth.second);
            QCOMPARE(float(numberOf(field("Feet"))), UnitConverter::mToFt(depth.second));
            QCOMPARE(float(numberOf(field("Fathoms"))), UnitConverter::mToFtm(depth.second));
        }
        // -1.5 is transducer 1's offset from init, negated.
        QCOMPARE(numberOf(store()->getOffsetFromTransducerMeters()), -1.5);

        QCOMPARE(float(numberOf(proprietary()->getDepthBlwTransducerMeters())), kBottom.getTransducerDpt());
        QCOMPARE(numberOf(proprietary()->getOffsetFromTransducerMeters()), -1.5);
        QCOMPARE(numberOf(proprietary()->getBottomEchoStrength()), 7.0);
        // FWD and frequency 1 are transducer 1's values before any set call.
        QCOMPARE(textOf(proprietary()->getTransducerPosition()), QString("FWD"));
        QCOMPARE(numberOf(proprietary()->getTransducerFrequency()), 1.0);
    }

    // No bottom after a bottom: every depth field goes invalid at once, so
    // the next DPT, DBT and proprietary sentence carry no depth, never the
    // last one until it ages out; no depth value is written.
    void invalidDepthsClearThePublishedDepth()
    {
        controller()->captureDepths(kBottom, 0);
        // The spy starts after the bottom capture, so it counts only the write made for no bottom.
        QSignalSpy echoWrites(proprietary()->getBottomEchoStrength(), &ValidatedProperty::valueChanged);
        controller()->captureDepths(kNoBottom, 0);

        for (const char* name : { "DepthBlwTransducerMeters", "DepthBlwTransducerFeet", "DepthBlwTransducerFathoms",
                 "DepthBlwKeelMeters", "DepthBlwKeelFeet", "DepthBlwKeelFathoms", "DepthBlwSurfaceMeters",
                 "DepthBlwSurfaceFeet", "DepthBlwSurfaceFathoms" })
            QVERIFY2(!store()->property(name).value<ValidatedProperty*>()->isValid(), name);
        QVERIFY(!proprietary()->getDepthBlwTransducerMeters()->isValid());
        // The metre field still holds the old depth; only the valid flag keeps it from being sent.
        QCOMPARE(float(numberOf(store()->getDepthBlwTransducerMeters())), kBottom.getTransducerDpt());
        // Echo strength is written once, to 0, while no depth value is written.
        QCOMPARE(echoWrites.size(), 1);
        QCOMPARE(numberOf(proprietary()->getBottomEchoStrength()), 0.0);
        QVERIFY(store()->getMaximumRangeScale()->isValid());
    }

    // A bottom lost between two seconds clears the published depth and the
    // next refresh's, as the second's hand-over does, but is no second of
    // the 15-minute window.
    void lostDepthClearsWithoutCountingASecond()
    {
        // Three bottoms fill three seconds of the window, and the lost depth must not add a
        // fourth.
        fillChannel(0, 3, kBottom);
        controller()->captureLostDepth(0);
        QVERIFY(!store()->getDepthBlwTransducerMeters()->isValid());
        QVERIFY(!store()->getDepthBlwKeelMeters()->isValid());
        QVERIFY(!proprietary()->getDepthBlwTransducerMeters()->isValid());
        QCOMPARE(numberOf(proprietary()->getBottomEchoStrength()), 0.0);
        QCOMPARE(controller()->maxRangeWindow(0).values().size(), 3);
        refresh(1);
        QVERIFY(!runtime()->propertyIsValid(QStringLiteral("DepthTransducer")));
        QVERIFY(!runtime()->propertyIsValid(QStringLiteral("DepthTransducerCh1")));
    }

    void secondTransducerCarriesItsOwnPositionAndFrequency()
    {
        // Position and frequency are kept per transducer number. A frequency for number 3 must
        // change neither transducer, as the checks below show.
        controller()->setTransducerPosition(2, "AFT");
        controller()->setTransducerFrequency(2, 3);
        controller()->setTransducerFrequency(3, 2);
        controller()->captureDepths(kBottom, 1);
        QCOMPARE(textOf(proprietary()->getTransducerPosition()), QString("AFT"));
        QCOMPARE(numberOf(proprietary()->getTransducerFrequency()), 3.0);
        // -0.5 is transducer 2's offset from init, negated.
        QCOMPARE(numberOf(proprietary()->getOffsetFromTransducerMeters()), -0.5);

        // Transducer 1 keeps its own until its first change.
        controller()->captureDepths(kBottom, 0);
        QCOMPARE(textOf(proprietary()->getTransducerPosition()), QString("FWD"));
        QCOMPARE(numberOf(proprietary()->getTransducerFrequency()), 1.0);
        controller()->setTransducerFrequency(1, 2);
        controller()->captureDepths(kBottom, 0);
        QCOMPARE(numberOf(proprietary()->getTransducerFrequency()), 2.0);
    }

    // Each channel keeps the depths of its own transducer; the channel not
    // published has no current depth.
    void depthsAreKeptByTransducer()
    {
        controller()->captureDepths(kBottom, 0);
        // Only the channel captured last holds a current depth; capturing channel 1 below makes
        // channel 0 invalid.
        QVERIFY(controller()->channelDepths(0).isValid());
        QVERIFY(!controller()->channelDepths(1).isValid());
        QCOMPARE(controller()->combinedDepths().getTransducerDpt(), kBottom.getTransducerDpt());

        const DepthValues second(30.0f, 29.5f, 32.0f, true, 5);
        controller()->captureDepths(second, 1);
        QVERIFY(!controller()->channelDepths(0).isValid());
        QCOMPARE(controller()->channelDepths(1).getTransducerDpt(), 30.0f);
        QCOMPARE(controller()->combinedDepths().getTransducerDpt(), 30.0f);

        // Channel 1 has no current depth, so the refresh emits no change for it.
        QSignalSpy channel1(runtime(), &ESRuntime::DepthTransducerCh1Changed);
        refresh(1);
        QCOMPARE(channel1.size(), 0);
        QVERIFY(runtime()->propertyIsValid("DepthTransducerCh2"));
        QCOMPARE(runtime()->getDepthTransducerCh2(), 30.0);
        QCOMPARE(runtime()->getDepthKeelCh2(), 29.5);
        QCOMPARE(runtime()->getDepthSurfaceCh2(), 32.0);
        // The combined depth follows the channel captured last.
        QCOMPARE(runtime()->getDepthTransducer(), 30.0);
    }

    // ---- one-second refresh -------------------------------------------------

    void refreshCopiesDepthsAndNavigation()
    {
        controller()->captureDepths(kBottom, 0);
        // Degrees-and-minutes input: 5130.0000 N becomes 51.5000, and 00030.0000 W becomes
        // -0.5000.
        store()->getLatitude()->setStringValue("5130.0000");
        store()->getNorthOrSouth()->setStringValue("N");
        store()->getLongitude()->setStringValue("00030.0000");
        store()->getEastOrWest()->setStringValue("W");
        store()->getSpeedOverGroundKnots()->setStringValue("12.3");
        // With integrity off the speed is still copied, and the false flag carries over to
        // SpeedGPS.
        store()->getSpeedOverGroundKnots()->setIntegrityOk(false);
        // Water speeds 3.0 and -4.0 combine to 5.0, the length of the vector, the square root of 9
        // + 16.
        store()->getLongitudinalWaterSpeed()->setStringValue("3.0");
        store()->getTransverseWaterSpeed()->setStringValue("-4.0");
        store()->getLongitudinalGroundSpeed()->setStringValue("6.0");
        store()->getDepthBlwTransducerMetersFromLOG()->setStringValue("33.3");
        QSignalSpy surface(runtime(), &ESRuntime::DepthSurfaceChanged);

        refresh(1);

        QCOMPARE(surface.size(), 1);
        QCOMPARE(runtime()->getDepthTransducer(), double(kBottom.getTransducerDpt()));
        QCOMPARE(runtime()->getDepthKeel(), double(kBottom.getKeelDpt()));
        QCOMPARE(runtime()->getDepthSurface(), double(kBottom.getSurfaceDpt()));
        QCOMPARE(runtime()->getDepthTransducerCh1(), double(kBottom.getTransducerDpt()));
        QCOMPARE(runtime()->getLatitudeDegreesSigned(), QString("51.5000"));
        QCOMPARE(runtime()->getLongitudeDegreesSigned(), QString("-0.5000"));
        QCOMPARE(runtime()->getSpeedGPS(), 12.3);
        QVERIFY(!runtime()->propertyIntegrityIsOk("SpeedGPS"));
        QCOMPARE(runtime()->getSpeedSTWLog(), 5.0);
        QCOMPARE(runtime()->getLOGDepth(), 33.3);
        for (const char* name : { "DepthSurface", "DepthKeel", "DepthTransducer", "DepthSurfaceCh1", "DepthKeelCh1",
                 "DepthTransducerCh1", "LatitudeDegreesSigned", "LongitudeDegreesSigned", "SpeedGPS", "SpeedSTWLog",
                 "LOGDepth" })
            QVERIFY2(runtime()->propertyIsValid(name), name);
        // One component missing: no ground speed.
        QVERIFY(!runtime()->propertyIsValid("SpeedSOGLog"));
        QVERIFY(!runtime()->propertyIsValid("DepthTransducerCh2"));

        // The runtime goes out whole every second, to all.
        const QStringList sent = sentWhole("Type_Runtime");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().contains("DepthTransducer=12.34"));
    }

    void refreshMarksLapsedNavigationInvalid()
    {
        store()->getLatitude()->setStringValue("5130.0000");
        store()->getSpeedOverGroundKnots()->setStringValue("12.3");
        store()->getDepthBlwTransducerMetersFromLOG()->setStringValue("33.3");
        refresh(1);
        QVERIFY(runtime()->propertyIsValid("SpeedGPS"));

        // With navigation data cleared, the next refresh must drop the copied values rather than
        // keep the last ones.
        forgetNavigationData();
        controller()->captureDepths(kBottom, 0);
        refresh(1);
        QVERIFY(runtime()->propertyIsValid("DepthTransducer"));
        controller()->captureDepths(kNoBottom, 0);
        // The spy starts after the no-bottom capture, so it sees only what this refresh does.
        QSignalSpy depth(runtime(), &ESRuntime::DepthTransducerChanged);
        refresh(1);
        // No bottom: the display's depths go invalid at the next refresh,
        // without a change signal that would hand the range an old depth.
        for (const char* name : { "LatitudeDegreesSigned", "LongitudeDegreesSigned", "SpeedGPS", "SpeedSTWLog",
                 "SpeedSOGLog", "LOGDepth", "DepthSurface", "DepthKeel", "DepthTransducer", "DepthSurfaceCh1",
                 "DepthKeelCh1", "DepthTransducerCh1" })
            QVERIFY2(!runtime()->propertyIsValid(name), name);
        QCOMPARE(depth.size(), 0);
    }

    void alertsAndPollingTestGoOutEveryFewSeconds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("pollingCounts");
        // Normal mode polls at refreshes 5, 15 and 25, every ten from 5; standby polls every five.
        // Alerts go every five refreshes in both modes.
        QTest::newRow("normal") << 0 << QList<int>({ 5, 15, 25 });
        QTest::newRow("standby") << 1 << QList<int>({ 5, 10, 15, 20, 25 });
    }
    void alertsAndPollingTestGoOutEveryFewSeconds()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, pollingCounts);
        setup()->getKX40Setup()->setSystemInNormalOrStandbyMode(mode);
        QList<int> polling;
        QList<int> alerts;
        for (int count = 1; count <= 25; ++count) {
            // Both logs are cleared each pass, so any hit belongs to this refresh alone.
            m_fixture->sentTexts.clear();
            m_sentWhole.clear();
            refresh(1);
            QCOMPARE(controller()->refreshCounter(), count);
            if (!m_fixture->sentTexts.filter("PollingTest").isEmpty())
                polling.append(count);
            if (!sentWhole("Type_Alert").isEmpty())
                alerts.append(count);
            QCOMPARE(sentWhole("Type_Runtime").size(), 1);
        }
        QCOMPARE(polling, pollingCounts);
        QCOMPARE(alerts, QList<int>({ 5, 10, 15, 20, 25 }));
    }

    void refreshIsDrivenByItsTimer()
    {
        // The controller's QTimer child stays idle until startSerialization.
        auto* timer = controller()->findChild<QTimer*>();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(!timer->isActive());
        controller()->startSerialization();
        QVERIFY(timer->isActive());
        // Emitting timeout directly stands in for one tick and must run exactly one refresh.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(controller()->refreshCounter(), 1);
    }

    // ---- time -----------------------------------------------------------------

    void utcTimeIsPublishedQuietly()
    {
        QSignalSpy utc(runtime(), &ESRuntime::UtcDateTimeChanged);
        // Setting the value also makes the field valid, as the check after the refresh shows; the
        // refresh publishes the time with no change signal.
        store()->getUtcOfPosition()->setStringValue("120000");
        m_fixture->sentTexts.clear();
        utc.clear();
        refresh(1);
        QCOMPARE(utc.size(), 0);
        QVERIFY(runtime()->propertyIsValid("UtcDateTime"));
        QCOMPARE(runtime()->getUtcDateTime(), QString("2023-03-05T12:00:00Z"));

        // Without any received time the UTC time is no longer known.
        store()->getUtcOfPosition()->setValid(false);
        refresh(1);
        QVERIFY(!runtime()->propertyIsValid("UtcDateTime"));
        QVERIFY(!ApplicationDateTime::isUtcJbTimeValid());
    }

    void systemClockIsSetEveryTwentiethSecondOfValidZda()
    {
        receiveValidZda();
        QVERIFY(zda()->isDataValid());
        QVERIFY(ApplicationDateTime::isLocJbTimeValid());
        // Earlier commands are cleared, so only clock settings from here on are counted.
        m_commands->calls.clear();
        // A valid ZDA whose time is not yet steady leaves the system clock alone.
        refresh(20);
        QCOMPARE(m_commands->calls.size(), 0);
        noteSteadyTime();

        // Once time is steady, the clock is set on the 20th refresh of valid ZDA and then every 20
        // refreshes.
        refresh(19);
        QCOMPARE(m_commands->calls.size(), 0);
        QVERIFY(runtime()->propertyIsValid("UtcToLocalDateTimeSecsOffset"));
        QCOMPARE(runtime()->getUtcToLocalDateTimeSecsOffset(), 3600);
        refresh(1);
        QCOMPARE(m_commands->calls.size(), 1);
        QCOMPARE(m_commands->calls.first().program, QString("date"));
        // The time given to date is the last one noteSteadyTime noted, not the ZDA fields.
        QCOMPARE(m_commands->calls.first().arguments, QStringList({ "-u", "-s", "2023-03-05 13:00:02" }));
        refresh(19);
        QCOMPARE(m_commands->calls.size(), 1);
        refresh(1);
        QCOMPARE(m_commands->calls.size(), 2);

        // Lost ZDA: the local time is no longer known and the count starts again.
        refresh(5);
        const int counter = setup()->getOtherSettings()->getDateTimeReceivedCounter();
        zda()->getLocalHoursOffset()->setValid(false);
        m_fixture->sentTexts.clear();
        refresh(30);
        QCOMPARE(m_commands->calls.size(), 2);
        QVERIFY(!ApplicationDateTime::isLocJbTimeValid());
        QVERIFY(!runtime()->propertyIsValid("UtcToLocalDateTimeSecsOffset"));
        // Losing ZDA raises DateTimeReceivedCounter by one and sends it once, not on every
        // refresh.
        QCOMPARE(setup()->getOtherSettings()->getDateTimeReceivedCounter(), counter + 1);
        QCOMPARE(m_fixture->sentTexts.filter("DateTimeReceivedCounter").size(), 1);
        // The ZDA time itself is still valid: so is the UTC time.
        QVERIFY(runtime()->propertyIsValid("UtcDateTime"));

        // A fresh ZDA restarts the count: 19 refreshes set nothing, and the 20th sets the clock.
        receiveValidZda();
        refresh(19);
        QCOMPARE(m_commands->calls.size(), 2);
        refresh(1);
        QCOMPARE(m_commands->calls.size(), 3);
    }

    void unsynchronizedClockIsForgivenOnceAtStart()
    {
        // The evaluator for an unsynchronized clock is checked on every refresh.
        TimeoutConditionEvaluator* clock = controller()->unsynchronizedClockEvaluator();
        QSignalSpy reports(clock, &AlertConditionEvaluator::reportState);
        QSignalSpy cleared(clock, &AlertConditionEvaluator::clearAlert);
        refresh(1);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.takeFirst().first().toBool(), true);
        // The limit starts at 2. After the first trip the alert is cleared once and the limit
        // becomes 120, and a second trip stays raised.
        QCOMPARE(clock->timeoutCountLimit(), 2);

        // Two increases reach the starting limit of 2.
        clock->increaseCounter();
        clock->increaseCounter();
        QVERIFY(!clock->isConditionStateNormal());
        refresh(1);
        QVERIFY(clock->isConditionStateNormal());
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(clock->timeoutCountLimit(), 120);
        QCOMPARE(reports.takeFirst().first().toBool(), true);

        for (int i = 0; i < 120; ++i)
            clock->increaseCounter();
        QVERIFY(!clock->isConditionStateNormal());
        refresh(1);
        QVERIFY(!clock->isConditionStateNormal());
        QCOMPARE(reports.takeFirst().first().toBool(), false);
    }

    // ---- marks ----------------------------------------------------------------

    void automaticChangesWithoutBottomMakeNoMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("autoFunctions");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("marked");
        // A value ending in _auto marks an automatic change; case does not matter, as the capitals
        // row shows.
        const QString automatic = "Type_Setup,SingleProperty,ESSetup,TransducerSetup1,Range(12)=3_auto";
        const QString manual = "Type_Setup,SingleProperty,ESSetup,TransducerSetup1,Range(12)=3";
        QTest::newRow("automatic, no bottom") << automatic << 0 << false << false;
        QTest::newRow("automatic in capitals, no bottom") << automatic.toUpper() << 0 << false << false;
        // A bottom, or auto functions turned off, lets an automatic change through; a manual
        // change always makes a mark.
        QTest::newRow("automatic, bottom") << automatic << 0 << true << true;
        QTest::newRow("automatic, auto functions off") << automatic << 1 << false << true;
        QTest::newRow("manual, no bottom") << manual << 0 << false << true;
    }
    void automaticChangesWithoutBottomMakeNoMark()
    {
        QFETCH(QString, text);
        QFETCH(int, autoFunctions);
        QFETCH(bool, bottom);
        QFETCH(bool, marked);
        options()->setAutoFunctions(autoFunctions);
        // Here the bottom comes from transducer 2.
        if (bottom)
            controller()->captureDepths(kBottom, 1);
        controller()->sendMarkWithOneSecondDelay(text);
        QCOMPARE(controller()->pendingMarks().size(), marked ? 1 : 0);
    }

    void markTextLosesItsSeparators()
    {
        controller()->sendMarkWithOneSecondDelay("Type_Setup,SingleProperty,ESSetup,TransducerSetup1,Range(12)=3");
        // Commas become ## and '=' becomes //, so the mark data sits as one field in the
        // comma-separated mark record.
        QCOMPARE(controller()->pendingMarks(),
            QStringList({ "Type_Setup##SingleProperty##ESSetup##TransducerSetup1##Range(12)//3" }));
    }

    void markCarriesTheDepthOfItsMoment()
    {
        controller()->sendMarkWithOneSecondDelay("first");
        controller()->sendMarkWithOneSecondDelay("second");
        QSignalSpy depth(ESDataClass::instance()->getMarkObject(), &MarkClass::DepthChanged);

        // Each sendMark sends the oldest pending mark with the depth of that moment. Before any
        // bottom the depth is -/-, and after the bottom it is 12.3 (12.34 to one decimal). The
        // third call finds nothing pending and sends nothing.
        controller()->sendMark();
        controller()->captureDepths(kBottom, 0);
        controller()->sendMark();
        controller()->sendMark();

        const QStringList marks = sentWhole("Type_Mark");
        QCOMPARE(marks.size(), 2);
        QVERIFY(marks.at(0).endsWith(",Depth=-/-,MarkData=first"));
        QVERIFY(marks.at(1).endsWith(",Depth=12.3,MarkData=second"));
        // An empty destination list sends the mark to everyone.
        QCOMPARE(m_sentWhole.last().second, QStringList());
        // The mark's depth field is written once per mark sent.
        QCOMPARE(depth.size(), 2);
    }

    // Setting changes announced on the hub become marks about a second
    // later, in the order they came.
    void marksFollowTheirTextsASecondLater()
    {
        emit SerializableClass::emitter()->signalMarkString("Range=3");
        emit SerializableClass::emitter()->signalMarkString("Gain=5");
        // Processing events right away shows no mark leaves at once; QTRY then waits up to 3 s for
        // both.
        QCoreApplication::processEvents();
        QVERIFY(sentWhole("Type_Mark").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(sentWhole("Type_Mark").size(), 2, 3000);
        QVERIFY(sentWhole("Type_Mark").at(0).endsWith("MarkData=Range//3"));
        QVERIFY(sentWhole("Type_Mark").at(1).endsWith("MarkData=Gain//5"));
        QVERIFY(controller()->pendingMarks().isEmpty());
    }

    // ---- texts from the display ---------------------------------------------

    void receivedSingleMarkPropertyIsIgnored()
    {
        MarkClass* mark = ESDataClass::instance()->getMarkObject();
        mark->setMarkData("kept");
        // A single-property text for the mark object changes nothing.
        controller()->deserializeData("Type_Mark,SingleProperty,MarkObject,MarkData=changed");
        QCOMPARE(mark->getMarkData(), QString("kept"));
    }

    void wholeSetupForMarkGoesToConnectedSfis()
    {
        QSignalSpy forMark(controller(), &SerializationController::sendDataForMark);
        QSignalSpy plain(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // The whole setup ends with Set_Mark and leaves through sendDataForMark to the connected
        // SFIs, never through the plain emitter.
        controller()->serializeAllESSetupPropertiesForMark();
        QCOMPARE(forMark.size(), 1);
        const QString text = forMark.first().at(0).toString();
        QVERIFY(text.startsWith("Type_Setup,"));
        QVERIFY(text.endsWith(",Set_Mark"));
        QCOMPARE(forMark.first().at(1).toStringList(), ListOfSfisOnNetwork::instance()->getListOfConnectedSfis());
        QCOMPARE(plain.size(), 0);
    }
};

ES_TEST_JUNCTIONBOX(SerializationControllerDepthsTest)
#include "serializationcontrollerdepthstest.moc"
