/*
 * Tests MainAppUtilities in two parts. runSingleNewInstance lists processes with pgrep for this
 * user and this exact program name, then runs kill -9 on each listed id other than its own.
 * myMessageOutput writes a formatted message to the error output and appends it to a debug file,
 * and ignoreDebugOutput drops messages. captureStandardError redirects file descriptor 2 into a
 * temporary file so the tests can compare what was written.
 */
#include "recordingcommandrunner.h"
#include "testhelpers.h"
#include "testregistry.h"

#include "system/mainapputilities.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#include <unistd.h>

namespace {
// Runs the function with the error output sent to a file and returns what
// was written there.
template <typename Function>
QByteArray captureStandardError(Function function)
{
    // If the temporary file cannot open, the marker text "cannot capture" is returned so the
    // comparison fails.
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture";
    // Flushes before redirecting so earlier buffered output stays out of the capture, and flushes
    // again afterwards so the function's own output lands in it.
    std::fflush(stderr);
    // Keeps a copy of the original descriptor so it can be put back and then closed.
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    function();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    return capture.readAll();
}
} // namespace

// Ending other instances of the program (only our own user's) and the
// message handler that keeps a debug file.
class MainAppUtilitiesTest : public QObject
{
    Q_OBJECT

private slots:
    void otherInstancesOfOurUserAreKilled_data()
    {
        // Ids are split on newlines and blanks; this process's own id, -1, 1 and non-numbers are
        // never killed. E.g. "4567\n<own> 891\n" kills 4567, then 891.
        const QByteArray own = QByteArray::number(QCoreApplication::applicationPid());
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QStringList>("killed");
        QTest::newRow("none listed") << QByteArray() << QStringList();
        QTest::newRow("only this one") << own + "\n" << QStringList();
        QTest::newRow("one other") << own + "\n4567\n" << QStringList({"4567"});
        QTest::newRow("two others, blanks and lines") << "4567\n" + own + " 891\n" << QStringList({"4567", "891"});
        QTest::newRow("not process ids") << own + "\n-1\nabc\n1\n" << QStringList();
    }
    void otherInstancesOfOurUserAreKilled()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QStringList, killed);
        RecordingCommandRunner runner;
        runner.nextResult.output = listed;
        MainAppUtilities::runSingleNewInstance();
        // The first call must be "pgrep -u <effective uid> -x <application name>"; every later
        // call must be kill -9 with exactly one id.
        QVERIFY(!runner.calls.isEmpty());
        QCOMPARE(runner.calls.at(0).program, QStringLiteral("pgrep"));
        QCOMPARE(runner.calls.at(0).arguments, QStringList({"-u", QString::number(geteuid()), "-x",
                                                            QCoreApplication::applicationName()}));
        QStringList kills;
        for (int i = 1; i < runner.calls.size(); ++i) {
            QCOMPARE(runner.calls.at(i).program, QStringLiteral("kill"));
            QCOMPARE(runner.calls.at(i).arguments.value(0), QStringLiteral("-9"));
            QCOMPARE(runner.calls.at(i).arguments.size(), 2);
            kills << runner.calls.at(i).arguments.at(1);
        }
        QCOMPARE(kills, killed);
    }

    void messageGoesToErrorOutputAndDebugFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("Debug: ");
        QTest::newRow("warning") << int(QtWarningMsg) << QByteArray("Warning: ");
        QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("Critical: ");
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("Info: ");
    }
    void messageGoesToErrorOutputAndDebugFile()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, prefix);
        // The debug file path is resolved under the board root; it is seeded with "earlier\n" to
        // show messages are appended, not overwritten.
        const QString debugFile = "/opt/" + QCoreApplication::applicationName() + "_debug.txt";
        QFile::remove(RootPath::resolve(debugFile));
        QVERIFY(EsTest::writeBoardFile(debugFile, "earlier\n"));
        const QMessageLogContext context("view.cpp", 42, "void show()", "default");
        const QByteArray written = captureStandardError([&] {
            MainAppUtilities::myMessageOutput(QtMsgType(type), context, QStringLiteral("m"));
        });
        // E.g. a debug message "m" gives "Debug: m File: view.cpp Line: 42 Function: void show()";
        // the error output adds a blank before the newline, the file does not.
        const QByteArray line = prefix + "m File: view.cpp Line: 42 Function: void show()";
        QCOMPARE(written, line + " \n");
        QCOMPARE(EsTest::readBoardFile(debugFile), "earlier\n" + line + "\n");
    }

    void ignoringHandlerDropsMessages()
    {
        // The previous handler is put back before comparing, so a failed check cannot leave later
        // tests' output silenced.
        const QtMessageHandler previous = qInstallMessageHandler(ignoreDebugOutput);
        const QByteArray written = captureStandardError([] { qWarning("dropped"); });
        qInstallMessageHandler(previous);
        QCOMPARE(written, QByteArray());
    }
};

ES_TEST_DISPLAY(MainAppUtilitiesTest)
#include "mainapputilitiestest.moc"
