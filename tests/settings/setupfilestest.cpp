/*
 * Tests how each child record of a setup tree is stored as its own file in the board's setup
 * folder and read back. The fixture roots KindSetupRoot and KindLocalRoot write one file per
 * child, with a JB_ or CU_ prefix, holding comma-separated name=value pairs. Reading skips
 * malformed entries, marks empty values invalid and keeps fields it is told to exclude. A missing
 * or unwritable file gives a debug line and leaves the values or the old file as they were.
 * DebugLines captures those lines, FileModesEnforced makes folder modes apply even to root, and
 * init empties the folder before each case.
 */
#include "recordkindfixtures.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
const QString kFolder = QStringLiteral("/opt/Setup_Files/TKA100/");

// Path as the board sees it, in the form the EsTest file helpers take.
QString boardFile(const QString& name)
{
    return kFolder + name;
}

// Path under RootPath, as used with QFile and as it appears in the debug lines.
QString realPath(const QString& name)
{
    return RootPath::resolve(kFolder + name);
}

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    // The handler is a lambda that captures nothing, so it can convert to a function pointer. That
    // is why the lines go into a static list. Every message is kept whatever its type, and the
    // previous handler returns on destruction, so only one instance may be alive at a time.
    DebugLines()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            s_lines.append(text);
        });
    }
    ~DebugLines() { qInstallMessageHandler(m_previous); }
    int count(const QString& line) const { return s_lines.count(line); }

private:
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList DebugLines::s_lines;

// Root ignores file modes. While this lives, the calling thread runs without
// that privilege, so that a read-only folder is read-only for the test too.
class FileModesEnforced
{
public:
    FileModesEnforced()
    {
        // Reads this thread's capability sets into m_saved. If that fails, nothing is changed and
        // m_changed stays false.
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Removes the three privileges that bypass file modes from the effective set only. All of
        // them fall in the first 32-bit word, so the second word stays as it was.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FileModesEnforced()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    // Version 3 uses two data words, and pid 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};
} // namespace

class SetupFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Every case starts without setup files.
        QDir folder(RootPath::resolve(kFolder));
        // Only the files are removed, so the folder itself stays in place for the writes.
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);
    }

    void eachLeafHasItsOwnFile()
    {
        KindSetupRoot setup;
        setup.getKX40Setup()->setKX40SerialNumber(4711);
        // Writing the root alone creates no file of its own. Only its children get files.
        setup.writeToFile();
        QVERIFY(!QFile::exists(realPath("JB_ESSetup.txt")));
        setup.writeAllChildrenToFiles();
        // The leaf's whole-object text, without tag and without line end.
        QCOMPARE(EsTest::readBoardFile(boardFile("JB_KX40Setup.txt")),
                 QByteArray("SystemName=TKA100,KX40SerialNumber=4711,SoftwareVersion=NOT_DEFINED,Group=3,"
                            "AlarmShallow=10.00"));
        // Each leaf's fields are written in a fixed order, and a double gets two decimals, so 10
        // is stored as "10.00".
        QVERIFY(QFile::exists(realPath("JB_AlertSetup.txt")));

        KindLocalRoot local;
        local.writeAllChildrenToFiles();
        QCOMPARE(EsTest::readBoardFile(boardFile("CU_DayDimmingSetup.txt")), QByteArray("ColorPalette=4,Brightness=205"));
        // Exactly the four child files exist, two from each root, and each is named by its prefix
        // and record.
        QCOMPARE(QDir(RootPath::resolve(kFolder)).entryList(QDir::Files),
                 QStringList({"CU_DayDimmingSetup.txt", "CU_NightDimmingSetup.txt", "JB_AlertSetup.txt",
                              "JB_KX40Setup.txt"}));
    }

    void valuesSurviveARestart()
    {
        {
            KindSetupRoot setup;
            setup.getKX40Setup()->setKX40SerialNumber(4711);
            setup.getKX40Setup()->setAlarmShallow(12.5);
            setup.getAlertSetup()->setGroup(6);
            setup.writeAllChildrenToFiles();
            KindLocalRoot local;
            local.getNightDimmingSetup()->setBrightness(6);
            local.writeAllChildrenToFiles();
        }
        // A fresh tree reads the files. AlertSetup keeps the factory serial 99999 while KX40Setup
        // gets 4711, which shows that each child reads only its own file.
        KindSetupRoot setup;
        setup.readAllChildrenFromFiles({});
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), 4711u);
        QCOMPARE(setup.getKX40Setup()->getAlarmShallow(), 12.5);
        QCOMPARE(setup.getAlertSetup()->getGroup(), 6);
        QCOMPARE(setup.getAlertSetup()->getKX40SerialNumber(), 99999u);
        KindLocalRoot local;
        local.readAllChildrenFromFiles({});
        QCOMPARE(local.getNightDimmingSetup()->getBrightness(), 6);
        QCOMPARE(local.getDayDimmingSetup()->getBrightness(), 205);
    }

    // A stored text with a blank once cut the rest of the file off.
    void textWithBlankKeepsLaterFields()
    {
        {
            KindSetupRoot setup;
            setup.getKX40Setup()->setSystemName("My Ship");
            setup.getKX40Setup()->setKX40SerialNumber(4711);
            setup.getKX40Setup()->setSoftwareVersion("SW-Q442_1.1.0.9");
            // Group 0 differs from the factory 3, so reading it back shows that a zero value is
            // taken. AlarmShallow was never set and must read back as 10.0.
            setup.getKX40Setup()->setGroup(0);
            setup.writeAllChildrenToFiles();
        }
        KindSetupRoot setup;
        setup.readAllChildrenFromFiles({});
        KindUnitSetup* unit = setup.getKX40Setup();
        QCOMPARE(unit->getSystemName(), QString("My Ship"));
        QCOMPARE(unit->getKX40SerialNumber(), 4711u);
        QCOMPARE(unit->getSoftwareVersion(), QString("SW-Q442_1.1.0.9"));
        QCOMPARE(unit->getGroup(), 0);
        QCOMPARE(unit->getAlarmShallow(), 10.0);
    }

    // The factory values are TKA100, 99999 and 3. An empty value leaves the field unchanged and
    // marks it invalid. A bare name, an unknown name or an empty entry is skipped. A value that
    // fails to convert keeps the factory value, and a truncated file keeps the fields before the
    // cut.
    void fileContents_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<uint>("serialNumber");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("groupValid");
        QTest::newRow("every field") << QByteArray("SystemName=Bridge,KX40SerialNumber=12,SoftwareVersion=V2,Group=1,"
                                                   "AlarmShallow=5.50")
                                     << "Bridge" << 12u << 1 << true;
        QTest::newRow("blank inside a text") << QByteArray("SystemName=My Ship,KX40SerialNumber=12,Group=1")
                                             << "My Ship" << 12u << 1 << true;
        QTest::newRow("line end") << QByteArray("KX40SerialNumber=12,Group=1\n") << "TKA100" << 12u << 1 << true;
        QTest::newRow("windows line end") << QByteArray("Group=1,KX40SerialNumber=12\r\n") << "TKA100" << 12u << 1
                                          << true;
        QTest::newRow("empty value: invalid, unchanged") << QByteArray("Group=,KX40SerialNumber=12") << "TKA100"
                                                         << 12u << 3 << false;
        QTest::newRow("name alone skipped") << QByteArray("Group,KX40SerialNumber=12") << "TKA100" << 12u << 3
                                            << true;
        QTest::newRow("unknown field skipped") << QByteArray("Depth=4,KX40SerialNumber=12") << "TKA100" << 12u << 3
                                               << true;
        QTest::newRow("value that does not convert") << QByteArray("KX40SerialNumber=abc,Group=1") << "TKA100"
                                                     << 99999u << 1 << true;
        QTest::newRow("empty entry skipped") << QByteArray("KX40SerialNumber=12,,Group=1") << "TKA100" << 12u << 1
                                             << true;
        QTest::newRow("truncated") << QByteArray("SystemName=Bridge,KX40Seri") << "Bridge" << 99999u << 3 << true;
        QTest::newRow("garbage") << (QByteArray("\x01\xff\xfe;;==,,\x7f garbage") + '\0' + "=tail") << "TKA100" << 99999u << 3
                                 << true;
        QTest::newRow("empty file") << QByteArray() << "TKA100" << 99999u << 3 << true;
    }
    void fileContents()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, systemName);
        QFETCH(uint, serialNumber);
        QFETCH(int, group);
        QFETCH(bool, groupValid);
        QVERIFY(EsTest::writeBoardFile(boardFile("JB_KX40Setup.txt"), content));
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        unit->readFromFile();
        QCOMPARE(unit->getSystemName(), systemName);
        QCOMPARE(unit->getKX40SerialNumber(), serialNumber);
        QCOMPARE(unit->getGroup(), group);
        QCOMPARE(unit->propertyIsValid("Group"), groupValid);
        // Only the "every field" row sets SoftwareVersion, so every other row keeps NOT_DEFINED.
        QCOMPARE(unit->getSoftwareVersion(), QString(content.startsWith("SystemName=Bridge,KX40SerialNumber=12")
                                                         ? "V2"
                                                         : "NOT_DEFINED"));
    }

    void missingFileKeepsFactoryValues()
    {
        KindSetupRoot setup;
        // Group is set away from its factory value, so the check after reading shows that a
        // missing file leaves the current values in place.
        setup.getAlertSetup()->setGroup(5);
        {
            DebugLines lines;
            setup.readAllChildrenFromFiles({});
            // Each missing file is logged exactly once.
            QCOMPARE(lines.count("Problem opening file for reading: " + realPath("JB_KX40Setup.txt")), 1);
            QCOMPARE(lines.count("Problem opening file for reading: " + realPath("JB_AlertSetup.txt")), 1);
        }
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), 99999u);
        QCOMPARE(setup.getAlertSetup()->getGroup(), 5);
    }

    void excludedFieldsKeepTheirValues()
    {
        const QByteArray content("SystemName=Bridge,KX40SerialNumber=12,Group=1");
        QVERIFY(EsTest::writeBoardFile(boardFile("JB_KX40Setup.txt"), content));
        QVERIFY(EsTest::writeBoardFile(boardFile("JB_AlertSetup.txt"), content));
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        unit->setGroup(6);
        // The names given are excluded: Group keeps 6 and SystemName its factory value, while the
        // serial is read.
        unit->readFromFile({"Group", "SystemName"});
        QCOMPARE(unit->getGroup(), 6);
        QCOMPARE(unit->getSystemName(), QString("TKA100"));
        QCOMPARE(unit->getKX40SerialNumber(), 12u);

        // In a tree: a name list keeps those fields, an empty list the whole record.
        KindSetupRoot tree;
        // Maps each record to the fields it keeps. The KX40 serial stays at 99999 while SystemName
        // is read, and the empty list for AlertSetup leaves the whole record unread, even though
        // its file exists.
        tree.readAllChildrenFromFiles({{tree.getKX40Setup(), {"KX40SerialNumber"}}, {tree.getAlertSetup(), {}}});
        QCOMPARE(tree.getKX40Setup()->getSystemName(), QString("Bridge"));
        QCOMPARE(tree.getKX40Setup()->getKX40SerialNumber(), 99999u);
        QCOMPARE(tree.getAlertSetup()->getSystemName(), QString("TKA100"));
        QCOMPARE(tree.getAlertSetup()->getGroup(), 3);
    }

    void unwritableFolderKeepsTheOldFile()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        unit->setKX40SerialNumber(1);
        unit->writeToFile();
        const QByteArray old = EsTest::readBoardFile(boardFile("JB_KX40Setup.txt"));
        QVERIFY(old.contains("KX40SerialNumber=1,"));

        const QString folder = RootPath::resolve(kFolder);
        const QFile::Permissions modes = QFile::permissions(folder);
        // Makes the folder read and enter only for everyone, so no file can be created or replaced
        // in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        bool writable = false;
        {
            FileModesEnforced enforced;
            QFile probe(folder + "probe");
            // Probes whether the modes really hold. If the capabilities could not be dropped, the
            // probe opens and the case is skipped.
            writable = probe.open(QIODevice::WriteOnly);
            if (writable) {
                probe.close();
                probe.remove();
            } else {
                unit->setKX40SerialNumber(2);
                // The failed write must log this exact line, and the line is then not counted as a
                // failure.
                QTest::ignoreMessage(QtDebugMsg,
                                     qPrintable("Problem opening file for writing: " + realPath("JB_KX40Setup.txt")));
                unit->writeToFile();
            }
        }
        // Modes are restored before any skip, so later cases can still write to the folder.
        QFile::setPermissions(folder, modes);
        if (writable)
            QSKIP("file modes are not enforced for this user");
        QCOMPARE(EsTest::readBoardFile(boardFile("JB_KX40Setup.txt")), old);
        // The old contents stay, and no other file is left behind by the failed write.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"JB_KX40Setup.txt"}));
    }
};

ES_TEST(SetupFilesTest)
#include "setupfilestest.moc"
