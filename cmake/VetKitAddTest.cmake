# VetKitAddTest.cmake - VetKit programs as ctest tests judged by vetkit-junit: a whole program as
# one test (vetkit_add_test), or one test per VetKit test (vetkit_discover_tests).
include_guard(GLOBAL)

# Stops the configure unless <seconds> is a whole number of seconds; gives in <ctest_timeout_var>
# ctest's own timeout for a test that vetkit-junit stops after <seconds>, the backstop should
# vetkit-junit itself not return.
function(_vetkit_timeout caller seconds ctest_timeout_var)
    if(NOT seconds MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "${caller}: TIMEOUT ${seconds} is not a whole number of seconds")
    endif()
    math(EXPR ctest_timeout "${seconds} + 10")
    set(${ctest_timeout_var} ${ctest_timeout} PARENT_SCOPE)
endfunction()

# Stops the configure unless <target> and vetkit-junit are targets here.
function(_vetkit_check_targets caller target)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${caller}: ${target} is not a target")
    endif()
    if(NOT TARGET listlab::vetkit-junit)
        message(FATAL_ERROR "${caller}: listlab::vetkit-junit is not known here; "
                            "find_package(listlab) or add_subdirectory it first")
    endif()
endfunction()

# vetkit_add_test(<target> [NAME <name>] [TIMEOUT <seconds>] [JUNIT <file>])
#
# Registers the program <target> with ctest as the test <name> (the target's name by default). It
# runs through vetkit-junit, so the test passes exactly when vetkit-junit exits 0: the report is
# whole and consistent, no test failed and the program exited with 0; it shows as skipped when
# every test skipped itself. JUNIT writes the JUnit XML of the run to <file> (relative to the
# current binary directory), also when the test fails.
# With TIMEOUT (whole seconds), vetkit-junit stops a program that runs longer: the run fails, the
# test that was running is an error in the JUnit file and is named on standard error. ctest's own
# timeout, 10 s later, ends the run should even that not return.
function(vetkit_add_test target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME;TIMEOUT;JUNIT" "")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vetkit_add_test: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    _vetkit_check_targets(vetkit_add_test ${target})
    set(name ${target})
    if(DEFINED ARG_NAME)
        set(name ${ARG_NAME})
    endif()
    set(junit_args "")
    if(DEFINED ARG_TIMEOUT)
        _vetkit_timeout(vetkit_add_test "${ARG_TIMEOUT}" ctest_timeout)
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
    # vetkit-junit exits 77 when every test skipped itself: ctest shows the test as skipped.
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    if(DEFINED ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ctest_timeout})
    endif()
endfunction()

# vetkit_discover_tests(<target> [TIMEOUT <seconds>] [JUNIT_DIR <dir>] [PREFIX <text>]
#                       [EXTRA_ARGS <args>...] [WORKING_DIRECTORY <dir>]
#                       [PROPERTIES <name> <value>...] [DISCOVERY_TIMEOUT <seconds>])
#
# Registers with ctest one test per VetKit test of the program <target>, whose main returns
# vetkit_main(argc, argv): the test <text><name> runs `<target> --filter <name> <args>...` (a ? for
# each of * ? : - in the name) through vetkit-junit and passes exactly when vetkit-junit exits 0,
# or shows as skipped when the test skipped itself (vetkit-junit's 77, ctest's SKIP_RETURN_CODE).
# So `ctest -R` picks single tests, `ctest -j` spreads them, and a test that hangs or crashes costs
# only its own ctest test.
# TIMEOUT (whole seconds) has vetkit-junit stop each test that runs longer (ctest's own timeout,
# 10 s later, is the backstop); JUNIT_DIR (relative to the current binary directory) receives the
# JUnit XML of each test as <dir>/<text><name>.xml, with any "/" of the name as "_".
# WORKING_DIRECTORY (relative to the current binary directory) is where the tests and the listing
# run; PROPERTIES, last, are set on every test (`PROPERTIES LABELS unit ENVIRONMENT X=1`; a
# TIMEOUT there is ctest's and cannot go with the option TIMEOUT). Each test runs with the
# sharding variables of GoogleTest and Bazel taken out of its environment, so that those of a CI
# job cannot make it run a share of its one test, that is nothing.
#
# The names come from `<target> --list` when ctest runs, and again whenever the program was built
# after the last time, as GoogleTest's PRE_TEST discovery does: the build never runs the program,
# so a program that hangs or needs the test environment cannot break the build. The listing may
# take DISCOVERY_TIMEOUT seconds, 10 by default. A program not built yet shows as one failing
# test, <text><target>_NOT_BUILT; a program whose --list fails stops ctest with its output. Names
# that cannot each be one ctest test are not discovered: a name that holds a line break (its
# lines, and any name equal to one of them) and, with JUNIT_DIR, two names whose files would be
# one (a/b and a_b); one failing test, <text><target>_BAD_NAMES, names them.
function(vetkit_discover_tests target)
    # Everything after PROPERTIES is its pairs, whose names may be this function's keywords too
    # (TIMEOUT, WORKING_DIRECTORY): only the arguments before it are options.
    set(options "")
    set(property_pairs "")
    set(in_properties FALSE)
    math(EXPR last "${ARGC} - 1")
    if(last GREATER_EQUAL 1)
        foreach(i RANGE 1 ${last})
            string(REPLACE ";" "\\;" arg "${ARGV${i}}")
            if(in_properties)
                list(APPEND property_pairs "${arg}")
            elseif(arg STREQUAL "PROPERTIES")
                set(in_properties TRUE)
            else()
                list(APPEND options "${arg}")
            endif()
        endforeach()
    endif()
    cmake_parse_arguments(ARG "" "TIMEOUT;JUNIT_DIR;PREFIX;WORKING_DIRECTORY;DISCOVERY_TIMEOUT"
                          "EXTRA_ARGS" ${options})
    if(ARG_UNPARSED_ARGUMENTS OR ARG_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "vetkit_discover_tests: unknown arguments or missing values: "
                            "${ARG_UNPARSED_ARGUMENTS} ${ARG_KEYWORDS_MISSING_VALUES}")
    endif()
    _vetkit_test_properties(properties "${ARG_TIMEOUT}" property_pairs)
    set(ctest_timeout "")
    if(DEFINED ARG_TIMEOUT)
        _vetkit_timeout(vetkit_discover_tests "${ARG_TIMEOUT}" ctest_timeout)
    endif()
    set(discovery_timeout 10)
    if(DEFINED ARG_DISCOVERY_TIMEOUT)
        if(NOT ARG_DISCOVERY_TIMEOUT MATCHES "^[1-9][0-9]*$")
            message(FATAL_ERROR "vetkit_discover_tests: DISCOVERY_TIMEOUT ${ARG_DISCOVERY_TIMEOUT}"
                                " is not a whole number of seconds")
        endif()
        set(discovery_timeout ${ARG_DISCOVERY_TIMEOUT})
    endif()
    _vetkit_check_targets(vetkit_discover_tests ${target})
    set(junit_dir "")
    if(DEFINED ARG_JUNIT_DIR)
        cmake_path(ABSOLUTE_PATH ARG_JUNIT_DIR BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                   OUTPUT_VARIABLE junit_dir)
    endif()
    set(working_dir ${CMAKE_CURRENT_BINARY_DIR})
    if(DEFINED ARG_WORKING_DIRECTORY)
        cmake_path(ABSOLUTE_PATH ARG_WORKING_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                   OUTPUT_VARIABLE working_dir)
    endif()

    # Each call on the target has files of its own, so the same program may be registered twice.
    get_property(calls TARGET ${target} PROPERTY _VETKIT_DISCOVER_CALLS)
    math(EXPR calls "${calls} + 1")
    set_property(TARGET ${target} PROPERTY _VETKIT_DISCOVER_CALLS ${calls})
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_vetkit_${calls}")

    # What ctest includes: this module, then the discovery of this program's tests in its tree.
    # The lists go one element to a bracket argument, so that a ";" inside one stays in it.
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    set(config_suffix "")
    if(multi_config)
        set(config_suffix "-$<CONFIG>")
    endif()
    _vetkit_bracketed(extra_args ARG_EXTRA_ARGS)
    _vetkit_bracketed(properties properties)
    string(CONCAT content
        "include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])\n"
        "_vetkit_discover_tests_at_ctest_time(\n"
        "    TARGET [==[${target}]==]\n"
        "    PROGRAM [==[$<TARGET_FILE:${target}>]==]\n"
        "    RUNNER [==[$<TARGET_FILE:listlab::vetkit-junit>]==]\n"
        "    PREFIX [==[${ARG_PREFIX}]==]\n"
        "    TIMEOUT [==[${ARG_TIMEOUT}]==]\n"
        "    CTEST_TIMEOUT [==[${ctest_timeout}]==]\n"
        "    DISCOVERY_TIMEOUT [==[${discovery_timeout}]==]\n"
        "    JUNIT_DIR [==[${junit_dir}]==]\n"
        "    WORKING_DIRECTORY [==[${working_dir}]==]\n"
        "    LIST_FILE [==[${base}_list${config_suffix}.txt]==]\n"
        "    BREAKS_FILE [==[${base}_breaks${config_suffix}.txt]==]\n"
        "    CMAKE [==[${CMAKE_COMMAND}]==]\n"
        "    EXTRA_ARGS ${extra_args}\n"
        "    PROPERTIES ${properties})\n")
    file(GENERATE OUTPUT "${base}_include${config_suffix}.cmake" CONTENT "${content}")
    if(multi_config)
        file(WRITE "${base}_include.cmake"
             "include(\"${base}_include-\${CTEST_CONFIGURATION_TYPE}.cmake\" OPTIONAL"
             " RESULT_VARIABLE included)\n"
             "if(NOT included)\n"
             "    add_test([==[${ARG_PREFIX}${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
             "endif()\n")
    endif()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# Gives in <out_var> the sharding variables that a discovered test runs without.
function(_vetkit_sharding_variables out_var)
    set(${out_var} GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX TEST_TOTAL_SHARDS TEST_SHARD_INDEX
        PARENT_SCOPE)
endfunction()

# Gives in <out_var> the properties of every discovered test: the <name> <value> pairs of the
# list <pairs_var>, with the sharding variables unset first in their ENVIRONMENT_MODIFICATION (so
# that one given may set them again). Stops the configure for a name without a value, or a TIMEOUT
# there besides the option's <timeout>. The lists go element by element, so a value's ";" stays.
function(_vetkit_test_properties out_var timeout pairs_var)
    _vetkit_sharding_variables(sharding_variables)
    set(unset_sharding "")
    foreach(variable IN LISTS sharding_variables)
        list(APPEND unset_sharding "${variable}=unset:")
    endforeach()
    string(REPLACE ";" "\\;" unset_sharding "${unset_sharding}")
    set(properties "")
    set(modified FALSE)
    set(name "")
    foreach(element IN LISTS ${pairs_var})
        if("${name}" STREQUAL "")
            set(name "${element}")
            if(name STREQUAL "TIMEOUT" AND NOT "${timeout}" STREQUAL "")
                message(FATAL_ERROR "vetkit_discover_tests: TIMEOUT is given both as an option "
                                    "and in PROPERTIES; give one")
            endif()
            continue()
        endif()
        string(REPLACE ";" "\\;" value "${element}")
        if(name STREQUAL "ENVIRONMENT_MODIFICATION")
            set(value "${unset_sharding}\\;${value}")
            set(modified TRUE)
        endif()
        list(APPEND properties "${name}" "${value}")
        set(name "")
    endforeach()
    if(NOT "${name}" STREQUAL "")
        message(FATAL_ERROR "vetkit_discover_tests: PROPERTIES ${name} has no value")
    endif()
    if(NOT modified)
        list(APPEND properties ENVIRONMENT_MODIFICATION "${unset_sharding}")
    endif()
    set(${out_var} "${properties}" PARENT_SCOPE)
endfunction()

# Gives in <out_var> each element of the list <list_var> as a bracket argument, all on one line.
function(_vetkit_bracketed out_var list_var)
    set(text "")
    foreach(element IN LISTS ${list_var})
        string(APPEND text " [==[${element}]==]")
    endforeach()
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The --filter text that selects the test <name>: the name itself, with a ? in place of each
# character that --filter reads as a pattern (* ? : -). Names that differ only in those
# characters cannot be told apart, so each of their ctest tests runs them all.
function(_vetkit_filter_of name filter_var)
    string(REGEX REPLACE "[*?:-]" "?" filter "${name}")
    set(${filter_var} "${filter}" PARENT_SCOPE)
endfunction()

# Gives in <name_var> the first line of the text in <text_var>, and takes it and its line end out
# of <text_var>.
macro(_vetkit_next_line text_var name_var)
    string(FIND "${${text_var}}" "\n" _vetkit_end)
    if(_vetkit_end EQUAL -1)
        set(${name_var} "${${text_var}}")
        set(${text_var} "")
    else()
        string(SUBSTRING "${${text_var}}" 0 ${_vetkit_end} ${name_var})
        math(EXPR _vetkit_end "${_vetkit_end} + 1")
        string(SUBSTRING "${${text_var}}" ${_vetkit_end} -1 ${text_var})
    endif()
endmacro()

# The JUnit file name of the ctest test <test_name>: its "/" as "_".
function(_vetkit_junit_file_of test_name file_var)
    string(REPLACE "/" "_" file_name "${test_name}")
    set(${file_var} "${file_name}.xml" PARENT_SCOPE)
endfunction()

# The ctest-time half of vetkit_discover_tests, run by ctest from the file that the function
# generated: lists the program's tests (again when the program is newer than the kept list) and
# adds one ctest test per name, and one failing test for the names that cannot be one each. Names
# go through quoted arguments and "\n"-separated texts only, never through CMake lists, so ";",
# "[" or "]" in a name stay as they are.
function(_vetkit_discover_tests_at_ctest_time)
    set(one_value TARGET PROGRAM RUNNER PREFIX TIMEOUT CTEST_TIMEOUT DISCOVERY_TIMEOUT JUNIT_DIR
        WORKING_DIRECTORY LIST_FILE BREAKS_FILE CMAKE)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "${one_value}" "EXTRA_ARGS;PROPERTIES")
    if(NOT EXISTS "${ARG_PROGRAM}")
        add_test("${ARG_PREFIX}${ARG_TARGET}_NOT_BUILT" "${ARG_PROGRAM}")
        return()
    endif()
    if(NOT EXISTS "${ARG_LIST_FILE}" OR NOT EXISTS "${ARG_BREAKS_FILE}"
       OR NOT "${ARG_LIST_FILE}" IS_NEWER_THAN "${ARG_PROGRAM}")
        # The listing runs without the sharding variables too, which ctest's environment keeps.
        _vetkit_sharding_variables(sharding_variables)
        set(kept_variables "")
        foreach(variable IN LISTS sharding_variables)
            if(DEFINED ENV{${variable}})
                list(APPEND kept_variables "${variable}")
                set(kept_${variable} "$ENV{${variable}}")
                unset(ENV{${variable}})
            endif()
        endforeach()
        execute_process(COMMAND "${ARG_PROGRAM}" --list
                        WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
                        RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors
                        TIMEOUT "${ARG_DISCOVERY_TIMEOUT}")
        if(NOT status STREQUAL "0")
            message(FATAL_ERROR "vetkit_discover_tests: `${ARG_PROGRAM} --list` failed "
                                "(${status}):\n${listed}${errors}")
        endif()
        if(listed MATCHES "^\nVetKit [^\n]*: Running tests\n")
            message(FATAL_ERROR "vetkit_discover_tests: ${ARG_PROGRAM} ran its tests instead of "
                                "listing them; its main must return vetkit_main(argc, argv)")
        endif()
        # The names that hold a line break, which --list prints as several lines; a filter that
        # selects none is refused (status 2).
        execute_process(COMMAND "${ARG_PROGRAM}" --list "--filter=*\n*"
                        WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
                        RESULT_VARIABLE status OUTPUT_VARIABLE breaks ERROR_QUIET
                        TIMEOUT "${ARG_DISCOVERY_TIMEOUT}")
        foreach(variable IN LISTS kept_variables)
            set(ENV{${variable}} "${kept_${variable}}")
        endforeach()
        if(NOT status STREQUAL "0")
            set(breaks "")
        endif()
        file(WRITE "${ARG_BREAKS_FILE}" "${breaks}")
        file(WRITE "${ARG_LIST_FILE}" "${listed}")
    endif()
    file(READ "${ARG_LIST_FILE}" listed)
    file(READ "${ARG_BREAKS_FILE}" breaks)
    set(bad_names "")
    set(break_lines "\n${breaks}")
    if(NOT breaks STREQUAL "")
        string(REGEX REPLACE "\n$" "" shown "${breaks}")
        string(REPLACE "\n" "\\n" shown "${shown}")
        string(APPEND bad_names "\n  ${shown}: a line break in a name (--list prints its lines)")
    endif()
    if(NOT "${ARG_JUNIT_DIR}" STREQUAL "")
        file(MAKE_DIRECTORY "${ARG_JUNIT_DIR}")
    endif()

    # One line, one name; an empty line names nothing that --filter could select, and a line of a
    # name that holds a line break is no name of its own. A name listed twice (registered twice)
    # is one ctest test, which runs both registrations. The file names that two names share are
    # found first.
    set(names "")
    set(seen "\n")
    set(files "\n")
    set(shared_files "\n")
    while(NOT listed STREQUAL "")
        _vetkit_next_line(listed name)
        string(FIND "${seen}" "\n${name}\n" seen_at)
        string(FIND "${break_lines}" "\n${name}\n" break_at)
        if(name STREQUAL "" OR NOT seen_at EQUAL -1 OR NOT break_at EQUAL -1)
            continue()
        endif()
        string(APPEND seen "${name}\n")
        string(APPEND names "${name}\n")
        _vetkit_junit_file_of("${ARG_PREFIX}${name}" file_name)
        string(FIND "${files}" "\n${file_name}\n" file_at)
        if(NOT file_at EQUAL -1)
            string(APPEND shared_files "${file_name}\n")
        endif()
        string(APPEND files "${file_name}\n")
    endwhile()

    while(NOT names STREQUAL "")
        _vetkit_next_line(names name)

        set(test_name "${ARG_PREFIX}${name}")
        set(junit_args "")
        if(NOT "${ARG_TIMEOUT}" STREQUAL "")
            list(APPEND junit_args --timeout "${ARG_TIMEOUT}")
        endif()
        if(NOT "${ARG_JUNIT_DIR}" STREQUAL "")
            _vetkit_junit_file_of("${test_name}" file_name)
            string(FIND "${shared_files}" "\n${file_name}\n" shared_at)
            if(NOT shared_at EQUAL -1)
                string(APPEND bad_names
                       "\n  ${name}: its JUnit file ${file_name} would be another test's too")
                continue()
            endif()
            # Last in the list, its ";" kept as one with "\;": a "[" cannot join it to another.
            string(REPLACE ";" "\\;" junit_file "${ARG_JUNIT_DIR}/${file_name}")
            list(APPEND junit_args -o "${junit_file}")
        endif()
        _vetkit_filter_of("${name}" filter)
        add_test("${test_name}" "${ARG_RUNNER}" ${junit_args} --name "${ARG_TARGET}"
                 -- "${ARG_PROGRAM}" --filter "${filter}" ${ARG_EXTRA_ARGS})
        # vetkit-junit exits 77 for a test that skipped itself: ctest shows it as skipped.
        set_tests_properties("${test_name}" PROPERTIES SKIP_RETURN_CODE 77
                             WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}" ${ARG_PROPERTIES})
        if(NOT "${ARG_CTEST_TIMEOUT}" STREQUAL "")
            set_tests_properties("${test_name}" PROPERTIES TIMEOUT "${ARG_CTEST_TIMEOUT}")
        endif()
    endwhile()

    if(NOT bad_names STREQUAL "")
        set(bad_test "${ARG_PREFIX}${ARG_TARGET}_BAD_NAMES")
        add_test("${bad_test}" "${ARG_CMAKE}" -E echo
                 "vetkit_discover_tests: these tests of ${ARG_TARGET} cannot each be one ctest test,"
                 "so none of them is one; rename them:${bad_names}")
        set_tests_properties("${bad_test}" PROPERTIES WILL_FAIL TRUE)
    endif()
endfunction()
