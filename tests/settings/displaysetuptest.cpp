/*
 * Tests the display setup record CU_R210_Setup. It covers the class-info factory values, the
 * checks its setters make on IP and MAC addresses and on names and SFIs, what readFromFile keeps
 * from a stored line, and the previous SFIs kept on change. It also checks that several settings
 * record types throw SettingsError when copied or default-constructed. Most tests build a record
 * with a null parent and an object name, set a known start value, and then watch getters and
 * change signals.
 */
#include "settings/cu_r210_setup.h"
#include "settings/es_displayalerts.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esruntimescreensetup.h"
#include "settings/settingserror.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

class DisplaySetupTest : public QObject
{
    Q_OBJECT
private slots:
    void factoryValues()
    {
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        setup.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(setup.getSoftwareVersion(), QString("NOT_DEFINED"));
        QCOMPARE(setup.getDisplaySerialNumber(), 99999u);
        QCOMPARE(setup.getLocalSFI(), QString("SD1235"));
        QCOMPARE(setup.getPairedSFI(), QString("SD0105"));
        QCOMPARE(setup.getGroup(), 3);
        QCOMPARE(setup.getSystemName(), QString("Korvane_Display"));
        QCOMPARE(setup.getIP(), QString("-/-"));
        QCOMPARE(setup.getMacAddress(), QString("-/-"));
        // The file name is fixed by the record and does not follow the object name "DisplaySetup".
        QCOMPARE(setup.fileName(), QString("CU_DisplaySetup.txt"));
    }

    // Addresses reach the interface command and file: only the exact forms pass.
    void addressSyntax_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("ipTaken");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("macTaken");
        // Hex digits are accepted in either case.
        QTest::newRow("plain") << "192.168.1.10" << true << "00:1A:2b:3C:4d:5E" << true;
        // The values 0 and 255 are the accepted edges of an IPv4 part.
        QTest::newRow("edges") << "0.0.0.255" << true << "ff:ff:ff:ff:ff:ff" << true;
        QTest::newRow("part above 255") << "256.1.1.1" << false << "00:1A:2B:3C:4D:5G" << false;
        QTest::newRow("too few parts") << "1.2.3" << false << "00:1A:2B:3C:4D" << false;
        QTest::newRow("too many parts") << "1.2.3.4.5" << false << "00:1A:2B:3C:4D:5E:6F" << false;
        // A part with a leading zero and a MAC with dashes are both refused.
        QTest::newRow("leading zero / dashes") << "01.2.3.4" << false << "00-1A-2B-3C-4D-5E" << false;
        QTest::newRow("blank before") << " 1.2.3.4" << false << " 00:1A:2B:3C:4D:5E" << false;
        QTest::newRow("line end after") << "1.2.3.4\n" << false << "00:1A:2B:3C:4D:5E\n" << false;
        // Trailing text after a valid address, split off by a blank or a semicolon, must fail the
        // whole value rather than let the leading address through.
        QTest::newRow("argument smuggled") << "1.2.3.4 netmask 0.0.0.0" << false << "00:1A:2B:3C:4D:5E;reboot" << false;
        QTest::newRow("empty") << "" << false << "" << false;
    }
    void addressSyntax()
    {
        QFETCH(QString, ip);
        QFETCH(bool, ipTaken);
        QFETCH(QString, mac);
        QFETCH(bool, macTaken);
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        // Known start values let a refused input show up as no change and no signal.
        setup.setIP("10.0.0.1");
        setup.setMacAddress("00:00:00:00:00:01");
        QSignalSpy ipSpy(&setup, &CU_R210_Setup::IPChanged);
        QSignalSpy macSpy(&setup, &CU_R210_Setup::MacAddressChanged);
        setup.setIP(ip);
        setup.setMacAddress(mac);
        // An accepted address replaces the start value and emits once, while a refused one leaves
        // the start value and emits nothing.
        QCOMPARE(setup.getIP(), ipTaken ? ip : QString("10.0.0.1"));
        QCOMPARE(setup.getMacAddress(), macTaken ? mac : QString("00:00:00:00:00:01"));
        QCOMPARE(ipSpy.count(), ipTaken ? 1 : 0);
        QCOMPARE(macSpy.count(), macTaken ? 1 : 0);
    }

    // A refused address in the stored file leaves the setting as it was.
    void storedAddressIsChecked()
    {
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        setup.setIP("10.0.0.1");
        // The stored line is comma-separated key=value pairs. The IP carries ";rm" and is refused,
        // while the MAC and Group pairs on the same line are still read.
        QVERIFY(EsTest::writeBoardFile(
            "/opt/Setup_Files/TKA100/CU_DisplaySetup.txt", "IP=1.2.3.4;rm,MacAddress=00:1A:2B:3C:4D:5E,Group=5"));
        setup.readFromFile();
        QCOMPARE(setup.getIP(), QString("10.0.0.1"));
        QCOMPARE(setup.getMacAddress(), QString("00:1A:2B:3C:4D:5E"));
        QCOMPARE(setup.getGroup(), 5);
    }

    void addressWritesAlwaysEmit()
    {
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        QSignalSpy ipSpy(&setup, &CU_R210_Setup::IPChanged);
        setup.setIP("10.0.0.1");
        setup.setIP("10.0.0.1");
        // The same address written twice emits twice, so listeners run on every write, not only on
        // a change.
        QCOMPARE(ipSpy.count(), 2);
    }

    // The previous SFI is what the SFI-change announcement and the unpairing send.
    void previousSfiKeptOnChange()
    {
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        setup.setLocalSFI("SD1235");
        setup.setPairedSFI("SD0105");
        QSignalSpy localSpy(&setup, &CU_R210_Setup::LocalSFIChanged);
        // The first change stores SD1235 as the previous local SFI.
        setup.setLocalSFI("SD7777");
        QCOMPARE(setup.getPreviousLocalSFI(), QString("SD1235"));
        // Rewriting the same SFI emits again, for a count of 2, but the previous SFI stays SD1235
        // instead of being overwritten with SD7777.
        setup.setLocalSFI("SD7777");
        QCOMPARE(setup.getPreviousLocalSFI(), QString("SD1235"));
        QCOMPARE(localSpy.count(), 2);
        setup.setPairedSFI("KV9998");
        QCOMPARE(setup.getPreviousPairedSFI(), QString("SD0105"));
        QCOMPARE(setup.getPairedSFI(), QString("KV9998"));
    }

    // Names and SFIs from outside never break the setup line.
    void lineBreakingTextsRefused()
    {
        CU_R210_Setup setup(nullptr, "DisplaySetup");
        setup.setSystemName("Bridge1");
        setup.setLocalSFI("SD1235");
        setup.setPairedSFI("SD0105");
        QSignalSpy nameSpy(&setup, &CU_R210_Setup::SystemNameChanged);
        // Each refused text is logged at debug level with the field name and value. ignoreMessage
        // expects that exact message, so the test fails if the wording changes.
        QTest::ignoreMessage(QtDebugMsg, "Refused text for SystemName: My Ship");
        setup.setSystemName("My Ship");
        QTest::ignoreMessage(QtDebugMsg, "Refused text for LocalSFI: SD1,Group=1");
        // A comma followed by key=value would add a field to the serialized line, so this SFI is
        // refused.
        setup.setLocalSFI("SD1,Group=1");
        QTest::ignoreMessage(QtDebugMsg, "Refused text for PairedSFI: SD0105;");
        setup.setPairedSFI("SD0105;");
        QCOMPARE(setup.getSystemName(), QString("Bridge1"));
        QCOMPARE(setup.getLocalSFI(), QString("SD1235"));
        QCOMPARE(setup.getPairedSFI(), QString("SD0105"));
        // A refused paired SFI does not move the current value into the previous slot, so that
        // slot stays empty.
        QCOMPARE(setup.getPreviousPairedSFI(), QString());
        QCOMPARE(nameSpy.count(), 0);
        // The serialized line still holds the old name, followed by the comma that separates
        // fields.
        QVERIFY(setup.serializePropertiesForFile().contains("SystemName=Bridge1,"));
    }

    // The type system may ask for default objects and copies; a settings record never yields one.
    void copiesAreRefused()
    {
        CU_R210_Setup display(nullptr, "DisplaySetup");
        ESRuntimeScreenSetup page(nullptr, "RuntimeScreenSetupA");
        ESOtherLocalSettings other(nullptr, "OtherLocalSettings");
        ES_DisplayAlerts alerts(nullptr, "ESAlerts");
        // Brace initialization from an existing object calls the copy constructor, which throws
        // SettingsError for each of these types. This includes the alert info record reached
        // through getAlertDeep.
        QVERIFY_EXCEPTION_THROWN(CU_R210_Setup { display }, SettingsError);
        QVERIFY_EXCEPTION_THROWN(ESRuntimeScreenSetup { page }, SettingsError);
        QVERIFY_EXCEPTION_THROWN(ESOtherLocalSettings { other }, SettingsError);
        QVERIFY_EXCEPTION_THROWN(ES_DisplayAlerts { alerts }, SettingsError);
        QVERIFY_EXCEPTION_THROWN(SerializableAlertInfo { *alerts.getAlertDeep() }, SettingsError);
        // Default construction throws too.
        QVERIFY_EXCEPTION_THROWN(CU_R210_Setup {}, SettingsError);
        QVERIFY_EXCEPTION_THROWN(ES_DisplayAlerts {}, SettingsError);
    }
};

ES_TEST(DisplaySetupTest)
#include "displaysetuptest.moc"
