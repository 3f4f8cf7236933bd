/*
 * Tests that the simulation speed strip and the environmental test page change settings only after
 * the password login. init builds an InterfaceScreen, puts a SimulationControlWidget on its screen
 * and resets speed to 1 and disk logging to 0. cleanup deletes the InterfaceScreen, and its screen
 * takes the strip and any page with it as children. The tests read and write the shared setup
 * singletons through diagnostics() and testScreen(). They count outgoing setting messages with a
 * QSignalSpy on SerializableClass::emitter().
 */
#include "testregistry.h"

#include "../binding/interfacefixture.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "diagnostics/eviromentaltestscreen.h"
#include "diagnostics/simulationcontrolwidget.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reaches the diagnostics part of the shared setup singleton; values set here outlive a test,
// which is why init resets the speed.
ESDiagnosticsSetup* diagnostics()
{
    return ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
}

// Reaches the test screen part of the same singleton; init resets its disk logging for the same
// reason.
ESTestScreenSetup* testScreen()
{
    return ESDataClass::instance()->getESSetup()->getTestScreenSetup();
}

} // namespace

// The simulation strip and the environmental test page: maintenance
// functions that ask for the password.
class TestAidsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_popups = new InterfaceScreen;
        // Parented to the popups' screen so button() finds the strip's buttons and deleting
        // m_popups removes the strip.
        m_strip = new SimulationControlWidget(&m_popups->screen);
        m_strip->setGeometry(200, 0, 400, 30);
        m_popups->screen.show();
        diagnostics()->setSimulationSpeed(1.0);
        testScreen()->setLoggingToDisk(0);
    }
    void cleanup()
    {
        delete m_popups;
        m_popups = nullptr;
    }

    // A 50x press while logged out leaves the speed at 1, sends nothing and shows the password
    // popup; after logIn the same press sets 50 and sends one message.
    void speedAsksForThePassword()
    {
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        button("btn_50x")->click();
        QCOMPARE(diagnostics()->getSimulationSpeed(), 1.0);
        QCOMPARE(sent.count(), 0);
        QVERIFY(m_popups->password->isVisible());
        m_popups->logIn();
        button("btn_50x")->click();
        QCOMPARE(diagnostics()->getSimulationSpeed(), 50.0);
        QCOMPARE(sent.count(), 1);
    }

    // Speed doubles up and halves down within 1 to 50, shown with one decimal: from 40, up gives
    // 50 rather than 80, and two downs then give 25 and 12.5.
    void speedSteps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up from 40 stops at 50") << 40.0 << QStringList{"btn_speedUp"} << 50.0 << "50.0";
        QTest::newRow("50, 25, 12.5") << 40.0 << QStringList{"btn_speedUp", "btn_slowDown", "btn_slowDown"} << 12.5
                                      << "12.5";
        QTest::newRow("down stays at 1") << 1.0 << QStringList{"btn_slowDown"} << 1.0 << "1.0";
        QTest::newRow("up stays at 50") << 50.0 << QStringList{"btn_speedUp"} << 50.0 << "50.0";
        QTest::newRow("set 1 x") << 50.0 << QStringList{"btn_1x"} << 1.0 << "1.0";
    }
    void speedSteps()
    {
        QFETCH(double, start);
        QFETCH(QStringList, presses);
        m_popups->logIn();
        diagnostics()->setSimulationSpeed(start);
        // The spy starts after the start speed is set, so only the presses are counted.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        for (const QString& name : presses)
            button(qPrintable(name))->click();
        QTEST(diagnostics()->getSimulationSpeed(), "speed");
        QTEST(m_strip->findChild<QLabel*>("lbl_speed")->text(), "shown");
        // Sent also when the value stays.
        QCOMPARE(sent.count(), presses.size());
    }

    // The button names the action opposite the current state: with logging at 1 it reads "Log
    // OFF", and one click sets 0, relabels it "Log ON" and sends a line ending in LoggingToDisk=0.
    void loggingToggles()
    {
        m_popups->logIn();
        testScreen()->setLoggingToDisk(1);
        QCOMPARE(button("btn_logOnOff")->text(), QString("Log OFF"));
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        button("btn_logOnOff")->click();
        QCOMPARE(testScreen()->getLoggingToDisk(), 0);
        QCOMPARE(button("btn_logOnOff")->text(), QString("Log ON"));
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.first().at(0).toString().endsWith(QLatin1String("LoggingToDisk=0")));
        WidgetTest::grabTo(&m_popups->screen, "simulationcontrol");
    }

    // Only the first port's mirroring may change on this product; the test
    // settings are bound by name and protected.
    void environmentalTestPage()
    {
        // Parented to the same screen, so button() finds the page's buttons and cleanup deletes
        // the page.
        auto* page = new EviromentalTestScreen(&m_popups->screen);
        page->setGeometry(0, 33, 800, 447);
        page->show();
        QVERIFY(button("es_st_Nmea1MirrorToOutput_TestScreenSetup_btn")->isEnabled());
        QVERIFY(!button("es_st_Nmea2MirrorToOutput_TestScreenSetup_btn")->isEnabled());
        QVERIFY(!button("es_st_Nmea3MirrorToOutput_TestScreenSetup_btn")->isEnabled());
        const QStringList names{"TestDepthLimitH", "TestDepthLimitL", "LedDepthIndication", "LoadTestSettings",
                                "Nmea1MirrorToOutput", "Nmea2MirrorToOutput", "Nmea3MirrorToOutput"};
        // Keeps the looked-up infos so their buttons can be unbound at the end; the infos are
        // shared, and the page's buttons die in cleanup.
        QList<SetupPropertyInfo*> bound;
        for (const QString& name : names) {
            // Looked up by group "es", property name and the test screen setup's object name; the
            // button name is built as es_st_<name>_TestScreenSetup_btn.
            SetupPropertyInfo* info =
                ESDataInfoClass::instance()->getSetupPropertyInfo("es", name, testScreen()->objectName());
            QVERIFY(info);
            QVERIFY(info->isProtected());
            info->setButton(button(qPrintable("es_st_" + name + "_TestScreenSetup_btn")));
            bound.append(info);
        }
        // Starting from 0, a click while logged out leaves 0 and shows the password popup; after
        // logIn the same click sets 1.
        testScreen()->setNmea1MirrorToOutput(0);
        QTest::mouseClick(button("es_st_Nmea1MirrorToOutput_TestScreenSetup_btn"), Qt::LeftButton);
        QCOMPARE(testScreen()->getNmea1MirrorToOutput(), 0);
        QVERIFY(m_popups->password->isVisible());
        m_popups->logIn();
        QTest::mouseClick(button("es_st_Nmea1MirrorToOutput_TestScreenSetup_btn"), Qt::LeftButton);
        QCOMPARE(testScreen()->getNmea1MirrorToOutput(), 1);
        WidgetTest::grabTo(&m_popups->screen, "enviromentaltest");
        // Put back to 0 because the setup singleton is used by later tests.
        testScreen()->setNmea1MirrorToOutput(0);
        for (SetupPropertyInfo* info : bound)
            info->setButton(nullptr);
    }

private:
    // Searches the whole screen, so it finds the strip's and the page's buttons alike; returns
    // null when no button has that name.
    QPushButton* button(const char* name) const
    {
        return m_popups->screen.findChild<QPushButton*>(QLatin1String(name));
    }

    InterfaceScreen* m_popups = nullptr;
    SimulationControlWidget* m_strip = nullptr;
};

ES_TEST_DISPLAY(TestAidsTest)
#include "testaidstest.moc"
