#include "testsandbox.h"

#include "privatenetwork.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Only calls that are safe after a fork run here: the launcher forks before
// the program has built anything, but a sanitizer's runtime may already run
// threads of its own.
namespace {

const char kInside[] = "ES_TEST_SANDBOX";

volatile sig_atomic_t g_forwardTo = 0;

// The test program's time in the sandbox (ES_TEST_LIMIT_S may set another):
// below CTest's 600 s an entry, so that an entry ends on its own, saying so,
// and the sandbox's end ends all it started.
const unsigned kLimitSeconds = 560;
// The time an ended test program has to abort before it is killed.
const unsigned kAbortSeconds = 15;
volatile sig_atomic_t g_overLimit = 0;
char g_ending[128] = {};

void endTestProgram(int)
{
    if (g_overLimit++ == 0) {
        ssize_t written = ::write(STDERR_FILENO, g_ending, std::strlen(g_ending));
        (void)written;
        ::kill(pid_t(g_forwardTo), SIGABRT);
        ::alarm(kAbortSeconds);
    } else {
        ::kill(pid_t(g_forwardTo), SIGKILL);
    }
}

void forward(int signal)
{
    if (g_forwardTo > 0)
        ::kill(pid_t(g_forwardTo), signal);
}

// The signals a person or a runner ends a program with reach the test
// program: it ends as it would without the sandbox.
void forwardSignals(pid_t to)
{
    g_forwardTo = to;
    struct sigaction action = {};
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::sigaction(signal, &action, nullptr);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "test sandbox: %s: %s\n", what, std::strerror(errno));
    std::fflush(stderr);
    ::_exit(127);
}

// In the new namespaces, before the test program starts; the temporary files
// go to the folder named, which stays empty outside.
void mountPrivateTrees(const char* temporary)
{
    // The kernel knows the new process namespace's processes only in a /proc
    // mounted from inside it (the tests look their children up there).
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        fail("mounting /proc");
    // Pseudo-terminals numbered from 0 for this test program alone; opening
    // /dev/ptmx takes the instance on /dev/pts of the opener's mounts.
    if (::mount("devpts", "/dev/pts", "devpts", MS_NOSUID | MS_NOEXEC, "newinstance,ptmxmode=0666,mode=0620") != 0)
        fail("mounting a devpts instance on /dev/pts");
    if (::mount("/dev/pts/ptmx", "/dev/ptmx", nullptr, MS_BIND, nullptr) != 0)
        fail("binding /dev/pts/ptmx to /dev/ptmx");
    // The temporary roots go with the namespace, also those of a killed
    // test. Not on /tmp itself: the build, and so the programs, may be there.
    if ((::mkdir(temporary, 0755) != 0 && errno != EEXIST)
        || ::mount("tmpfs", temporary, "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        fail("mounting a tmpfs for the temporary files");
    ::setenv("TMPDIR", temporary, 1);
    ::setenv(kInside, "1", 1);
}

// The first process of the new process namespace: starts the test program
// and takes over every orphan (the kernel gives them to it); ends with the
// test program, after telling the launcher how that ended.
[[noreturn]] void runFirstProcess(const char* program, char** argv, const char* temporary, int statusOut,
                                  int lifeline)
{
    // A SIGKILL of the launcher ends this process, and so the namespace.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        fail("asking for the launcher's end");
    // The launcher may have ended before that was asked: its end of the
    // lifeline is then closed.
    pollfd launcher = {lifeline, POLLIN, 0};
    if (::poll(&launcher, 1, 0) != 0)
        ::_exit(127);
    mountPrivateTrees(temporary);
    const pid_t test = ::fork();
    if (test < 0)
        fail("starting the test program");
    if (test == 0) {
        ::execv(program, argv);
        fail(program);
    }
    forwardSignals(test);
    ::signal(SIGALRM, endTestProgram);
    const char* given = std::getenv("ES_TEST_LIMIT_S");
    const unsigned limit = given && std::atoi(given) > 0 ? unsigned(std::atoi(given)) : kLimitSeconds;
    std::snprintf(g_ending, sizeof g_ending, "test sandbox: the test program still runs after %u s; aborting it\n",
                  limit);
    ::alarm(limit);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0 && errno != EINTR)
            fail("waiting for the test program");
        if (ended == test) {
            if (::write(statusOut, &status, sizeof status) != ssize_t(sizeof status))
                fail("telling the launcher how the test program ended");
            ::_exit(0);
        }
    }
}

// Ends the launcher as a process status says.
[[noreturn]] void endAs(int status)
{
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

} // namespace

void TestSandbox::enter(char** argv)
{
    if (std::getenv(kInside))
        return;
    char program[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", program, sizeof program - 1) <= 0)
        fail("finding the test program");
    // Beside the test programs: the build's own folder.
    char temporary[PATH_MAX + 16] = {};
    const char* slash = std::strrchr(program, '/');
    std::snprintf(temporary, sizeof temporary, "%.*s/sandbox-tmp", int(slash - program), program);
    if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) {
        const int reason = errno;
        std::fprintf(stderr, "test sandbox: no process and mount namespace of our own (%s): what the tests start may "
                             "outlive them\n", std::strerror(reason));
        if (EsTest::underContinuousIntegration())
            ::_exit(1);
        return;
    }
    // Nothing mounted here may reach the machine's own mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("making the mounts private");
    int status[2];
    int lifeline[2];
    if (::pipe2(status, O_CLOEXEC) != 0 || ::pipe2(lifeline, O_CLOEXEC) != 0)
        fail("making the launcher's pipes");
    const pid_t first = ::fork();
    if (first < 0)
        fail("starting the sandbox");
    if (first == 0) {
        ::close(status[0]);
        ::close(lifeline[1]);
        runFirstProcess(program, argv, temporary, status[1], lifeline[0]);
    }
    ::close(status[1]);
    ::close(lifeline[0]);
    forwardSignals(first);
    int firstEnded = 0;
    while (::waitpid(first, &firstEnded, 0) < 0) {
        if (errno != EINTR)
            fail("waiting for the sandbox");
    }
    int testEnded = 0;
    ssize_t read = 0;
    do
        read = ::read(status[0], &testEnded, sizeof testEnded);
    while (read < 0 && errno == EINTR);
    // Without the test program's status the sandbox itself failed (it said
    // why) or was killed.
    endAs(read == ssize_t(sizeof testEnded) ? testEnded : firstEnded);
}
