/*
 * Checks CommandJob, the handle that CommandRunner::start returns without waiting for the program.
 * Each job emits finished once, with a CommandRunner::Result, and is then deleted, which the
 * QPointer checks show. The tests cover a normal run, programs that cannot start, and a time limit
 * that kills the program. They also cover RecordingCommandRunner: while it exists, calls to
 * CommandRunner::instance().start are recorded by it, and it can hold jobs until the test ends
 * them.
 */
#include "recordingcommandrunner.h"
#include "system/commandjob.h"
#include "system/commandrunner.h"
#include "testregistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
// Takes the Result carried as the first argument of the first recorded emission, so the spy must
// hold at least one.
CommandRunner::Result resultOf(const QSignalSpy& spy)
{
    return spy.first().first().value<CommandRunner::Result>();
}
} // namespace

// Commands started without waiting: the job reports its end once, from the
// event loop, also when the program fails to start or runs too long.
class CommandJobTest : public QObject
{
    Q_OBJECT
private slots:
    // Without this registration QSignalSpy could not store the Result that finished carries, nor
    // hand it back.
    void initTestCase() { qRegisterMetaType<CommandRunner::Result>(); }

    void endIsReportedFromTheEventLoop()
    {
        QPointer<CommandJob> job = CommandRunner::instance().start("echo", {"a b", "$HOME;"});
        QSignalSpy finished(job.data(), &CommandJob::finished);
        // Right after start the job has not ended, because the end is reported from the event
        // loop. A spy connected after start therefore still catches it.
        QVERIFY(!job->isFinished());
        QTRY_COMPARE(finished.count(), 1);
        const CommandRunner::Result result = resultOf(finished);
        QVERIFY(result.started);
        QVERIFY(!result.timedOut);
        QCOMPARE(result.exitCode, 0);
        // The arguments reach echo as given: no shell splits at the space or expands $HOME, and
        // the semicolon is not treated specially.
        QCOMPARE(result.output, QByteArray("a b $HOME;\n"));
        // The job deletes itself some time after reporting, and the QPointer then reads null.
        QTRY_VERIFY(job.isNull());
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing program") << "/nonexistent/program";
        // QProcess refuses this one while starting, before anyone can connect.
        QTest::newRow("no program") << "";
    }
    void startFailures()
    {
        QFETCH(QString, program);
        CommandRunner real;
        CommandJob* job = real.start(program, {});
        QSignalSpy finished(job, &CommandJob::finished);
        // Even a start that fails at once reports from the event loop, so the spy connected after
        // start still sees the single emission.
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!resultOf(finished).started);
    }

    void programPastItsTimeLimitIsKilled()
    {
        CommandRunner real;
        // A 100 ms limit on a 5 s sleep, with 3 s allowed below for the kill to be reported.
        CommandJob* job = real.start("sleep", {"5"}, 100);
        QSignalSpy finished(job, &CommandJob::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 3000);
        QVERIFY(resultOf(finished).started);
        QVERIFY(resultOf(finished).timedOut);
        QCOMPARE(resultOf(finished).exitCode, -1);
    }

    void recordingRunnerHoldsJobs()
    {
        QPointer<CommandJob> ended;
        QPointer<CommandJob> left;
        {
            RecordingCommandRunner fake;
            fake.holdJobs = true;
            ended = CommandRunner::instance().start("reboot", {}, 500);
            left = CommandRunner::instance().start("date", {"--set", "202303051407.09"});
            QSignalSpy finished(ended.data(), &CommandJob::finished);
            QCOMPARE(fake.calls.size(), 2);
            QCOMPARE(fake.calls.at(0).timeoutMs, 500);
            QVERIFY(fake.calls.at(0).started);
            QCOMPARE(fake.heldJobCount(), 2);

            // Ends the oldest held job, the reboot one, with this result; true means a held job
            // was there to end.
            QVERIFY(fake.finishHeldJob(CommandRunner::Result{true, 7, QByteArray("x")}));
            // The held job's end also comes from the event loop, not from inside finishHeldJob.
            QCOMPARE(finished.count(), 0);
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(resultOf(finished).exitCode, 7);
            QCOMPARE(fake.heldJobCount(), 1);
        }
        // What the test left running goes with the fake.
        QTRY_VERIFY(ended.isNull());
        // The job still held when the fake went away is gone too, although it never reported an
        // end.
        QVERIFY(left.isNull());
    }
};

ES_TEST(CommandJobTest)
#include "commandjobtest.moc"
