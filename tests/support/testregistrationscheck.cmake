# Checks how test registrations are read (testregistrations.cmake): the
# forms a writer may use give their class and roles, and anything else that
# looks like a registration stops configuring instead of leaving a class
# without an entry. Run as: cmake -DES_WORK_DIR=<folder> -P <this file>
cmake_minimum_required(VERSION 3.16)
set(module ${CMAKE_CURRENT_LIST_DIR}/testregistrations.cmake)
include(${module})
file(REMOVE_RECURSE ${ES_WORK_DIR})
file(MAKE_DIRECTORY ${ES_WORK_DIR})

function(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(FATAL_ERROR "${what}: \"${actual}\", expected \"${expected}\"")
    endif()
endfunction()

# Read: every form of a registration, in order; a commented-out one is none.
file(WRITE ${ES_WORK_DIR}/read.cpp
    "class A {};\n"
    "ES_TEST(PlainTest)\n"
    "    ES_TEST_DISPLAY( IndentedTest )\n"
    "ES_TEST_JUNCTIONBOX (SpacedTest) // one role\n"
    "\tES_TEST(TabbedTest);\n"
    "// ES_TEST(CommentedOutTest)\n"
    "ES_TEST(PlainTest)\n")
es_read_registrations(area ${ES_WORK_DIR}/read.cpp)
expect_equal("classes" "${ES_TEST_CLASSES_area}" "PlainTest;IndentedTest;SpacedTest;TabbedTest")
expect_equal("roles of PlainTest" "${ES_TEST_ROLES_area_PlainTest}" "display;junctionbox")
expect_equal("roles of IndentedTest" "${ES_TEST_ROLES_area_IndentedTest}" "display")
expect_equal("roles of SpacedTest" "${ES_TEST_ROLES_area_SpacedTest}" "junctionbox")
expect_equal("roles of TabbedTest" "${ES_TEST_ROLES_area_TabbedTest}" "display;junctionbox")

# Not read: configuring stops and names the source.
set(cases
    "two on one line|ES_TEST(FirstTest) ES_TEST(SecondTest)"
    "name on the next line|ES_TEST(\n    SplitTest)"
    "the registrar itself|ES_TEST_REGISTER(RawTest, EsTest::Roles::Both)"
    "code after it|ES_TEST(FollowedTest) static int x = 0\n")
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 text)
    math(EXPR index "${index} + 1")
    set(source ${ES_WORK_DIR}/missed${index}.cpp)
    file(WRITE ${source} "class A {};\n${text}\n")
    file(WRITE ${ES_WORK_DIR}/missed${index}.cmake
         "cmake_minimum_required(VERSION 3.16)\ninclude(${module})\nes_read_registrations(area ${source})\n"
         "message(\"read as: \${ES_TEST_CLASSES_area}\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${ES_WORK_DIR}/missed${index}.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The message is wrapped at spaces: the source's name stands whole.
    if(result EQUAL 0 OR NOT output MATCHES "missed${index}\\.cpp:")
        message(FATAL_ERROR "${name}: not refused (exit ${result}): ${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${ES_WORK_DIR})
message(STATUS "Test registrations: read and refused as expected")
