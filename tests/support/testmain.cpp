// The main of every area's test program: selects the program role from
// ES_TEST_ROLE ("display" or "junctionbox"), gives each test class a fresh
// temporary ES_ROOT and runs the registered classes that fit the role.
// ES_TEST_CLASS=<name>[,<name>...] runs only those classes and
// ES_TEST_SKIP=<name>[,<name>...] leaves those out (CTest runs long classes as
// entries of their own); other arguments go to Qt Test.

#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "system/systeminformation.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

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
    for (const EsTest::Registration& registration : EsTest::registry()) {
        if (registration.roles == EsTest::Roles::DisplayOnly && junctionBox)
            continue;
        if (registration.roles == EsTest::Roles::JunctionBoxOnly && !junctionBox)
            continue;
        if (!only.isEmpty() && !only.contains(registration.name))
            continue;
        if (skipped.contains(registration.name))
            continue;
        QTemporaryDir root;
        qputenv("ES_ROOT", root.path().toUtf8());
        QObject* test = registration.create();
        ++ranClasses;
        if (QTest::qExec(test, argc, argv) != 0)
            ++failedClasses;
        delete test;
    }
    qputenv("ES_ROOT", outerRoot.path().toUtf8());
    std::printf("%s: %d test classes run as %s, %d failed\n", argv[0], ranClasses,
                junctionBox ? "junction box" : "display", failedClasses);
    return failedClasses == 0 ? 0 : 1;
}
