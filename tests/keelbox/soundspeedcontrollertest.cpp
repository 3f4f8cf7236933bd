/*
 * Tests that SoundSpeedController sets the speed of sound in force from the source chosen in
 * ESOptionsSetup, and writes it into both transducers' ultrasonic speed. Sources 0, 1 and 3 give
 * 1500 m/s, and 1 and 3 also log that they are not implemented. Source 2 takes the current user
 * value. The log is caught by a message handler installed only around the setter call.
 */
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "testregistry.h"
#include "transceiver/soundspeedcontroller.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Collects every Qt message while collect is installed; a test clears it before use.
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}
} // namespace

// The speed of sound in force follows the chosen source and reaches both transducers.
class SoundSpeedControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void sources_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("notImplemented");
        QTest::newRow("Fixed") << 0 << 1500 << false;
        QTest::newRow("Temp_Adjust") << 1 << 1500 << true;
        QTest::newRow("User_Defined") << 2 << 1480 << false;
        QTest::newRow("Via_Nmea") << 3 << 1500 << true;
    }

    void sources()
    {
        QFETCH(int, source);
        ESSetup setup(nullptr, "ESSetup");
        ESOptionsSetup* options = setup.getSetupSetup()->getOptionsSetup();
        ESTransducerSelectSetup* transducers = setup.getSetupSetup()->getTransducerSelectSetup();
        SoundSpeedController controller(options, transducers);
        // 1600 in the speed value is overwritten: afterwards it reads 1500 or the user's 1480,
        // depending on the source.
        options->setCurrentSpeedOfSound(1480);
        options->setSpeedOfSoundValue(1600);

        g_log.clear();
        // The handler is installed only for this one call and the previous handler is put back, so
        // no other output reaches g_log.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        options->setSpeedOfSound(source);
        qInstallMessageHandler(previous);

        QTEST(options->getSpeedOfSoundValue(), "speed");
        QTEST(transducers->getTransducerSetup1()->getSensorUltrasonicSpeed(), "speed");
        QTEST(transducers->getTransducerSetup2()->getSensorUltrasonicSpeed(), "speed");
        QTEST(g_log.contains("Speed of sound options via_NMEA and Temperature_adjustable are not implemented. Speed of "
                             "sound set to 1500 m/s."),
              "notImplemented");
    }

    void aUserValueCountsOnlyWhenUserDefined()
    {
        ESSetup setup(nullptr, "ESSetup");
        ESOptionsSetup* options = setup.getSetupSetup()->getOptionsSetup();
        EsTransducerSetup* first = setup.getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
        SoundSpeedController controller(options, setup.getSetupSetup()->getTransducerSelectSetup());
        options->setSpeedOfSound(0);
        // While source 0 is in force, a new user value does not reach the transducers. Switching
        // to 2 applies it, and later changes apply at once.
        options->setCurrentSpeedOfSound(1520);
        QCOMPARE(first->getSensorUltrasonicSpeed(), 1500);
        options->setSpeedOfSound(2);
        QCOMPARE(first->getSensorUltrasonicSpeed(), 1520);
        options->setCurrentSpeedOfSound(1490);
        QCOMPARE(first->getSensorUltrasonicSpeed(), 1490);

        // The mode in force chosen again is sent and written again.
        QSignalSpy again(first, &EsTransducerSetup::SensorUltrasonicSpeedChanged);
        // Choosing source 2 again while it is in force sends the speed to the transducer once
        // more.
        options->setSpeedOfSound(2);
        QCOMPARE(again.count(), 1);
        // A speed put in force elsewhere reaches the transducers too.
        options->setSpeedOfSoundValue(1510);
        QCOMPARE(first->getSensorUltrasonicSpeed(), 1510);
    }
};

ES_TEST_JUNCTIONBOX(SoundSpeedControllerTest)

#include "soundspeedcontrollertest.moc"
