# VetKitAddTest.cmake - vetkit_add_test(): a VetKit program as one ctest test, judged by vetkit-junit.
include_guard(GLOBAL)

# vetkit_add_test(<target> [NAME <name>] [TIMEOUT <seconds>] [JUNIT <file>])
#
# Registers the program <target> with ctest as the test <name> (the target's name by default). It
# runs through vetkit-junit, so the test passes exactly when vetkit-junit exits 0: the report is
# whole and consistent, no test failed and the program exited with 0. JUNIT writes the JUnit XML
# of the run to <file> (relative to the current binary directory), also when the test fails.
# TIMEOUT is ctest's limit for the run; a program stopped by it may leave no JUnit file, but its
# report in ctest's output names the test that was running.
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
    if(DEFINED ARG_JUNIT)
        cmake_path(ABSOLUTE_PATH ARG_JUNIT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                   OUTPUT_VARIABLE junit_file)
        cmake_path(GET junit_file PARENT_PATH junit_dir)
        file(MAKE_DIRECTORY ${junit_dir})
        set(junit_args -o ${junit_file})
    endif()
    add_test(NAME ${name}
             COMMAND $<TARGET_FILE:listlab::vetkit-junit> ${junit_args} --name ${name}
                     -- $<TARGET_FILE:${target}>)
    if(DEFINED ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()
