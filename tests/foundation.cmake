# End-to-end report of the program, the framework, the tracker and the list.
listlab_gtest(driver_test SOURCES driver_test.cpp)
target_compile_definitions(driver_test PRIVATE TEST_DRIVER_PATH="$<TARGET_FILE:test_driver>")
add_dependencies(driver_test test_driver)

# Framework reports, each produced by a fresh process of vetkit_scenarios.
add_executable(vetkit_scenarios scenarios/vetkit_scenarios.cpp)
target_link_libraries(vetkit_scenarios PRIVATE vetkit intlist listlab_warnings)

listlab_gtest(vetkit_test SOURCES vetkit_test.cpp LIBS vetkit)
target_compile_definitions(vetkit_test PRIVATE
    VETKIT_SCENARIOS_PATH="$<TARGET_FILE:vetkit_scenarios>")
add_dependencies(vetkit_test vetkit_scenarios)

# The compiler checks every format_msg call against its values.
add_test(NAME FormatMsg.CompilerChecksTheFormat
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wformat
                 -I${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/format_mismatch.cpp)
set_tests_properties(FormatMsg.CompilerChecksTheFormat PROPERTIES
    PASS_REGULAR_EXPRESSION "format_mismatch\\.cpp:6:[0-9]+: warning: [^\n]*\\[-Wformat=?\\]")

# The tracker is compiled into its test, which also looks at slot indices.
listlab_gtest(allocator_test SOURCES allocator_test.cpp)
target_include_directories(allocator_test PRIVATE ${PROJECT_SOURCE_DIR}/src)

listlab_gtest(list_test SOURCES list_test.cpp LIBS intlist)
