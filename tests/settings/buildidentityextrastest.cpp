/*
 * Checks the build time stamp parsed from compiler date and time texts, the reading of the sibling
 * system type from its setup file, and the restart that launches the program anew. The restart
 * reports its exit code to a recording hook. Commands go through a recording runner, so nothing
 * real is started.
 */
#include "recordingcommandrunner.h"
#include "settings/compilationdatetime.h"
#include "settings/systemtypereader.h"
#include "settings/windowsapprestarter.h"
#include "settings/wqmqv7systemtype.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// -1 means the exit hook was not called.
int g_exitCode = -1;
void recordExit(int exitCode)
{
    g_exitCode = exitCode;
}
}

// The build time stamp and the system-type pieces of the sibling products.
class BuildIdentityExtrasTest : public QObject
{
    Q_OBJECT
private slots:
    void compilerTextsToStamps_data()
    {
        QTest::addColumn<QString>("compilerDate");
        QTest::addColumn<QString>("compilerTime");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("date");
        // The texts follow the __DATE__ and __TIME__ layout, and the stamp is yyMMddhhmmss: May 30
        // 2023 with 13:43:14 gives 230530134314, and the date is its first six digits. A
        // blank-padded day reads like a zero-padded one, and an unknown month name gives empty
        // texts.
        QTest::newRow("two-digit day") << "May 30 2023" << "13:43:14" << "230530134314" << "230530";
        QTest::newRow("blank-padded day") << "Jun  1 2023" << "09:05:00" << "230601090500" << "230601";
        QTest::newRow("not a date") << "Mai 30 2023" << "13:43:14" << "" << "";
    }
    void compilerTextsToStamps()
    {
        QFETCH(QString, compilerDate);
        QFETCH(QString, compilerTime);
        QTEST(CompilationDateTime::timeStampFrom(compilerDate, compilerTime), "stamp");
        QTEST(CompilationDateTime::dateFrom(compilerDate), "date");
    }

    void thisBuildHasAStamp()
    {
        const QString stamp = CompilationDateTime::timeStamp();
        // The stamp is twelve digits, and its first six are the build date.
        QCOMPARE(stamp.size(), 12);
        QVERIFY(stamp.startsWith(CompilationDateTime::date()));
    }

    void systemTypeFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<int>("type");
        // The type is 2 without a file, and also when the first word does not name the key. The
        // key matches in any case, and only the first word of the file counts.
        QTest::newRow("no file") << QByteArray() << 2;
        QTest::newRow("type 1") << QByteArray("WqmQv7SelectedSystemType=1\n") << 1;
        QTest::newRow("type 3, other case") << QByteArray("wqmqv7selectedsystemtype=3 more") << 3;
        QTest::newRow("type 2") << QByteArray("WqmQv7SelectedSystemType=2") << 2;
        QTest::newRow("only the first word counts") << QByteArray("Other=1 WqmQv7SelectedSystemType=1") << 2;
    }
    void systemTypeFile()
    {
        QFETCH(QByteArray, content);
        // The file is removed first, so a file from an earlier row cannot carry over into this
        // one.
        QFile::remove(SystemTypeReader::filePath());
        if (!content.isNull())
            QVERIFY(EsTest::writeBoardFile("/opt/Setup_Files/WQM_QV7_COMPACT_SYS_TYPE/JB_SysTypeSetup.txt", content));
        QTEST(SystemTypeReader::getSystemType(), "type");
    }

    void thisProductHasNoSiblingType()
    {
        QCOMPARE(WqmQv7SystemTypeNamespace::currentWqmQv7SystemType(), 2);
    }

    void restartStartsItselfWithSeparateArguments()
    {
        RecordingCommandRunner runner;
        WindowsAppRestarter::setExitHook(&recordExit);
        g_exitCode = -1;
        // A name with blanks and quotes stays one argument.
        WindowsAppRestarter::setNetInterfaceName("eth0\" ; reboot \"");
        QVERIFY(WindowsAppRestarter::restartApp());
        // A successful detached start of the program itself leads to the exit hook with code 0.
        QCOMPARE(g_exitCode, 0);
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls[0].program, QCoreApplication::applicationFilePath());
        QVERIFY(runner.calls[0].detached);
        // The interface name travels as its own element after spec-net-interface, followed by
        // load-msg and its text.
        QCOMPARE(runner.calls[0].arguments,
                 QStringList({"spec-net-interface", "eth0\" ; reboot \"", "load-msg",
                              "Restarting application with new system type..."}));

        // Nothing ends when the new program did not start.
        runner.detachedStarts = false;
        g_exitCode = -1;
        // When detached starts fail, restartApp returns false and the exit hook is not called.
        QVERIFY(!WindowsAppRestarter::restartApp());
        QCOMPARE(g_exitCode, -1);
        // Resets the name and the hook, so later cases see neither.
        WindowsAppRestarter::setNetInterfaceName(QString());
        WindowsAppRestarter::setExitHook(nullptr);
    }
};

ES_TEST(BuildIdentityExtrasTest)
#include "buildidentityextrastest.moc"
