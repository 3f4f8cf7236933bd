# The classes an area registers, in registration order, as
# ES_TEST_CLASSES_<area>, and the roles each runs as, as
# ES_TEST_ROLES_<area>_<class>: read from the registration macros
# (support/testregistry.h), so that no entry runs a class in a role it has not.
# A registration is one macro on a line of its own, indented or spaced as the
# writer likes. A class whose registration is not read this way would still
# be built but get no entry of its own (an area with per-class entries only
# would never run it), so configuring stops at anything else that looks like
# a registration.
set(ES_TEST_REGISTRATION
    "^[ \t]*ES_TEST(_DISPLAY|_JUNCTIONBOX)?[ \t]*\\([ \t]*([A-Za-z0-9_]+)[ \t]*\\)[ \t]*;?[ \t]*(//.*)?$")
set(ES_TEST_REGISTRATION_LOOSE "ES_TEST[A-Z_]*[ \t]*\\(")

function(es_read_registrations area sources)
    set(classes)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "${ES_TEST_REGISTRATION_LOOSE}")
        foreach(line IN LISTS lines)
            # A commented-out registration registers nothing.
            if(line MATCHES "^[ \t]*(//|/\\*|\\*)")
                continue()
            endif()
            string(REGEX MATCHALL "${ES_TEST_REGISTRATION_LOOSE}" found "${line}")
            list(LENGTH found count)
            if(NOT count EQUAL 1 OR NOT line MATCHES "${ES_TEST_REGISTRATION}")
                message(FATAL_ERROR "${source}: a test registration the build cannot read, "
                                    "write it as ES_TEST(Class) on a line of its own: ${line}")
            endif()
            set(kind "${CMAKE_MATCH_1}")
            set(class "${CMAKE_MATCH_2}")
            if(class IN_LIST classes)
                continue()
            endif()
            list(APPEND classes ${class})
            if(kind STREQUAL "_DISPLAY")
                set(ES_TEST_ROLES_${area}_${class} display PARENT_SCOPE)
            elseif(kind STREQUAL "_JUNCTIONBOX")
                set(ES_TEST_ROLES_${area}_${class} junctionbox PARENT_SCOPE)
            else()
                set(ES_TEST_ROLES_${area}_${class} display junctionbox PARENT_SCOPE)
            endif()
        endforeach()
    endforeach()
    set(ES_TEST_CLASSES_${area} ${classes} PARENT_SCOPE)
endfunction()
