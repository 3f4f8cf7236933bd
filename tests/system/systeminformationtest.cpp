#include "system/systeminformation.h"
#include "testregistry.h"

#include <QTest>

class SystemInformationTest : public QObject
{
    Q_OBJECT
private slots:
    void roles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("software");
        QTest::newRow("display") << int(SystemInformation::Role::Display) << "CU";
        QTest::newRow("junction box") << int(SystemInformation::Role::JunctionBox) << "JB";
    }
    void roles()
    {
        QFETCH(int, role);
        QFETCH(QString, software);
        const SystemInformation info = SystemInformation::forRole(static_cast<SystemInformation::Role>(role));
        QCOMPARE(info.softwarePart(), software);
        QCOMPARE(info.isSoftwareCU(), software == "CU");
        QCOMPARE(info.isSoftwareJB(), software == "JB");
        QCOMPARE(info.hardwarePart(), QString("CU"));
        QVERIFY(info.isHardwareCU());
        QVERIFY(!info.isHardwareJB());
        QCOMPARE(info.operatingSystem(), QString("LINUX"));
        QVERIFY(info.isLinux());
        QVERIFY(!info.isWindows());
        QCOMPARE(info.productType(), QString("TKA100"));
        QCOMPARE(info.productName(), QString("TKA 100"));
        QCOMPARE(info.systemMnemonic(), QString("SD"));
        QCOMPARE(info.systemTypeId(), QString("150"));
        QVERIFY(info.isTka100());
        QVERIFY(!info.isTka200() && !info.isTka300() && !info.isOrbIta1000() && !info.isOrbIta2000() && !info.isQv8());
        QVERIFY(!info.isAnySiblingSystem());
        QVERIFY(info.isCombinedUnit());
        QVERIFY(!info.hasNetworkedDisplay());
    }

    // The program's identity follows the role the program was started with.
    void instanceFollowsSelectedRole()
    {
        QVERIFY(SystemInformation::roleSelected());
        SystemInformation& info = SystemInformation::instance();
        QCOMPARE(&info, &SystemInformation::instance());
        QCOMPARE(info.isSoftwareJB(), qgetenv("ES_TEST_ROLE") == "junctionbox");
    }
};

ES_TEST(SystemInformationTest)
#include "systeminformationtest.moc"
