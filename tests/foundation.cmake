# End-to-end report of the program, the framework, the tracker and the list.
listlab_gtest(driver_test SOURCES driver_test.cpp)
target_compile_definitions(driver_test PRIVATE
    TEST_DRIVER_PATH="$<TARGET_FILE:test_driver>"
    EXPECTED_REPORT_PATH="${CMAKE_CURRENT_SOURCE_DIR}/data/expected_report.txt")
add_dependencies(driver_test test_driver)
