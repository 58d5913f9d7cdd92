# VetKitAddTest.cmake - vetkit_add_test(): a VetKit program as one ctest test, judged by vetkit-junit.
include_guard(GLOBAL)

# vetkit_add_test(<target> [NAME <name>] [TIMEOUT <seconds>] [JUNIT <file>])
#
# Registers the program <target> with ctest as the test <name> (the target's name by default). It
# runs through vetkit-junit, so the test passes exactly when vetkit-junit exits 0: the report is
# whole and consistent, no test failed and the program exited with 0. JUNIT writes the JUnit XML
# of the run to <file> (relative to the current binary directory), also when the test fails.
# With TIMEOUT (whole seconds), vetkit-junit stops a program that runs longer: the run fails, the
# test that was running is an error in the JUnit file and is named on standard error. ctest's own
# timeout, 10 s later, ends the run should even that not return.
function(vetkit_add_test target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME;TIMEOUT;JUNIT" "")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vetkit_add_test: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "vetkit_add_test: ${target} is not a target")
    endif()
    if(NOT TARGET listlab::vetkit-junit)
        message(FATAL_ERROR "vetkit_add_test: listlab::vetkit-junit is not known here; "
                            "find_package(listlab) or add_subdirectory it first")
    endif()
    set(name ${target})
    if(DEFINED ARG_NAME)
        set(name ${ARG_NAME})
    endif()
    set(junit_args "")
    if(DEFINED ARG_TIMEOUT)
        if(NOT ARG_TIMEOUT MATCHES "^[1-9][0-9]*$")
            message(FATAL_ERROR
                    "vetkit_add_test: TIMEOUT ${ARG_TIMEOUT} is not a whole number of seconds")
        endif()
        list(APPEND junit_args --timeout ${ARG_TIMEOUT})
    endif()
    if(DEFINED ARG_JUNIT)
        cmake_path(ABSOLUTE_PATH ARG_JUNIT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                   OUTPUT_VARIABLE junit_file)
        cmake_path(GET junit_file PARENT_PATH junit_dir)
        file(MAKE_DIRECTORY ${junit_dir})
        list(APPEND junit_args -o ${junit_file})
    endif()
    add_test(NAME ${name}
             COMMAND $<TARGET_FILE:listlab::vetkit-junit> ${junit_args} --name ${name}
                     -- $<TARGET_FILE:${target}>)
    if(DEFINED ARG_TIMEOUT)
        math(EXPR ctest_timeout "${ARG_TIMEOUT} + 10")
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ctest_timeout})
    endif()
endfunction()
