/*
 * Checks which ports the adapter reports as valid, input, output or simple serial in each program,
 * and when a sentence type is sent at a port. The expected values come in pairs, one per program,
 * and junctionBox() picks the pair member for the running program. Sending depends on the output
 * kind of the port and on per-port switch properties, which are read when the adapter is asked.
 * The input configuration is checked to accept every sentence at every port.
 */
#include "nmea/port.h"
#include "settings/communicatiportsinputconfiguration.h"
#include "settings/escommunicationssetup.h"
#include "settings/esportsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QTest>

namespace {
// The program kind picks which expected column applies, so each row holds both answers.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}
} // namespace

// Which ports exist in each program and which sentences they send.
class TmpPortsSetupAdapterTest : public QObject
{
    Q_OBJECT
private slots:
    void portKinds_data()
    {
        QTest::addColumn<int>("port");
        // Per program: valid (and input), output, simple serial.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("junctionBox");
        // One character per kind in the order given above: the letter means yes and '-' means no.
        // Serial_1 is valid, output and simple serial only in the junction-box program.
        QTest::newRow("Serial_1") << 0 << "---" << "VOS";
        QTest::newRow("Serial_2") << 1 << "---" << "V-S";
        QTest::newRow("Serial_3") << 2 << "---" << "---";
        QTest::newRow("UDP") << 3 << "VO-" << "VO-";
        QTest::newRow("Add_Serial_1") << 4 << "---" << "---";
        QTest::newRow("Add_Serial_3") << 6 << "---" << "---";
        // -1 is cast to Port and must be reported as no kind at all.
        QTest::newRow("no port") << -1 << "---" << "---";
    }
    void portKinds()
    {
        QFETCH(int, port);
        QFETCH(QString, display);
        QFETCH(QString, junctionBox);
        const QString expected = ::junctionBox() ? junctionBox : display;
        ESCommunicationsSetup setup(nullptr, "CommunicationsSetup");
        TmpPortsSetupAdapter adapter(&setup);
        const Port value = static_cast<Port>(port);
        // Four ports are counted in either program, even though the display program has only one
        // valid port.
        QCOMPARE(adapter.portsCount(), 4);
        QCOMPARE(adapter.isPortValid(value), expected.at(0) == 'V');
        // A valid port is also an input port in every row.
        QCOMPARE(adapter.isPortInput(value), expected.at(0) == 'V');
        QCOMPARE(adapter.isPortOutput(value), expected.at(1) == 'O');
        QCOMPARE(adapter.isPortSimpleSerial(value), expected.at(2) == 'S');
        QCOMPARE(adapter.isPortUdp(value), port == 3);
        QVERIFY(!adapter.isPortAdditionalSerial(value));
        // Reception takes a plain int port and accepts GGA everywhere, even at -1.
        QVERIFY(adapter.isMessageReceivingEnabledAtPort("GGA", port));
    }

    // Only output ports send, and only types their setup switches "ON".
    void messageEnabled_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("port");
        // From the rows: 0 switches a type on, while 1 and 2 do not.
        QTest::addColumn<int>("switchValue"); // written to every port setup; -1 keeps the factory values
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("junctionBox");
        QTest::newRow("DBT ON, UDP") << "DBT" << 3 << 0 << true << true;
        QTest::newRow("DBT off, UDP") << "DBT" << 3 << 1 << false << false;
        QTest::newRow("DBT no item, UDP") << "DBT" << 3 << 2 << false << false;
        QTest::newRow("DBT factory value, UDP") << "DBT" << 3 << -1 << false << false;
        // The factory values differ by type: DBT is off, DPT is on.
        QTest::newRow("DPT factory value, UDP") << "DPT" << 3 << -1 << true << true;
        QTest::newRow("PZRWDPT ON, UDP") << "PZRWDPT" << 3 << 0 << true << true;
        // Serial_1 is an output only in the junction-box program, so only that program sends here.
        QTest::newRow("Alarm factory value, Serial_1") << "Alarm" << 0 << -1 << false << true;
        // GGA is never sent at UDP.
        QTest::newRow("GGA, UDP") << "GGA" << 3 << -1 << false << false;
        QTest::newRow("DBT ON, Serial_1") << "DBT" << 0 << 0 << false << true;
        // Serial_2 is valid in the junction-box program but not an output, so even an ON switch
        // sends nothing.
        QTest::newRow("DBT ON, Serial_2") << "DBT" << 1 << 0 << false << false;
        QTest::newRow("DBT ON, Serial_3") << "DBT" << 2 << 0 << false << false;
        QTest::newRow("DBT ON, Add_Serial_1") << "DBT" << 4 << 0 << false << false;
    }
    void messageEnabled()
    {
        QFETCH(QString, type);
        QFETCH(int, port);
        QFETCH(int, switchValue);
        QFETCH(bool, display);
        QFETCH(bool, junctionBox);
        ESCommunicationsSetup setup(nullptr, "CommunicationsSetup");
        // Fills every child port setup from its class info, so the factory values are in place
        // before any switch is written.
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        if (switchValue >= 0) {
            for (ESPortSetup* portSetup : setup.findChildren<ESPortSetup*>())
                QVERIFY(portSetup->setProperty(type.toLatin1(), switchValue));
        }
        TmpPortsSetupAdapter adapter(&setup);
        QCOMPARE(adapter.isMessageEnabledAtPort(type, static_cast<Port>(port)),
                 ::junctionBox() ? junctionBox : display);
    }

    // The switches are read when asked, not when the adapter is made.
    void followsSetupChanges()
    {
        ESCommunicationsSetup setup(nullptr, "CommunicationsSetup");
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        TmpPortsSetupAdapter adapter(&setup);
        // DBT is off at the factory, as in the table above.
        QVERIFY(!adapter.isMessageEnabledAtPort("DBT", UDP));
        // Writing 0 turns DBT on at the UDP port.
        setup.getUdpPortSetup()->setDBT(0);
        QVERIFY(adapter.isMessageEnabledAtPort("DBT", UDP));
        setup.getUdpPortSetup()->setDBT(1);
        QVERIFY(!adapter.isMessageEnabledAtPort("DBT", UDP));
    }

    // Nothing fills the input sets, so every sentence is taken at every port.
    void inputConfigurationTakesEverything()
    {
        CommunicatiPortsInputConfiguration configuration;
        // Serial_2 is the sensor input until it is set otherwise.
        QCOMPARE(configuration.sensorInputPort(), Serial_2);
        configuration.setSensorInputPort(Serial_1);
        QCOMPARE(configuration.sensorInputPort(), Serial_1);
        for (int port : {0, 1, 2, 3})
            QVERIFY(configuration.isReceivedAtPort("GGA", port));
    }
};

ES_TEST(TmpPortsSetupAdapterTest)
#include "tmpportssetupadaptertest.moc"
