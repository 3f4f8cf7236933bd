#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// Test classes register themselves with ES_TEST (both program roles) or
// ES_TEST_DISPLAY / ES_TEST_JUNCTIONBOX (one role); the area's test program
// runs every class that fits the role it runs as.
namespace EsTest {

enum class Roles { Both, DisplayOnly, JunctionBoxOnly };

struct Registration
{
    const char* name;
    Roles roles;
    std::function<QObject*()> create;
};

std::vector<Registration>& registry();

struct Registrar
{
    Registrar(const char* name, Roles roles, std::function<QObject*()> create)
    {
        registry().push_back({name, roles, std::move(create)});
    }
};

} // namespace EsTest

#define ES_TEST_REGISTER(Class, Roles)                                                                      \
    static const EsTest::Registrar es_test_registrar_##Class(#Class, Roles, [] { return new Class; });

#define ES_TEST(Class) ES_TEST_REGISTER(Class, EsTest::Roles::Both)
#define ES_TEST_DISPLAY(Class) ES_TEST_REGISTER(Class, EsTest::Roles::DisplayOnly)
#define ES_TEST_JUNCTIONBOX(Class) ES_TEST_REGISTER(Class, EsTest::Roles::JunctionBoxOnly)
