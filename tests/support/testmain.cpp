// The main of every area's test program: selects the program role from
// ES_TEST_ROLE ("display" or "junctionbox"), gives each test class a fresh
// temporary ES_ROOT and runs the registered classes that fit the role.
// ES_TEST_CLASS=<name>[,<name>...] runs only those classes, in that order
// (a class must leave the process as it found it, whatever ran before), and
// ES_TEST_SKIP=<name>[,<name>...] leaves those out (CTest runs long classes as
// entries of their own); ES_TEST_SLICE=<k>/<n> runs every n-th test function
// of each class from the k-th on (a class too long for one entry is split);
// other arguments go to Qt Test.

#include "recordingcommandrunner.h"
#include "testregistry.h"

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

int main(int argc, char** argv)
{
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

    int failedClasses = 0;
    int ranClasses = 0;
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
            // No names would run the whole class.
            if (functions.isEmpty()) {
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
    return failedClasses == 0 ? 0 : 1;
}
