# vetkit-junit on whole, failing, crashing, cut-short and hostile reports and on programs that it
# runs; its XML is read back by Python's expat-based parser, which this project did not write.
find_program(LISTLAB_PYTHON3 python3 REQUIRED)

add_executable(listlab_junit_subjects scenarios/junit_subjects.cpp)
target_link_libraries(listlab_junit_subjects PRIVATE vetkit listlab_warnings)

listlab_gtest(listlab_junit_test SOURCES junit_test.cpp)
target_compile_definitions(listlab_junit_test PRIVATE
    VETKIT_JUNIT_PATH="$<TARGET_FILE:vetkit-junit>"
    JUNIT_SUBJECTS_PATH="$<TARGET_FILE:listlab_junit_subjects>"
    TEST_DRIVER_PATH="$<TARGET_FILE:test_driver>"
    EXPECTED_REPORT_PATH="${CMAKE_CURRENT_SOURCE_DIR}/data/expected_report.txt"
    PYTHON3_PATH="${LISTLAB_PYTHON3}"
    JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py")
add_dependencies(listlab_junit_test vetkit-junit listlab_junit_subjects test_driver)

# The whole driver through vetkit_add_test, as a project of its own would register it.
vetkit_add_test(test_driver NAME Junit.DriverThroughVetkitAddTest TIMEOUT 300
                JUNIT junit/test_driver.xml)
