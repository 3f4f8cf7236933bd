/*
 * Qt Test cases check that the settings tree refuses bad values, keeps its stored secrets and
 * survives damaged setup files. Most cases drive the global ESSetup tree through a fresh
 * SerializationControllerFixture, whose controller reads single-property texts and whose sentTexts
 * records what was passed on. They then compare property values, validity flags, stored files and
 * sent texts. Several outcomes depend on SystemInformation::isSoftwareJB(): on the junction box,
 * files are written, texts are forwarded and damaged files are set aside; elsewhere none of this
 * happens. Cases that change the shared tree put the old values back in cleanup or at the end, so
 * later cases start from the same values. StoredSecretsTest replaces the clock with the static
 * s_now, so lock-outs are tested without waiting.
 */
#include "fixturerecords.h"
#include "messagecapture.h"
#include "serializationcontrollerfixture.h"
#include "settings/esalertsetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/maintenancepassword.h"
#include "settings/setupsetname.h"
#include "system/systeminformation.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {
// Board folder that EsTest::readBoardFile reads junction-box setup files from; file names are
// appended to it directly, so it ends with a slash.
const QString kSetupFolder = QStringLiteral("/opt/Setup_Files/TKA100/");

// Global tree shared by every test in both files, so any value a case leaves behind is seen by the
// next case.
ESSetup* rootSetup()
{
    return ESDataClass::instance()->getESSetup();
}

// Walks comma-separated field names down from the root, e.g. "SetupSetup,OptionsSetup" gives the
// root's SetupSetup child, then that child's OptionsSetup child. The same comma form is spliced
// into the controller text in refusedValueLeavesNoTrace.
SerializableClass* recordAt(const QString& path)
{
    SerializableClass* record = rootSetup();
    for (const QString& name : path.split(','))
        record = record->childOfField(name);
    return record;
}

// The record's own file, wherever its tree was made.
QByteArray storedFile(const SerializableClass* record)
{
    // A missing or unreadable file gives an empty array, so "no file before and none after"
    // compares equal and counts as untouched.
    QFile file(record->directory() + record->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A leaf that counts how often it is written to its file.
class CountedLeaf : public DayDimming
{
    Q_OBJECT
public:
    CountedLeaf(QObject* parent, const QString& name)
        : DayDimming(parent, name)
    {
    }
    // Counts the write, then still calls DayDimming's own write, so the file is produced as usual
    // and the count only observes it.
    void writeToFile(const QString& directory) override
    {
        ++writes;
        DayDimming::writeToFile(directory);
    }
    int writes = 0;
};

// Three levels: root, a record with children, and leaves.
class ThreeLevelRoot : public FixtureRecord
{
    Q_OBJECT
public:
    // Middle has two counted leaves and DirectLeaf hangs straight off the root, so a write is
    // tested through a container and without one. The QObject parents own every child, so deleting
    // the root deletes all of them.
    ThreeLevelRoot()
        : FixtureRecord(nullptr, QStringLiteral("ThreeLevelRoot"), QStringLiteral("Type_Local"))
    {
        auto* middle = new FixtureRecord(this, QStringLiteral("Middle"));
        first = new CountedLeaf(middle, QStringLiteral("FirstLeaf"));
        second = new CountedLeaf(middle, QStringLiteral("SecondLeaf"));
        direct = new CountedLeaf(this, QStringLiteral("DirectLeaf"));
    }
    CountedLeaf* first = nullptr;
    CountedLeaf* second = nullptr;
    CountedLeaf* direct = nullptr;
};
} // namespace

// Texts from the display reach the junction box's setup as single-property
// texts: one that a field refuses must leave no trace, since the property
// system reports every write as done.
class RefusedSettingTextTest : public QObject
{
    Q_OBJECT
private:
    // Recreated in init for each data row, so sentTexts starts empty and holds only what that
    // row's text caused.
    std::unique_ptr<SerializationControllerFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<SerializationControllerFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Each row gives a comma path below ESSetup, a field name, the text value sent, and whether
    // the field should take it.
    void refusedValueLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("applied");
        QTest::newRow("address with a command") << "KX40Setup" << "IP" << "10.0.0.1;reboot" << false;
        QTest::newRow("name with a blank") << "KX40Setup" << "SystemName" << "My Ship" << false;
        QTest::newRow("set name leaving its folder") << "SetupSetup,OptionsSetup" << "SetupSave"
                                                     << "../../../etc/x" << false;
        QTest::newRow("set name with a slash") << "SetupSetup,OptionsSetup" << "SetupRestore" << "a/b" << false;
        // Each character that would break the sentence the text travels in.
        QTest::newRow("backslash") << "KX40Setup" << "SystemName" << "Ship\\1" << false;
        QTest::newRow("asterisk") << "KX40Setup" << "SystemName" << "Ship*1" << false;
        QTest::newRow("dollar") << "KX40Setup" << "SystemName" << "Ship$1" << false;
        QTest::newRow("exclamation mark") << "KX40Setup" << "SystemName" << "Ship!1" << false;
        QTest::newRow("tilde") << "KX40Setup" << "SystemName" << "Ship~1" << false;
        // One character longer than the factory value checked in factoryValues.
        QTest::newRow("always-accepted SFI too long") << "KX40Setup" << "AlwaysAcceptedSFI" << "KV11111" << false;
        // Refused because the field only takes the hashed stored form, as storedFormIsChecked
        // shows.
        QTest::newRow("password in clear") << "KX40Setup" << "MaintenancePasswordHash" << "quintal" << false;
        // Numbers that convert but that no field may hold.
        QTest::newRow("not a number") << "AlertSetup" << "AlarmShallow" << "nan" << false;
        QTest::newRow("infinite") << "AlertSetup" << "AlarmShallow" << "inf" << false;
        QTest::newRow("above the field's limit") << "AlertSetup" << "AlarmShallow" << "100.5" << false;
        QTest::newRow("below the field's limit") << "AlertSetup" << "AlarmShallow" << "0.5" << false;
        // 4294967296 is 2^32, one past the largest 32-bit unsigned value, so a plain conversion
        // would wrap it to 0.
        QTest::newRow("unsigned that wraps") << "KX40Setup" << "KX40SerialNumber" << "4294967296" << false;
        QTest::newRow("negative unsigned") << "KX40Setup" << "KX40SerialNumber" << "-1" << false;
        // The same path takes a sound value.
        QTest::newRow("sound name") << "KX40Setup" << "SystemName" << "Harbour1" << true;
        QTest::newRow("sound limit") << "AlertSetup" << "AlarmShallow" << "21.5" << true;
        // Zero is accepted although 0.5 is refused above, so switching off lies outside the
        // field's normal range.
        QTest::newRow("limit switched off") << "AlertSetup" << "AlarmShallow" << "0" << true;
        // 4294967295 is 2^32 - 1, the largest value that fits without wrapping.
        QTest::newRow("largest serial number") << "KX40Setup" << "KX40SerialNumber" << "4294967295" << true;
        QTest::newRow("sound set name") << "SetupSetup,OptionsSetup" << "SetupSave" << "Harbour" << true;
    }
    void refusedValueLeavesNoTrace()
    {
        QFETCH(QString, record);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, applied);
        SerializableClass* owner = recordAt(record);
        QVERIFY(owner);
        // The program's tree keeps the folder of the test root it was made
        // under; that root may be gone.
        const bool folderMissing = !QDir(owner->directory()).exists();
        // The folder is created only when missing, and the guard below removes it only in that
        // case. The guard also runs when a failed QVERIFY or QCOMPARE returns early.
        if (folderMissing)
            QVERIFY(QDir().mkpath(owner->directory()));
        const auto removeMadeFolder = qScopeGuard([&] {
            if (folderMissing)
                QDir(owner->directory()).removeRecursively();
        });
        // Kept so the field can be set back at the end and compared with when the write is
        // refused.
        const QVariant before = owner->property(field.toLatin1().constData());
        // Cleared first, so that at the check below a true flag can only come from this write; a
        // refused write must leave it false.
        owner->setPropertyValid(field, false);
        const QByteArray fileBefore = storedFile(owner);
        // For example: "Type_Setup,SingleProperty,ESSetup,KX40Setup,SystemName=Harbour1".
        const QString text = "Type_Setup,SingleProperty,ESSetup," + record + "," + field + "=" + value;

        m_fixture->controller->deserializeData(text);

        // Off the junction box, an accepted value changes only memory: no file is written and
        // nothing is sent on.
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        // Compared as strings, so an accepted value must read back exactly as sent, e.g. "21.5"
        // stays "21.5".
        QCOMPARE(owner->property(field.toLatin1().constData()).toString(), applied ? value : before.toString());
        QCOMPARE(owner->propertyIsValid(field), applied);
        QCOMPARE(storedFile(owner) != fileBefore, applied && junctionBox);
        // When applied on the junction box, exactly the incoming text is passed on once; otherwise
        // nothing is sent.
        QCOMPARE(m_fixture->sentTexts, applied && junctionBox ? QStringList{text} : QStringList());
        // Puts the old value back in the shared tree for the next row.
        owner->setProperty(field.toLatin1().constData(), before);
    }
};

// The deep alert's lower limit follows the shallow alarm, as in the
// display's editor, not the definition's fixed minimum.
class DeepAlertLimitTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SerializationControllerFixture> m_fixture;

    static ESAlertSetup* alerts() { return rootSetup()->getAlertSetup(); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<SerializationControllerFixture>();
        // Called for each row together with the fresh fixture, so every row starts from the same
        // timestamps.
        ESDataClass::instance()->resetSetupTimestamps();
    }
    void cleanup()
    {
        m_fixture.reset();
        // Puts the shared alert record back to a shallow alarm of 10 and a switched-off deep alert
        // for the cases that follow.
        alerts()->setAlarmShallow(10.0);
        alerts()->setAlertDeep(0.0);
    }

    void deepAlertFollowsTheShallowAlarm_data()
    {
        QTest::addColumn<double>("shallow");
        QTest::addColumn<QString>("deep");
        QTest::addColumn<bool>("applied");
        // With a shallow alarm of 10, the lowest deep alert accepted is 15 (shallow + 5): 15
        // passes and 14.5 fails.
        QTest::newRow("the editor's default") << 10.0 << "50" << true;
        QTest::newRow("5 m below the shallow alarm") << 10.0 << "15" << true;
        QTest::newRow("closer to the shallow alarm") << 10.0 << "14.5" << false;
        // With the shallow alarm at 60, the lowest accepted value is 65, so 55.5 is refused even
        // though it lies within the fixed range.
        QTest::newRow("above the shallow alarm") << 60.0 << "55.5" << false;
        // Zero switches the alert off and is accepted whatever the shallow alarm is.
        QTest::newRow("switched off") << 60.0 << "0" << true;
        QTest::newRow("deepest") << 10.0 << "6000" << true;
        QTest::newRow("beyond the deepest") << 10.0 << "6000.5" << false;
        QTest::newRow("not a number") << 10.0 << "nan" << false;
    }
    void deepAlertFollowsTheShallowAlarm()
    {
        QFETCH(double, shallow);
        QFETCH(QString, deep);
        QFETCH(bool, applied);
        alerts()->setAlarmShallow(shallow);
        // Preset to 100, a value no row sends, so a refused write shows as an unchanged 100.
        alerts()->setAlertDeep(100.0);

        m_fixture->controller->deserializeData("Type_Setup,SingleProperty,ESSetup,AlertSetup,AlertDeep=" + deep);

        QCOMPARE(alerts()->getAlertDeep(), applied ? deep.toDouble() : 100.0);
    }
};

// Setup set names become folder names on the storage device.
class SetupSetNameTest : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Accepted names are 2 to 20 ASCII letters or digits, plus the single "_" idle mark.
        QTest::newRow("letters and digits") << "Harbour2" << true;
        QTest::newRow("shortest") << "ab" << true;
        QTest::newRow("longest") << QString(20, 'z') << true;
        // Accepted although other one-character names are refused.
        QTest::newRow("idle mark") << "_" << true;
        QTest::newRow("one character") << "a" << false;
        QTest::newRow("too long") << QString(21, 'z') << false;
        QTest::newRow("parent folder") << "../../../etc/x" << false;
        QTest::newRow("dots only") << ".." << false;
        QTest::newRow("slash") << "ab/cd" << false;
        // What the editor's "[A-z]" lets through.
        QTest::newRow("bracket") << "ab[cd" << false;
        QTest::newRow("backslash") << "ab\\cd" << false;
        QTest::newRow("caret") << "ab^cd" << false;
        QTest::newRow("underscore inside") << "ab_cd" << false;
        QTest::newRow("backtick") << "ab`cd" << false;
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("Hafen\xc3\xa4") << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // A standalone record outside the global tree, so nothing here needs restoring.
        ESOptionsSetup options(nullptr, "OptionsSetup");
        // Both fields are first set to "_", so a refused name shows as "_" staying in place.
        options.setSetupSave(QStringLiteral("_"));
        options.setSetupRestore(QStringLiteral("_"));
        options.setSetupSave(name);
        options.setSetupRestore(name);
        QCOMPARE(options.getSetupSave(), accepted ? name : QString("_"));
        QCOMPARE(options.getSetupRestore(), accepted ? name : QString("_"));

        // A real name gives base + name + "/"; a refused name and the idle mark both give an empty
        // string, so no folder is made for them.
        const QString folder = SetupSetName::folderFor("/media/usb/Saved_Setup_Files/", name);
        if (accepted && name != "_")
            QCOMPARE(folder, "/media/usb/Saved_Setup_Files/" + name + "/");
        else
            QVERIFY(folder.isEmpty());
    }
};

// The always-accepted SFI and the maintenance password are stored settings
// of the junction-box setup, with their factory values.
class StoredSecretsTest : public QObject
{
    Q_OBJECT
private:
    // Fake clock handed to MaintenancePassword as a function pointer; tests move it forward by
    // hand instead of sleeping.
    static qint64 s_now;
    static qint64 now() { return s_now; }

private slots:
    // Reset for each test function, so time advanced in one case does not carry into the next.
    void init() { s_now = 1000000; }

    void factoryValues()
    {
        ESKX40Setup unit(nullptr, "KX40Setup");
        // Fills the fields from the definitions' defaults; without this, the getters would not yet
        // hold the factory values.
        unit.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(unit.getAlwaysAcceptedSFI(), QString("KV1111"));
        QCOMPARE(unit.getMaintenancePasswordHash(), MaintenancePassword::DefaultHash);
        QVERIFY(MaintenancePassword::matches(unit.getMaintenancePasswordHash(), "quintal"));
        // The stored line holds only the hash, never the clear password.
        QVERIFY(!unit.serializePropertiesForFile().contains("quintal"));
    }

    // Both survive a restart: the junction box stores them, the next start
    // reads them back, and the SFI list follows the stored SFI.
    void survivesARestart()
    {
        // The first ESSetup is destroyed at the end of this block before the second is built. The
        // second's construction must therefore read the file back from the board folder for the
        // checks that follow to pass.
        const QString newHash = MaintenancePassword::hashed("harbour7");
        {
            ESSetup first(nullptr, "ESSetup");
            first.getKX40Setup()->setAlwaysAcceptedSFI("KV2222");
            first.getKX40Setup()->setMaintenancePasswordHash(newHash);
            first.getKX40Setup()->writeToFile();
        }
        ESSetup second(nullptr, "ESSetup");
        QCOMPARE(second.getKX40Setup()->getAlwaysAcceptedSFI(), QString("KV2222"));
        QCOMPARE(second.getKX40Setup()->getMaintenancePasswordHash(), newHash);
        // Built on the re-read setup, so verify checks against the hash stored in that record
        // rather than the factory hash.
        MaintenancePassword password(second.getKX40Setup(), &StoredSecretsTest::now);
        QVERIFY(password.verify("harbour7"));
        const QByteArray stored = EsTest::readBoardFile(kSetupFolder + "JB_KX40Setup.txt");
        // The trailing comma shows another field follows, so the value is stored whole and not as
        // a prefix of a longer one.
        QVERIFY(stored.contains("AlwaysAcceptedSFI=KV2222,"));
        QVERIFY(stored.contains("MaintenancePasswordHash=" + newHash.toLatin1()));
        QVERIFY(!stored.contains("harbour7"));
    }

    void sfiListFollowsTheSetting()
    {
        ESKX40Setup* unit = rootSetup()->getKX40Setup();
        // Built before the setting changes and still sees the new SFI, so the list reads the
        // setting each time rather than keeping a copy.
        ListOfSfisOnNetwork list;
        QVERIFY(list.isAlwaysAcceptedSfi("KV1111"));
        unit->setAlwaysAcceptedSFI("KV3333");
        QVERIFY(!list.isAlwaysAcceptedSfi("KV1111"));
        QVERIFY(list.isAlwaysAcceptedSfi("KV3333"));
        QCOMPARE(list.getAlwaysAcceptedSfis(), QStringList{"KV3333"});
        // Puts the factory SFI back in the shared tree.
        unit->setAlwaysAcceptedSFI("KV1111");
    }

    void passwordIsCheckedAgainstTheHash_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("factory password") << "quintal" << true;
        QTest::newRow("capital letter") << "Quintal" << false;
        QTest::newRow("trailing blank") << "quintal " << false;
        QTest::newRow("empty") << "" << false;
        // Typing the stored hash itself is refused, because the typed text is hashed before it is
        // compared.
        QTest::newRow("the hash itself") << MaintenancePassword::DefaultHash << false;
    }
    void passwordIsCheckedAgainstTheHash()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // With no setup record, verify falls back to the factory hash, which the first row's
        // password matches.
        MaintenancePassword password(nullptr, &StoredSecretsTest::now);
        QCOMPARE(password.verify(typed), accepted);
    }

    // Wrong entries lock further attempts out for 1 s, doubling up to 60 s;
    // attempts meanwhile are refused unchecked, and nothing waits.
    void wrongEntriesAreSlowedDown()
    {
        MaintenancePassword password(nullptr, &StoredSecretsTest::now);
        // Lock-outs go 1000, 2000, then in the loop 4000, 8000, 16000, 32000, and 64000 capped to
        // 60000 for the last four wrong entries, ending at 60000.
        QCOMPARE(password.check("wrong"), MaintenancePassword::Outcome::Wrong);
        QCOMPARE(password.lockOutRemainingMs(), 1000);
        // One millisecond of lock-out is left, so even the right password is refused as LockedOut
        // without being checked.
        s_now += 999;
        QCOMPARE(password.check("quintal"), MaintenancePassword::Outcome::LockedOut);
        s_now += 1;
        QCOMPARE(password.check("wrong"), MaintenancePassword::Outcome::Wrong);
        QCOMPARE(password.lockOutRemainingMs(), 2000);
        for (int i = 0; i < 8; ++i) {
            s_now += password.lockOutRemainingMs();
            QCOMPARE(password.check("wrong"), MaintenancePassword::Outcome::Wrong);
        }
        QCOMPARE(password.lockOutRemainingMs(), 60000);
        s_now += 60000;
        // After the full 60 s wait, the right password succeeds and resets the run of wrong
        // entries, so the next wrong entry starts again at 1 s.
        QVERIFY(password.verify("quintal"));
        QCOMPARE(password.wrongEntriesInARow(), 0);
        QCOMPARE(password.check("wrong"), MaintenancePassword::Outcome::Wrong);
        QCOMPARE(password.lockOutRemainingMs(), 1000);
    }

    void storedFormIsChecked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("factory hash") << MaintenancePassword::DefaultHash << true;
        QTest::newRow("new hash") << MaintenancePassword::hashed("harbour7") << true;
        QTest::newRow("clear text") << "quintal" << false;
        // Only lower-case hex is accepted in the stored form.
        QTest::newRow("upper-case hex") << MaintenancePassword::DefaultHash.toUpper() << false;
        // The round count must lie between 999 and 100001, both excluded; both rows use the same
        // salt, so only the round count differs.
        QTest::newRow("too many rounds") << MaintenancePassword::hashed("a", "0123456789abcdef", 100001) << false;
        QTest::newRow("too few rounds") << MaintenancePassword::hashed("a", "0123456789abcdef", 999) << false;
        // Two characters short of a valid key, which makes the form invalid.
        QTest::newRow("short key") << MaintenancePassword::DefaultHash.chopped(2) << false;
    }
    void storedFormIsChecked()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        ESKX40Setup unit(nullptr, "KX40Setup");
        unit.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        unit.setMaintenancePasswordHash(text);
        // A refused form leaves the factory hash that the default pass set just before.
        QCOMPARE(unit.getMaintenancePasswordHash(), accepted ? text : MaintenancePassword::DefaultHash);
    }

    // Neither the typed text nor the stored hash reaches the log.
    void secretsAreNotLogged()
    {
        MessageCapture log;
        ESKX40Setup unit(nullptr, "KX40Setup");
        unit.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        // A clear-text value refused here must not be echoed into the log as part of the refusal.
        unit.setMaintenancePasswordHash("quintal");
        // Preset to true, so the false after the call shows the call itself reported the refusal.
        bool applied = true;
        unit.deserializeSinglePropertyAndGetOwnerObject("Type_Setup,MaintenancePasswordHash=secret1", &applied);
        QVERIFY(!applied);
        MaintenancePassword password(&unit, &StoredSecretsTest::now);
        password.verify("secret2");
        // Moves past the 1 s lock-out from the wrong entry, so the second verify is really checked
        // and reaches any logging of a check.
        s_now += 5000;
        password.verify("quintal");
        const QString all = log.taken().join('\n');
        QVERIFY(!all.contains("quintal"));
        QVERIFY(!all.contains("secret"));
        // Also checks the part of the hash from its fourth colon-separated field on, so no part of
        // the stored key leaks either.
        QVERIFY(!all.contains(MaintenancePassword::DefaultHash.section(':', 3)));
    }
};
qint64 StoredSecretsTest::s_now = 0;

// Writing a whole tree writes each record's file once.
class WriteEachFileOnceTest : public QObject
{
    Q_OBJECT
private slots:
    void eachLeafOnce()
    {
        // Records here start unwritten. writeAllChildrenToFiles must not write a leaf a second
        // time on its way through Middle, and DirectLeaf must be reached too.
        ThreeLevelRoot root;
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        root.writeAllChildrenToFiles();
        QCOMPARE(root.first->writes, 1);
        QCOMPARE(root.second->writes, 1);
        QCOMPARE(root.direct->writes, 1);
        QVERIFY(!EsTest::readBoardFile(kSetupFolder + "CU_FirstLeaf.txt").isEmpty());
        // A container record has no file of its own; only leaves are stored.
        QVERIFY(EsTest::readBoardFile(kSetupFolder + "CU_Middle.txt").isEmpty());
    }
};

// A setup file that cannot be read as it is: the record keeps its values, the
// log says which file, what was wrong and what is used, and the junction box
// keeps the file aside so that its next save succeeds.
class DamagedSetupFileTest : public QObject
{
    Q_OBJECT
private:
    static EsTransducerSetup* transducer()
    {
        // Both the test and the global tree share this record's file, so every case here writes
        // only that file and its set-aside copies.
        return rootSetup()->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
    }
    // The program's tree keeps the folder of the test root it was made under.
    static QString path() { return transducer()->directory() + transducer()->fileName(); }
    // True only when the file opens and every byte is written.
    static bool writeFile(const QByteArray& content)
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    // Lists both files and folders, since a folder standing where the file belongs is moved aside
    // under the same ".damaged-" name pattern.
    static QStringList setAside()
    {
        return QDir(transducer()->directory())
            .entryList({transducer()->fileName() + ".damaged-*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    static void clearAside()
    {
        for (const QString& name : setAside())
            QFileInfo(transducer()->directory() + name).isDir()
                ? (void)QDir(transducer()->directory() + name).removeRecursively()
                : (void)QFile::remove(transducer()->directory() + name);
    }

private slots:
    void init()
    {
        // Recreated because the folder of the test root the tree was made under may no longer
        // exist.
        QVERIFY(QDir().mkpath(transducer()->directory()));
        clearAside();
        // Known values that a refused read must leave unchanged; the checks compare against 1.23
        // and 2222.
        transducer()->setDraft(1.23);
        transducer()->setSensorSampleNumber(2222);
    }
    void cleanup()
    {
        // Write access is given back first, so the unreadable-file case can be removed. Removing
        // as a folder and then as a file covers whichever one is in place.
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(path()).removeRecursively();
        QFile::remove(path());
        clearAside();
    }

    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<double>("draft");
        QTest::newRow("empty") << QByteArray() << "is empty" << 1.23;
        QTest::newRow("random bytes") << QByteArray("\x8f\x01\xfe\xff\x13\x99garbage", 13) << "is not text" << 1.23;
        QTest::newRow("text without a field") << QByteArray("hello world, nothing here") << "holds no field" << 1.23;
        // 300 KiB of 'x', which the reader refuses for its size alone.
        QTest::newRow("too large") << QByteArray(300 * 1024, 'x') << "is too large" << 1.23;
        // The content is empty here and is built in the test from the writer's own line.
        QTest::newRow("cut inside a value") << QByteArray() << "is cut short" << 1.23;
    }
    void damagedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QFETCH(double, draft);
        if (QByteArray(QTest::currentDataTag()) == "cut inside a value") {
            // The writer's own line cut inside the draft's value: "Draft=4.50"
            // becomes "Draft=4.5", which would read as a sound value.
            const QStringList entries = transducer()->serializePropertiesForFile().split(',');
            QVERIFY(entries.value(1).startsWith("Draft="));
            content = (entries.at(0) + ",Draft=4.50").chopped(1).toUtf8();
        }
        QVERIFY(writeFile(content));
        MessageCapture log;
        transducer()->readFromFile();

        QCOMPARE(transducer()->getDraft(), draft);
        QCOMPARE(transducer()->getSensorSampleNumber(), 2222);
        // Exactly one log line names this file, and it says which problem was found.
        const QStringList lines = log.taken().filter(path());
        QVERIFY2(lines.size() == 1 && lines.first().contains(problem), qPrintable(log.taken().join('\n')));
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        QCOMPARE(setAside().size(), junctionBox ? 1 : 0);
        if (!junctionBox)
            return;
        // On the junction box the same log line names the set-aside file, so the report points to
        // where the data went.
        QVERIFY(lines.first().contains(setAside().first()));
        QFile kept(transducer()->directory() + setAside().first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The set-aside file holds the damaged bytes unchanged, and nothing is left in the file's
        // place, so the next save can create it.
        QCOMPARE(kept.readAll(), content);
        QVERIFY(!QFile::exists(path()));
    }

    // The writer's own line is read back whole: doubles are written with two
    // decimals, also those whose limits are whole numbers.
    void writersOwnLineIsReadWhole()
    {
        // Values that differ from the defaults, so reading the line back must change them;
        // TvgValue has whole-number limits, yet it is written "15.00".
        transducer()->setTvgValue(15.0);
        transducer()->setDraft(4.5);
        QString line = transducer()->serializePropertiesForFile();
        QVERIFY(line.contains("TvgValue=15.00,"));
        // Changed away from what the line holds, so only a whole read restores 15 and 4.5.
        transducer()->setTvgValue(13.0);
        transducer()->setDraft(1.23);

        MessageCapture log;
        transducer()->deserializePropertiesFromFile(line, {});

        QCOMPARE(transducer()->getTvgValue(), 15.0);
        QCOMPARE(transducer()->getDraft(), 4.5);
        // Nothing in the line may be refused, so "Refused" must not appear in the log.
        QVERIFY2(log.taken().filter("Refused").isEmpty(), qPrintable(log.taken().join('\n')));
        // Puts the shared record's TvgValue back; init resets the draft for the next case.
        transducer()->setTvgValue(13.0);
    }

    // A folder or an unreadable file in its place: moved aside, and the next
    // save writes a sound file.
    void blockedPlaceIsFreedForTheNextSave_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("an unreadable file") << false;
    }
    void blockedPlaceIsFreedForTheNextSave()
    {
        if (!SystemInformation::instance().isSoftwareJB())
            QSKIP("only the junction box writes the setup files");
        QFETCH(bool, folder);
        if (folder) {
            QVERIFY(QDir().mkpath(path()));
        } else {
            QVERIFY(writeFile("Draft=9.00"));
            // Write-only permission; when the user can still open the file for reading, this case
            // is skipped.
            QVERIFY(QFile::setPermissions(path(), QFile::WriteOwner));
            QFile probe(path());
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("files stay readable for this user");
        }
        MessageCapture log;
        transducer()->readFromFile();
        // Neither a folder nor an unreadable file can be read, so the record keeps the value set
        // in init.
        QCOMPARE(transducer()->getDraft(), 1.23);
        QCOMPARE(setAside().size(), 1);
        QVERIFY(log.taken().filter(path()).size() == 1);
        // With the blocking entry moved aside, the write creates an ordinary file holding the
        // current draft.
        transducer()->writeToFile();
        QVERIFY(QFileInfo(path()).isFile());
        QFile written(path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("Draft=1.23,"));
    }
};

// Registers each test class with the shared runner; the moc include is needed because these
// Q_OBJECT classes are defined in this file.
ES_TEST(RefusedSettingTextTest)
ES_TEST(DeepAlertLimitTest)
ES_TEST(SetupSetNameTest)
ES_TEST(StoredSecretsTest)
ES_TEST(WriteEachFileOnceTest)
ES_TEST(DamagedSetupFileTest)
#include "settingsintegritytest.moc"
