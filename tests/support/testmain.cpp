// The main of every area's test program: selects the program role from
// ES_TEST_ROLE ("display" or "junctionbox"), gives each test class a fresh
// temporary ES_ROOT and runs the registered classes that fit the role.
// ES_TEST_CLASS=<name>[,<name>...] runs only those classes, in that order
// (a class must leave the process as it found it, whatever ran before), and
// ES_TEST_SKIP=<name>[,<name>...] leaves those out (CTest runs long classes as
// entries of their own); ES_TEST_SLICE=<k>/<n> runs every n-th test function
// of each class from the k-th on (a class too long for one entry is split);
// other arguments go to Qt Test. A run that runs no class fails, and so does
// a named class that is not registered or whose slice holds no function: an
// entry that tests nothing must not pass.

#include "recordingcommandrunner.h"
#include "testregistry.h"
#include "testsandbox.h"

#include "system/systeminformation.h"

#include <QApplication>
#include <QLocale>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace EsTest {
std::vector<Registration>& registry()
{
    static std::vector<Registration> all;
    return all;
}
}

static QList<QByteArray> classList(const char* variable)
{
    const QByteArray text = qgetenv(variable);
    return text.isEmpty() ? QList<QByteArray>() : text.split(',');
}

// The registered classes to run: all in registration order, or the named
// ones in the order named.
static std::vector<EsTest::Registration> runOrder(const QList<QByteArray>& only)
{
    const std::vector<EsTest::Registration>& all = EsTest::registry();
    if (only.isEmpty())
        return all;
    std::vector<EsTest::Registration> named;
    for (const QByteArray& name : only) {
        const auto found = std::find_if(all.cbegin(), all.cend(),
                                        [&name](const EsTest::Registration& r) { return name == r.name; });
        if (found != all.cend())
            named.push_back(*found);
    }
    return named;
}

// The test functions of one slice, in declaration order; the arguments a
// Qt Test run takes to run only those.
static QStringList sliceFunctions(const QObject* test, const QByteArray& slice)
{
    const QList<QByteArray> parts = slice.split('/');
    const int which = parts.value(0).toInt();
    const int count = parts.value(1).toInt();
    if (which < 1 || count < 1 || which > count)
        qFatal("ES_TEST_SLICE must be <k>/<n> with 1 <= k <= n, not %s", slice.constData());
    static const QList<QByteArray> fixtures = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    const QMetaObject* meta = test->metaObject();
    QStringList functions;
    int index = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || fixtures.contains(name) || name.endsWith("_data"))
            continue;
        if (index++ % count == which - 1)
            functions << QString::fromLatin1(name);
    }
    return functions;
}

// What selects the classes of a run, for the message when it selects nothing.
static QByteArray filterText(bool junctionBox)
{
    return "ES_TEST_CLASS=" + qgetenv("ES_TEST_CLASS") + " ES_TEST_SKIP=" + qgetenv("ES_TEST_SKIP")
           + " ES_TEST_ROLE=" + (junctionBox ? "junctionbox" : "display") + " ES_TEST_SLICE="
           + qgetenv("ES_TEST_SLICE");
}

// Whether every class named to run is registered; says which are not.
static bool allRegistered(const QList<QByteArray>& only, const char* program, const QByteArray& filter)
{
    const std::vector<EsTest::Registration>& all = EsTest::registry();
    bool found = true;
    for (const QByteArray& name : only) {
        const auto named = [&name](const EsTest::Registration& r) { return name == r.name; };
        if (std::none_of(all.cbegin(), all.cend(), named)) {
            std::fprintf(stderr, "%s: no test class %s is registered (%s)\n", program, name.constData(),
                         filter.constData());
            found = false;
        }
    }
    return found;
}

// A test function that hangs fails on its own, well within CTest's limit of
// 600 s an entry: Qt Test's limit for one function, four times the minute an
// entry is given. Qt Test would then, as after any fatal signal, attach gdb
// to dump every thread's stack: a whole-system test's dump took 142 s and
// 2 GB of memory at a load of 40, and a timed-out function dumps twice (at
// the limit and at the abort that follows). The sanitizers print their own
// stacks; the environment may still ask for the dump.
static void boundTestFunctions()
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "240000");
    if (!qEnvironmentVariableIsSet("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
}

int main(int argc, char** argv)
{
    TestSandbox::enter(argv);
    boundTestFunctions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray roleText = qgetenv("ES_TEST_ROLE");
    const bool junctionBox = roleText == "junctionbox";
    SystemInformation::selectRole(junctionBox ? SystemInformation::Role::JunctionBox
                                              : SystemInformation::Role::Display);
    QLocale::setDefault(QLocale::c());

    // Nothing may reach the machine's own /opt, /etc, /dev or /sys.
    QTemporaryDir outerRoot;
    qputenv("ES_ROOT", outerRoot.path().toUtf8());

    QApplication app(argc, argv);
    GuardedCommandRunner guard;
    CommandRunner::setInstance(&guard);
    const QList<QByteArray> only = classList("ES_TEST_CLASS");
    const QList<QByteArray> skipped = classList("ES_TEST_SKIP");
    const QByteArray filter = filterText(junctionBox);

    int failedClasses = 0;
    int ranClasses = 0;
    bool selectsNothing = !allRegistered(only, argv[0], filter);
    for (const EsTest::Registration& registration : runOrder(only)) {
        if (registration.roles == EsTest::Roles::DisplayOnly && junctionBox)
            continue;
        if (registration.roles == EsTest::Roles::JunctionBoxOnly && !junctionBox)
            continue;
        if (skipped.contains(registration.name))
            continue;
        QTemporaryDir root;
        qputenv("ES_ROOT", root.path().toUtf8());
        QObject* test = registration.create();
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (const QByteArray slice = qgetenv("ES_TEST_SLICE"); !slice.isEmpty()) {
            const QStringList functions = sliceFunctions(test, slice);
            // No names would run the whole class. Where no class is named a
            // class may have fewer functions than slices; a named one may not.
            if (functions.isEmpty()) {
                if (!only.isEmpty()) {
                    std::fprintf(stderr, "%s: the slice holds no test function of %s (%s)\n", argv[0],
                                 registration.name, filter.constData());
                    selectsNothing = true;
                }
                delete test;
                continue;
            }
            arguments << functions;
        }
        ++ranClasses;
        if (QTest::qExec(test, arguments) != 0)
            ++failedClasses;
        delete test;
    }
    qputenv("ES_ROOT", outerRoot.path().toUtf8());
    std::printf("%s: %d test classes run as %s, %d failed\n", argv[0], ranClasses,
                junctionBox ? "junction box" : "display", failedClasses);
    if (ranClasses == 0) {
        std::fprintf(stderr, "%s: no test class runs with %s\n", argv[0], filter.constData());
        selectsNothing = true;
    }
    return failedClasses == 0 && !selectsNothing ? 0 : 1;
}
