/*
 * Checks EthernetInterfaces and its EthInterfaceData entries against the interfaces file under the
 * test root and the ifconfig commands they ask for. RecordingCommandRunner keeps each command as a
 * Call, FakeInterfaceLookup supplies the interfaces, and FileWriteWatch reports writes under
 * /etc/network. Most tests call init, let the queued commands run with settle, then clear the
 * recorded calls and writes so only those caused by the next action are compared. The junction box
 * build rewrites the file after setting changes while other builds leave it, so several tests
 * branch on junctionBox().
 */
#include "hardware/ethernetinterfaces.h"
#include "fakeinterfacelookup.h"
#include "filewritewatch.h"
#include "hardware/ethinterfacedata.h"
#include "mainthreadwatch.h"
#include "recordingcommandrunner.h"
#include "system/systeminformation.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
const QString kFile = QStringLiteral("/etc/network/interfaces");

QStringList commandLines(const RecordingCommandRunner& runner)
{
    QStringList lines;
    for (const RecordingCommandRunner::Call& call : runner.calls)
        lines << call.program + ' ' + call.arguments.join('|');
    return lines;
}

// Lets the commands queued so far run: each starts once the one before it
// on the same interface has ended.
void settle(const RecordingCommandRunner& runner)
{
    // Starting at -1 makes the loop run at least once even when no call has been recorded yet.
    int seen = -1;
    // Stops after a round of five processEvents passes adds no call, e.g. call counts 0, 1, 3, 3
    // stop on the fourth round.
    while (seen != runner.calls.size()) {
        seen = runner.calls.size();
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
    }
}

// Decides the interface choice and whether setting changes are written back to the file.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}
} // namespace

// The network file kept in step with the Ethernet settings, and ifconfig.
class EthernetInterfacesTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test: removes /etc under the test root so every test starts without an
    // interfaces file, watches /etc/network for close-after-write, move-in and create, and drops
    // anything already reported.
    void init()
    {
        QDir(RootPath::resolve("/etc")).removeRecursively();
        m_watch.watch("/etc/network", IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
        m_watch.takeWrites();
    }

    void defaultFileIsLeftAlone()
    {
        QVERIFY(EsTest::writeBoardFile(kFile, EthernetInterfaces::defaultText().toUtf8()));
        // The test's own write is reported too, so it is taken before init runs.
        m_watch.takeWrites();
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        // init reads an unchanged default file without writing it back.
        QVERIFY(m_watch.takeWrites().isEmpty());
        QCOMPARE(EsTest::readBoardFile(kFile), EthernetInterfaces::defaultText().toUtf8());
        // This board's first port is not used.
        QCOMPARE(commandLines(runner), QStringList({ "ifconfig eth0|down" }));
        QCOMPARE(interfaces.interfaceByName("eth0")->IP(), QString("172.16.0.105"));
        QCOMPARE(interfaces.interfaceByName("eth0")->gateway(), QString("172.16.0.1"));
        QCOMPARE(interfaces.interfaceByName("eth1")->IP(), QString("172.16.1.105"));
        QCOMPARE(interfaces.interfaceByName("eth1")->netmask(), QString("255.255.255.0"));
        QVERIFY(interfaces.interfaceByName("eth1")->gateway().isEmpty());
    }

    void defaultTextShape()
    {
        // Exact lengths pin the default text, which other tests build their expected files from.
        QCOMPARE(EthernetInterfaces::loopbackText().size(), 209);
        QCOMPARE(EthernetInterfaces::defaultText().size(), 383);
        QCOMPARE(EthernetInterfaces::defaultText().split('\n').size(), 29);
    }

    void missingFileIsWrittenWithDefaults()
    {
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        // With the lookup's running list empty, eth1 is also taken down and brought up again.
        lookup.running.clear();
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        QCOMPARE(EsTest::readBoardFile(kFile), EthernetInterfaces::defaultText().toUtf8());
        QCOMPARE(commandLines(runner), QStringList({ "ifconfig eth0|down", "ifconfig eth1|down", "ifconfig eth1|up" }));
    }

    void macLineMakesTheFileRewrittenAndKept()
    {
        const QByteArray withMac = EthernetInterfaces::defaultText().toUtf8() + "\nhwaddress ether 00:1a:2B:3c:4d:5e";
        QVERIFY(EsTest::writeBoardFile(kFile, withMac));
        m_watch.takeWrites();
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        // The MAC line makes init write the file, yet the content comes out byte for byte as
        // before and the MAC keeps its mixed case.
        QVERIFY(!m_watch.takeWrites().isEmpty());
        QCOMPARE(EsTest::readBoardFile(kFile), withMac);
        QCOMPARE(interfaces.interfaceByName("eth1")->MAC(), QString("00:1a:2B:3c:4d:5e"));
    }

    void missingBlockKeepsDefaults()
    {
        // Only the loopback part and an eth0 block are given: eth0 takes the file's values, eth1
        // keeps its defaults, and the file is rewritten as the default text with eth0's address,
        // netmask and gateway replaced.
        QVERIFY(EsTest::writeBoardFile(kFile,
            EthernetInterfaces::loopbackText().toUtf8()
                + "\n\nauto eth0\niface eth0 inet static\naddress 10.1.2.3\n"
                  "netmask 255.255.0.0\ngateway 10.1.0.1\n"));
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        QCOMPARE(interfaces.interfaceByName("eth0")->IP(), QString("10.1.2.3"));
        QCOMPARE(interfaces.interfaceByName("eth1")->IP(), QString("172.16.1.105"));
        QCOMPARE(EsTest::readBoardFile(kFile),
            EthernetInterfaces::defaultText()
                .replace("172.16.0.105", "10.1.2.3")
                .replace("255.255.255.0\ngateway 172.16.0.1", "255.255.0.0\ngateway 10.1.0.1")
                .toUtf8());
    }

    void addressChanges_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("gateway");
        QTest::newRow("other network") << "10.0.0.5"
                                       << "10.0.0.1";
        QTest::newRow("same network") << "172.16.1.20"
                                      << "";
    }
    void addressChanges()
    {
        QFETCH(QString, ip);
        QFETCH(QString, gateway);
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        m_watch.takeWrites();
        // Calls and writes from init are cleared so only those caused by setIP are compared.
        runner.calls.clear();
        EthInterfaceData* eth1 = interfaces.interfaceByName("eth1");
        QSignalSpy changed(eth1, &EthInterfaceData::changedIP);
        eth1->setIP(ip);
        settle(runner);
        QCOMPARE(eth1->IP(), ip);
        QCOMPARE(eth1->gateway(), gateway);
        QCOMPARE(changed.size(), 1);
        // A single ifconfig call with the interface and the address as its two arguments.
        QCOMPARE(commandLines(runner), QStringList({ "ifconfig eth1|" + ip }));
        // Only the junction box keeps the file in step.
        const QByteArray file = EsTest::readBoardFile(kFile);
        if (junctionBox()) {
            QVERIFY(!m_watch.takeWrites().isEmpty());
            QVERIFY(file.contains("address " + ip.toUtf8()));
            // With no gateway the file ends at eth1's netmask line; with one it ends at the
            // gateway line.
            QCOMPARE(file.endsWith("netmask 255.255.255.0"), gateway.isEmpty());
            QCOMPARE(file.endsWith("\ngateway " + gateway.toUtf8()), !gateway.isEmpty());
        } else {
            QVERIFY(m_watch.takeWrites().isEmpty());
            // Outside the junction box the file stays as init wrote it from the defaults.
            QCOMPARE(file, EthernetInterfaces::defaultText().toUtf8());
        }
    }

    void otherSettingsCommands()
    {
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        runner.calls.clear();
        EthInterfaceData* eth1 = interfaces.interfaceByName("eth1");
        eth1->setNetmask("255.255.0.0");
        eth1->setGateway("172.16.1.254");
        eth1->setMAC("00:11:22:aa:bb:cc");
        settle(runner);
        // The gateway change issues no command; the MAC change takes the interface down, sets hw
        // ether and brings it up, in that order.
        QCOMPARE(commandLines(runner),
            QStringList({ "ifconfig eth1|netmask|255.255.0.0", "ifconfig eth1|down",
                "ifconfig eth1|hw|ether|00:11:22:aa:bb:cc", "ifconfig eth1|up" }));
        if (junctionBox())
            QVERIFY(EsTest::readBoardFile(kFile).endsWith("netmask 255.255.0.0\ngateway 172.16.1.254\n"
                                                          "hwaddress ether 00:11:22:aa:bb:cc"));
    }

    // Values reach ifconfig and the file only in their exact form.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("value");
        // Each row's value either carries extra arguments, line ends or a command separator, or is
        // not a well-formed address.
        QTest::newRow("IP with an extra argument") << "ip"
                                                   << "10.0.0.5 up";
        QTest::newRow("IP with a line end") << "ip"
                                            << "10.0.0.5\nup reboot";
        QTest::newRow("IP out of range") << "ip"
                                         << "10.0.0.256";
        QTest::newRow("netmask with a command") << "netmask"
                                                << "255.0.0.0;reboot";
        QTest::newRow("gateway with a line end") << "gateway"
                                                 << "10.0.0.1\npre-up reboot";
        QTest::newRow("MAC with a line end") << "mac"
                                             << "00:11:22:33:44:55\nup reboot";
        QTest::newRow("MAC too short") << "mac"
                                       << "00:11:22:33:44";
    }
    void refusedValues()
    {
        QFETCH(QString, setter);
        QFETCH(QString, value);
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        runner.calls.clear();
        m_watch.takeWrites();
        EthInterfaceData* eth1 = interfaces.interfaceByName("eth1");
        QSignalSpy rewrite(eth1, &EthInterfaceData::owerwriteInterfacesFile);
        // Any setter name other than ip, netmask or gateway goes to setMAC.
        if (setter == "ip")
            eth1->setIP(value);
        else if (setter == "netmask")
            eth1->setNetmask(value);
        else if (setter == "gateway")
            eth1->setGateway(value);
        else
            eth1->setMAC(value);
        // A refused value issues no command, emits no rewrite request, writes nothing and leaves
        // IP and MAC as they were.
        QVERIFY(runner.calls.isEmpty());
        QCOMPARE(rewrite.size(), 0);
        QVERIFY(m_watch.takeWrites().isEmpty());
        QCOMPARE(eth1->IP(), QString("172.16.1.105"));
        QVERIFY(eth1->MAC().isEmpty());
    }

    void ignoredChanges()
    {
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        runner.calls.clear();
        // "-/-" and the address eth1 already has are ignored; lo:1 only logs the address it is
        // given and keeps an empty IP; restarting lo:1 and changing an interface marked invalid
        // issue no command.
        interfaces.interfaceByName("eth1")->setIP("-/-");
        interfaces.interfaceByName("eth1")->setIP("172.16.1.105");
        QTest::ignoreMessage(QtDebugMsg, " EthInterfaceData IP : 127.0.0.9");
        interfaces.interfaceByName("lo:1")->setIP("127.0.0.9");
        interfaces.interfaceByName("lo:1")->restart();
        interfaces.interfaceByName("eth1")->setValid(false);
        interfaces.interfaceByName("eth1")->setIP("10.0.0.5");
        QVERIFY(runner.calls.isEmpty());
        QCOMPARE(interfaces.interfaceByName("lo:1")->IP(), QString());
    }

    // ifconfig may take long (up to 30 s a call): the main thread never waits
    // for it, and a MAC change still runs its commands one after the other.
    void commandsNeverHoldTheMainThread()
    {
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QVERIFY(interfaces.init());
        settle(runner);
        runner.calls.clear();
        runner.holdJobs = true;
        runner.setRunsHang(true);
        MainThreadWatch watch([&runner] { runner.releaseHungRuns(); });
        EthInterfaceData* eth1 = interfaces.interfaceByName("eth1");
        QSignalSpy changed(eth1, &EthInterfaceData::changedIP);
        eth1->setMAC("00:11:22:aa:bb:cc");
        eth1->setIP("172.16.1.20");
        // Both setters return while every command is held, so the main thread never waited on one.
        QVERIFY2(!watch.stalled(), "a command held the main thread");
        settle(runner);
        // Only the first MAC command has started; the rest wait for it to end.
        QCOMPARE(commandLines(runner), QStringList({ "ifconfig eth1|down" }));
        for (const char* next : { "ifconfig eth1|hw|ether|00:11:22:aa:bb:cc", "ifconfig eth1|up",
                 "ifconfig eth1|172.16.1.20" }) {
            // Finishing each held job starts the next command: hw ether, then up, then the IP
            // change queued behind the MAC change.
            QVERIFY(runner.finishHeldJob(runner.nextResult));
            settle(runner);
            QCOMPARE(commandLines(runner).last(), next);
        }
        // The sockets follow the new address once the interface has it.
        QCOMPARE(changed.size(), 0);
        QVERIFY(runner.finishHeldJob(runner.nextResult));
        QTRY_COMPARE(changed.size(), 1);
        // Four calls in total, and no stall at any point.
        QVERIFY(runner.calls.size() == 4 && !watch.stalled());
    }

    // The choice is available without init: the junction box uses eth1 as external and lo:1 as
    // internal, other builds use lo:2 for both, and eth0 is invalid in both cases.
    void interfaceChoicePerProgram()
    {
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        const QString external = interfaces.getExternalCommEthInterface()->name();
        const QString internal = interfaces.getInternalCommEthInterface()->name();
        if (junctionBox()) {
            QCOMPARE(external, QString("eth1"));
            QCOMPARE(internal, QString("lo:1"));
        } else {
            QCOMPARE(external, QString("lo:2"));
            QCOMPARE(internal, QString("lo:2"));
        }
        QVERIFY(!interfaces.interfaceByName("eth0")->valid());
    }

    void unwritableFileFailsInit()
    {
        // A plain file where /etc/network should be leaves no place for the interfaces file; init
        // fails, logs the exception and leaves that file unchanged.
        QDir(RootPath::resolve("/etc/network")).removeRecursively();
        QVERIFY(EsTest::writeBoardFile("/etc/network", "a file where the folder should be"));
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        EthernetInterfaces interfaces(nullptr, QString());
        QTest::ignoreMessage(QtDebugMsg, "Error initialising ethernet. Exception: 1");
        QVERIFY(!interfaces.init());
        QCOMPARE(EsTest::readBoardFile("/etc/network"), QByteArray("a file where the folder should be"));
    }

private:
    // Shared by all tests and reset in init().
    FileWriteWatch m_watch;
};

ES_TEST(EthernetInterfacesTest)
#include "ethernetinterfacestest.moc"
