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
target_compile_options(listlab_vetkit_crash_scenarios PRIVATE -fno-sanitize=all)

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

# The registry's names against the symbols of the functions they run; the program exports its
# symbols so that dladdr can name them.
listlab_gtest(registry_test SOURCES registry_test.cpp LIBS listlab_suites)
set_target_properties(listlab_registry_test PROPERTIES ENABLE_EXPORTS ON)
