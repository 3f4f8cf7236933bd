#include "recordingcommandrunner.h"
#include "system/commandrunner.h"
#include "system/rootpath.h"
#include "testregistry.h"

#include <QTest>

// The root prefix and the command runner: the two seams between the
// programs and the board.
class PlatformSeamsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_savedRoot = qgetenv("ES_ROOT"); }
    void cleanup() { qputenv("ES_ROOT", m_savedRoot); }

    void resolve_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no root") << "" << "/opt/Setup_Files/" << "/opt/Setup_Files/";
        QTest::newRow("root") << "/tmp/r" << "/opt/Watchdog_Info/Info.txt" << "/tmp/r/opt/Watchdog_Info/Info.txt";
        QTest::newRow("trailing slash") << "/tmp/r/" << "/dev/i2c-1" << "/tmp/r/dev/i2c-1";
        QTest::newRow("root is /") << "/" << "/etc/network/interfaces" << "/etc/network/interfaces";
        QTest::newRow("relative path") << "/tmp/r" << "sys/class" << "/tmp/r/sys/class";
    }
    void resolve()
    {
        QFETCH(QString, root);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        qputenv("ES_ROOT", root.toUtf8());
        QCOMPARE(RootPath::resolve(path), expected);
    }

    void recordingRunnerStandsIn()
    {
        {
            RecordingCommandRunner fake;
            fake.nextResult.exitCode = 3;
            QCOMPARE(&CommandRunner::instance(), static_cast<CommandRunner*>(&fake));
            const CommandRunner::Result result = CommandRunner::instance().run("date", {"--set", "202303051407.09"});
            QCOMPARE(result.exitCode, 3);
            QVERIFY(CommandRunner::instance().startDetached("/opt/keelbox", {"-platform", "linuxfb"}));
            QCOMPARE(fake.calls.size(), 2);
            QCOMPARE(fake.calls.at(0).program, QString("date"));
            QCOMPARE(fake.calls.at(0).arguments, QStringList({"--set", "202303051407.09"}));
            QVERIFY(!fake.calls.at(0).detached);
            QVERIFY(fake.calls.at(1).detached);
        }
        QVERIFY(dynamic_cast<GuardedCommandRunner*>(&CommandRunner::instance()) != nullptr);
    }

    // Arguments reach the program as they are: no shell reads them.
    void realRunnerPassesArgumentsUntouched()
    {
        const CommandRunner::Result result = CommandRunner::instance().run("echo", {"a b", "$HOME;", "`x`"});
        QVERIFY(result.started);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QByteArray("a b $HOME; `x`\n"));
    }

    void missingProgramIsReported()
    {
        const CommandRunner::Result result = CommandRunner::instance().run("/nonexistent/program", {});
        QVERIFY(!result.started);
    }

private:
    QByteArray m_savedRoot;
};

ES_TEST(PlatformSeamsTest)
#include "platformseamstest.moc"
