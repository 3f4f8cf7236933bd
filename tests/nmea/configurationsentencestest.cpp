/*
 * Checks the GCF, SCF and MACA handlers against a fresh UnitSetupsFixture per row. Its kx40 and
 * display setups hold the junction box's and the display's values, and
 * UnitSetupsFixture::junctionBox() picks which of them the checks read. Each sentence is built
 * with UnitSetupsFixture::received and handed to the handler from unit.handler(type). Results are
 * read from the setups, from unit.lists and unit.prepared for emitted sentences, from
 * unit.settingsTexts for assignments sent to the display program, and from the setup file on the
 * board. Checks that go straight to NmeaBaseFactory see a sentence's own field rules refuse it.
 */
#include "testhelpers.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

namespace {

// The junction box's setup file. SCF and MACA are expected to write the new "IP=" or "MacAddress="
// entry into it.
const QString kJbFile = "/opt/Setup_Files/TKA100/JB_KX40Setup.txt";
// The display's setup file, checked the same way when the program runs as the display.
const QString kDisplayFile = "/opt/Setup_Files/TKA100/CU_DisplaySetup.txt";


} // namespace

// Configuration report (GCF answered by CFGR), configuration commands (SCF)
// and MAC address commands (MACA), each on the setup of the program's role.
class ConfigurationSentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void report_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        const QString junctionBox = "1.1.0.9";
        if (UnitSetupsFixture::junctionBox()) {
            const QStringList first = {"1", "150", "Deep Ship", "99999", "1.1.0.9", "T-778", "2.0.1", "", ""};
            QTest::newRow("four-part address")
                << "10.0.0.5" << first << QStringList{"2", "10", "0", "0", "5", "00:1A:2B:3C:4D:5E", "0105", "", "4"};
            // A three-part address is not split. The placeholders Ip0 to Ip3 go out instead, as
            // for the display's never-set "-/-".
            QTest::newRow("three-part address")
                << "10.0.5" << first
                << QStringList{"2", "Ip0", "Ip1", "Ip2", "Ip3", "00:1A:2B:3C:4D:5E", "0105", "", "4"};
        } else {
            // The display reports its own serial number, 4711 as set below, and leaves the
            // transceiver fields empty.
            const QStringList first = {"1", "150", "Deep Ship", "4711", "1.1.0.9", "", "", "", ""};
            QTest::newRow("four-part address")
                << "192.168.1.20" << first
                << QStringList{"2", "192", "168", "1", "20", "00:1A:2B:3C:4D:5E", "1235", "0105", "4"};
            QTest::newRow("never set") << "-/-" << first
                                       << QStringList{"2", "Ip0", "Ip1", "Ip2", "Ip3", "00:1A:2B:3C:4D:5E", "1235",
                                                      "0105", "4"};
        }
    }
    void report()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        UnitSetupsFixture unit;
        unit.kx40.setSystemName("Deep_Ship");
        unit.kx40.setSoftwareVersion("SW-Q442_1.1.0.9.15");
        unit.kx40.setMacAddress("00:1A:2B:3C:4D:5E");
        unit.kx40.setIP(address);
        unit.options.setTransceiverSerialNumber("T-778");
        unit.options.setTranscieverFirmwareVersion("2.0.1");
        unit.display.setSoftwareVersion("SW-Q442_1.1.0.9");
        unit.display.setDisplaySerialNumber(4711);
        unit.display.setMacAddress("00:1A:2B:3C:4D:5E");
        unit.display.setIP(address);

        // Any sender gets the report, whatever the request carries.
        auto request = UnitSetupsFixture::received("PZRW", "GCF", "anything", "UDP", "XY0001");
        QVERIFY(request);
        unit.handler("GCF")->handleReceivedMessage(request.get());

        // Exactly one list emission answers the request. Argument 0 is the type, argument 1 the
        // sentences and argument 2 the port, which is the request's UDP channel.
        QCOMPARE(unit.lists.size(), 1);
        const QList<QVariant> emission = unit.lists.first();
        QCOMPARE(emission.at(0).toString(), QString("CFGR"));
        QCOMPARE(emission.at(2).value<Port>(), UDP);
        const QList<QString> sentences = emission.at(1).value<QList<QString>>();
        QCOMPARE(sentences.size(), 2);
        for (const QString& sentence : sentences) {
            QVERIFY(sentence.startsWith("$PZRWCFGR,"));
            QCOMPARE(NmeaMessage::validateMessage(sentence), 0);
        }
        QCOMPARE(UnitSetupsFixture::fieldsOf(sentences.at(0)), first);
        QCOMPARE(UnitSetupsFixture::fieldsOf(sentences.at(1)), second);
    }

    void setConfiguration_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("localSfi");
        QTest::addColumn<QString>("pairedSfi"); // display only
        QTest::addColumn<int>("group");
        // This is the address set before the command. Rows whose address is refused expect it
        // unchanged.
        const QString ip = "10.0.0.5";
        // The body's fields are name, four address parts, local SFI digits, paired SFI digits and
        // group. "1236" is stored as "SD1236". The stored group is one less than the one given: 1
        // becomes 0, and 8 in a later row becomes 7. When no group is given it stays 3.
        QTest::newRow("every field") << "Aurora,10,0,0,7,1236,0106,1" << "Aurora" << "10.0.0.7" << "SD1236"
                                     << "SD0106" << 0;
        QTest::newRow("nothing given") << ",,,,,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        // Only the address is refused, because 256 is out of range; the name, local SFI and group
        // still apply.
        QTest::newRow("address part above 255 leaves the address only")
            << "Aurora,10,0,256,7,1236,,8" << "Aurora" << ip << "SD1236" << "SD0105" << 7;
        // From here on every row is refused whole and keeps every value as it was. The exception
        // is the public address, which is applied.
        QTest::newRow("missing address part") << ",10,0,,7,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        QTest::newRow("address with a leading zero") << ",10,0,0,07,,," << "TKA100" << ip << "SD0105" << "SD0105"
                                                     << 3;
        QTest::newRow("network broadcast address") << ",10,0,0,255,,," << "TKA100" << ip << "SD0105" << "SD0105"
                                                   << 3;
        QTest::newRow("multicast group address") << ",239,192,0,5,,," << "TKA100" << ip << "SD0105" << "SD0105"
                                                 << 3;
        // A public address is taken. The network broadcast address ending in .255 and a multicast
        // group address in the rows above are not.
        QTest::newRow("public address is applied") << ",8,8,8,8,,," << "TKA100" << "8.8.8.8" << "SD0105"
                                                   << "SD0105" << 3;
        // The name rules refuse a blank, a semicolon, an equals sign and 11 characters. "Aurora",
        // at 6 characters, passes.
        QTest::newRow("name with a blank") << "My Ship,,,,,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        QTest::newRow("name with a semicolon") << "My;Ship,,,,,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        QTest::newRow("name with an equals sign") << "A=B,,,,,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        QTest::newRow("name too long") << "Abcdefghijk,,,,,,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
        // Both SFIs must be exactly four digits: "12a4" has a letter and "01067" has five digits.
        QTest::newRow("SFIs that are not four digits")
            << ",,,,,12a4,01067,," << "TKA100" << ip << "SD0105" << "SD0105" << 3;
    }
    void setConfiguration()
    {
        QFETCH(QString, body);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, localSfi);
        QFETCH(QString, pairedSfi);
        QFETCH(int, group);
        UnitSetupsFixture unit;
        // The values are set before the command so that refused rows have something visible to
        // keep.
        unit.kx40.setIP("10.0.0.5");
        unit.display.setIP("10.0.0.5");
        unit.display.setLocalSFI("SD0105");
        unit.display.setSystemName("TKA100");
        // This clears what the setup calls above sent, so only the command's own assignments are
        // counted.
        unit.settingsTexts.clear();

        auto command = UnitSetupsFixture::received("PZRW", "SCF", body);
        QVERIFY(command);
        unit.handler("SCF")->handleReceivedMessage(command.get());

        if (UnitSetupsFixture::junctionBox()) {
            QCOMPARE(unit.kx40.getSystemName(), name);
            QCOMPARE(unit.kx40.getIP(), address);
            QCOMPARE(unit.kx40.getLocalSFI(), localSfi);
            QCOMPARE(unit.kx40.getGroup(), group);
            // The display program is sent the four values whatever changed.
            QCOMPARE(unit.settingsAssignments(),
                     QStringList({"SystemName=" + name, "IP=" + address, "LocalSFI=" + localSfi,
                                  "Group=" + QString::number(group)}));
            // The new address lands in the junction box's setup file, followed by a comma.
            QVERIFY(EsTest::readBoardFile(kJbFile).contains(("IP=" + address + ",").toUtf8()));
        } else {
            QCOMPARE(unit.display.getSystemName(), name);
            QCOMPARE(unit.display.getIP(), address);
            QCOMPARE(unit.display.getLocalSFI(), localSfi);
            QCOMPARE(unit.display.getPairedSFI(), pairedSfi);
            QCOMPARE(unit.display.getGroup(), group);
            // In the display role no assignments go to another program.
            QCOMPARE(unit.settingsTexts.size(), 0);
            QVERIFY(EsTest::readBoardFile(kDisplayFile).contains(("IP=" + address + ",").toUtf8()));
        }
        // SCF is never answered with a sentence.
        QCOMPARE(unit.prepared.size() + unit.lists.size(), 0);
    }

    // A changed SFI is announced once and the one before it kept; an equal
    // one changes nothing.
    void sfiChangesAreAnnounced()
    {
        UnitSetupsFixture unit;
        QSignalSpy jbSfi(&unit.kx40, &ESKX40Setup::LocalSFIChanged);
        QSignalSpy displaySfi(&unit.display, &CU_R210_Setup::LocalSFIChanged);
        QSignalSpy pairedSfi(&unit.display, &CU_R210_Setup::PairedSFIChanged);
        // The same command is sent twice: local SFI 0200 and paired SFI 0300. Only the first one
        // may change anything.
        for (int i = 0; i < 2; ++i) {
            auto command = UnitSetupsFixture::received("PZRW", "SCF", ",,,,,0200,0300,");
            QVERIFY(command);
            unit.handler("SCF")->handleReceivedMessage(command.get());
        }
        if (UnitSetupsFixture::junctionBox()) {
            QCOMPARE(jbSfi.size(), 1);
            // The paired SFI belongs to the display role, so the junction box leaves it at SD0105.
            QCOMPARE(unit.display.getPairedSFI(), QString("SD0105"));
        } else {
            QCOMPARE(displaySfi.size(), 1);
            QCOMPARE(pairedSfi.size(), 1);
            // The display keeps its values from before the change, SD1235 and SD0105.
            QCOMPARE(unit.display.getPreviousLocalSFI(), QString("SD1235"));
            QCOMPARE(unit.display.getPreviousPairedSFI(), QString("SD0105"));
            QCOMPARE(unit.display.getPairedSFI(), QString("SD0300"));
        }
    }

    // An SFI that another device on the network has is not taken.
    void sfiTakenByAnotherDevice()
    {
        UnitSetupsFixture unit;
        // SD0777 now counts as taken on the network, so a command asking for 0777 leaves both
        // roles at their defaults.
        unit.sfis.addSfi("SD0777");
        unit.receive("PZRW", "SCF", ",,,,,0777,,");
        QCOMPARE(unit.kx40.getLocalSFI(), QString("SD0105"));
        QCOMPARE(unit.display.getLocalSFI(), QString("SD1235"));
    }

    // The sentence's own definition refuses a group outside 1 to 8, so the
    // receiving router drops the whole sentence.
    void groupOutsideItsRangeFailsTheSentence()
    {
        std::unique_ptr<NmeaMessage> command(NmeaBaseFactory::createInstance("PZRW", "SCF"));
        // A group of 9 makes deserializeParameters return 6.
        QCOMPARE(command->deserializeParameters("Aurora,10,0,0,7,1236,,9"), 6);
    }

    void setMacAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("applied");
        // Only colons are accepted. Dashes or a mix of separators are refused, and a debug line is
        // logged.
        QTest::newRow("colon separated") << "00:1A:2B:3C:4D:5E" << true;
        QTest::newRow("dash separated") << "00-1A-2B-3C-4D-5E" << false;
        QTest::newRow("mixed separators") << "00:1A-2B:3C:4D:5E" << false;
    }
    void setMacAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, applied);
        UnitSetupsFixture unit;
        // A before-value distinct from any row makes a refused command visibly leave it in place.
        const QString before = "02:00:00:00:00:01";
        unit.kx40.setMacAddress(before);
        unit.display.setMacAddress(before);
        unit.settingsTexts.clear();
        auto command = UnitSetupsFixture::received("PZRW", "MACA", address);
        QVERIFY(command);
        if (!applied)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("HandlerVeviMaca: refused MAC address " + address));
        unit.handler("MACA")->handleReceivedMessage(command.get());

        const QString expected = applied ? address : before;
        if (UnitSetupsFixture::junctionBox()) {
            QCOMPARE(unit.kx40.getMacAddress(), expected);
            QCOMPARE(unit.settingsAssignments(),
                     applied ? QStringList({"MacAddress=" + address}) : QStringList());
            // The setup file holds the new address only when it was applied.
            QCOMPARE(EsTest::readBoardFile(kJbFile).contains(("MacAddress=" + address).toUtf8()), applied);
        } else {
            QCOMPARE(unit.display.getMacAddress(), expected);
            QCOMPARE(unit.settingsTexts.size(), 0);
            QCOMPARE(EsTest::readBoardFile(kDisplayFile).contains(("MacAddress=" + address).toUtf8()), applied);
        }
        QCOMPARE(unit.prepared.size() + unit.lists.size(), 0);
    }

    void macAddressOutsideTheSentenceRuleFailsTheSentence()
    {
        std::unique_ptr<NmeaMessage> command(NmeaBaseFactory::createInstance("PZRW", "MACA"));
        // Lower-case hex digits fail the sentence definition, while the upper-case address in the
        // rows above is handed to the handler.
        QCOMPARE(command->deserializeParameters("00:1a:2b:3c:4d:5e"), 6);
    }
};

ES_TEST(ConfigurationSentencesTest)
#include "configurationsentencestest.moc"
