# vetkit-junit on whole, failing, crashing, cut-short and hostile reports and on programs that it
# runs; its XML is read back by Python's expat-based parser, which this project did not write.
find_program(LISTLAB_PYTHON3 python3 REQUIRED)

listlab_scenario(junit_subjects SOURCES scenarios/junit_subjects.cpp LIBS vetkit)

listlab_gtest(junit_test SOURCES junit_test.cpp
    DEFINITIONS
        PYTHON3_PATH="${LISTLAB_PYTHON3}"
        JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py"
    PROGRAMS
        VETKIT_JUNIT_PATH vetkit-junit
        JUNIT_SUBJECTS_PATH listlab_junit_subjects
        TEST_DRIVER_PATH test_driver
        USER_SUITE_PATH listlab_user_suite)

# vetkit-junit itself with an operator new that refuses past 32 MiB of live blocks.
add_executable(listlab_junit_capped ${PROJECT_SOURCE_DIR}/junit/main.cpp support/memory_cap.cpp)
target_link_libraries(listlab_junit_capped PRIVATE listlab_junit listlab_warnings)

listlab_gtest(junit_hardening_test SOURCES junit_hardening_test.cpp
    DEFINITIONS
        PYTHON3_PATH="${LISTLAB_PYTHON3}"
        JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py"
    PROGRAMS
        VETKIT_JUNIT_PATH vetkit-junit
        CAPPED_JUNIT_PATH listlab_junit_capped
        JUNIT_SUBJECTS_PATH listlab_junit_subjects
        VETKIT_ENDING_SCENARIOS_PATH listlab_vetkit_ending_scenarios)

# The whole driver through vetkit_add_test, as a project of its own would register it.
vetkit_add_test(test_driver NAME Junit.DriverThroughVetkitAddTest TIMEOUT 300
                JUNIT junit/test_driver.xml)

# vetkit-junit's mark filter, parser and writer, each alone.
listlab_gtest(junit_stages_test SOURCES junit_stages_test.cpp LIBS listlab_junit)

# Each test's standard error, its failure's place and its time, as CI pages show them.
listlab_gtest(junit_error_output_test SOURCES junit_error_output_test.cpp
    DEFINITIONS
        PYTHON3_PATH="${LISTLAB_PYTHON3}"
        JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py"
    PROGRAMS
        VETKIT_JUNIT_PATH vetkit-junit
        JUNIT_SUBJECTS_PATH listlab_junit_subjects)
