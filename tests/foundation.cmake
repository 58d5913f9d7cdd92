# End-to-end report of the program, the framework, the tracker and the list.
listlab_gtest(driver_test SOURCES driver_test.cpp PROGRAMS TEST_DRIVER_PATH test_driver)

# Framework reports, each produced by a fresh process of vetkit_scenarios.
listlab_scenario(vetkit_scenarios SOURCES scenarios/vetkit_scenarios.cpp LIBS vetkit intlist)

# A user's test program whose main is vetkit_main.
listlab_scenario(vetkit_main_subject SOURCES scenarios/vetkit_main_subject.cpp LIBS vetkit)

listlab_gtest(vetkit_test SOURCES vetkit_test.cpp LIBS vetkit
              PROGRAMS VETKIT_SCENARIOS_PATH listlab_vetkit_scenarios
                       VETKIT_MAIN_SUBJECT_PATH listlab_vetkit_main_subject)

# Runs whose tests crash, hang or end the process, each report in a file. The scenarios' faults
# are compiled without the sanitizers, so that they are the processor's own signals rather than
# a sanitizer's report; the framework they run in keeps the sanitizers of its tree.
listlab_scenario(vetkit_crash_scenarios SOURCES scenarios/crash_scenarios.cpp LIBS vetkit)
set_target_properties(listlab_vetkit_crash_scenarios PROPERTIES LISTLAB_UNINSTRUMENTED ON)

listlab_gtest(vetkit_crash_test SOURCES vetkit_crash_test.cpp
              PROGRAMS VETKIT_CRASH_SCENARIOS_PATH listlab_vetkit_crash_scenarios)

# Tests that end the process or their thread, fork a child that returns, or end in std::terminate,
# each run by vetkit_main in a process of its own.
listlab_scenario(vetkit_ending_scenarios SOURCES scenarios/ending_scenarios.cpp LIBS vetkit)
listlab_gtest(vetkit_ending_test SOURCES vetkit_ending_test.cpp
              PROGRAMS VETKIT_ENDING_SCENARIOS_PATH listlab_vetkit_ending_scenarios)

# The compiler checks every format_msg call against its values.
add_test(NAME FormatMsg.CompilerChecksTheFormat
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wformat
                 -I${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/format_mismatch.cpp)
set_tests_properties(FormatMsg.CompilerChecksTheFormat PROPERTIES
    PASS_REGULAR_EXPRESSION "format_mismatch\\.cpp:6:[0-9]+: warning: [^\n]*\\[-Wformat=?\\]")

# The tracker is compiled into its test, which also looks at slot indices.
listlab_gtest(allocator_test SOURCES allocator_test.cpp INCLUDES ${PROJECT_SOURCE_DIR}/src)

# The call counters near INT_MAX, started there inside the tracker's own source.
listlab_gtest(allocator_saturation_test SOURCES allocator_saturation_test.cpp
              INCLUDES ${PROJECT_SOURCE_DIR}/src)

# The scan of the block table against planted slots, inside the tracker's own source.
listlab_gtest(allocator_scan_test SOURCES allocator_scan_test.cpp INCLUDES ${PROJECT_SOURCE_DIR}/src)

listlab_gtest(list_test SOURCES list_test.cpp LIBS intlist)

# Values moving inside the list's buffer, at both ends and against a model of its tracker calls.
listlab_gtest(list_layout_test SOURCES list_layout_test.cpp LIBS intlist)

# The registry's names against the symbols of the functions they run, and against the test
# functions that the suites' library defines; the program exports its symbols so that dladdr can
# name them.
listlab_gtest(registry_test SOURCES registry_test.cpp LIBS listlab_suites
              DEFINITIONS SUITES_LIBRARY="$<TARGET_FILE:listlab_suites>")
set_target_properties(listlab_registry_test PROPERTIES ENABLE_EXPORTS ON)

# Programs made of VETKIT_TEST tests and tests from tables, without a main of their own: one in two
# source files with tests that skip, one that registers more tests than the table holds.
listlab_scenario(defined_tests SOURCES scenarios/defined_tests.cpp scenarios/defined_tests_more.cpp
                 LIBS vetkit_main)
listlab_scenario(overflowing_table SOURCES scenarios/overflowing_table.cpp LIBS vetkit_main)
listlab_gtest(vetkit_tests_test SOURCES vetkit_tests_test.cpp
              PROGRAMS DEFINED_TESTS_PATH listlab_defined_tests
                       OVERFLOWING_TABLE_PATH listlab_overflowing_table)

# A short name that the program already defines stops the compile with a message naming the switch
# that turns the short names off; with the switch, the same file compiles.
set(short_name_clash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/short_name_clash.cpp)
add_test(NAME VetkitTests.ShortNameClashNamesTheSwitch
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}/src
                 ${short_name_clash})
set_tests_properties(VetkitTests.ShortNameClashNamesTheSwitch PROPERTIES
    PASS_REGULAR_EXPRESSION "error: (#error )?\"TEST_CASE is already defined: define VETKIT_NO_SHORT_NAMES")
add_test(NAME VetkitTests.NoShortNamesLeavesThemToTheProgram
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                 -DVETKIT_NO_SHORT_NAMES -I${PROJECT_SOURCE_DIR}/src ${short_name_clash})
# The compiler checks a skip's reason against its values.
add_test(NAME VetkitTests.CompilerChecksTheSkipFormat
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wformat
                 -I${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/skip_format_mismatch.cpp)
set_tests_properties(VetkitTests.CompilerChecksTheSkipFormat PROPERTIES
    PASS_REGULAR_EXPRESSION "skip_format_mismatch\\.cpp:6:[0-9]+: warning: [^\n]*\\[-Wformat=?\\]")

# A user's ten-test program on vetkit_main, for shards, colour, shuffled orders and repetitions;
# python3's pty module gives it a terminal.
find_program(LISTLAB_PYTHON3 python3 REQUIRED)
listlab_scenario(ten_tests SOURCES scenarios/ten_tests.cpp LIBS vetkit)
listlab_gtest(vetkit_main_run_test SOURCES vetkit_main_run_test.cpp
              DEFINITIONS PYTHON3_PATH="${LISTLAB_PYTHON3}"
              PROGRAMS TEN_TESTS_PATH listlab_ten_tests
                       VETKIT_ENDING_SCENARIOS_PATH listlab_vetkit_ending_scenarios)
# --time on the same program.
listlab_gtest(vetkit_main_time_test SOURCES vetkit_main_time_test.cpp
              PROGRAMS TEN_TESTS_PATH listlab_ten_tests)
