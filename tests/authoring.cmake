# The ring's tests written twice, in VetKit's forms and in GoogleTest's: both programs run, and the
# VetKit suite's source is no longer than the GoogleTest one, as the README says. The suites'
# crash is the processor's own signal, not a sanitizer's report: their code is built uninstrumented.
listlab_scenario(ring_vetkit SOURCES authoring/ring_vetkit.cpp LIBS listlab::vetkit_main)
listlab_scenario(ring_gtest SOURCES authoring/ring_gtest.cpp LIBS GTest::gtest_main)
set_target_properties(listlab_ring_vetkit listlab_ring_gtest PROPERTIES LISTLAB_UNINSTRUMENTED ON)

# The README's example program, taken from its text again whenever the README changes, under its
# own file name and line numbers, so that its report is the one the README shows.
set(readme ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
file(READ ${readme} readme_text)
set(fence "```cpp\n")
string(FIND "${readme_text}" "${fence}// my_tests.cpp\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md has no example program that starts with // my_tests.cpp")
endif()
string(LENGTH "${fence}" fence_length)
math(EXPR at "${at} + ${fence_length}")
string(SUBSTRING "${readme_text}" ${at} -1 example)
string(FIND "${example}" "\n```" end)
math(EXPR end "${end} + 1")
string(SUBSTRING "${example}" 0 ${end} example)
set(example_source ${CMAKE_CURRENT_BINARY_DIR}/readme_example/my_tests.cpp)
file(CONFIGURE OUTPUT ${example_source} CONTENT "#line 1 \"my_tests.cpp\"\n${example}" @ONLY)
listlab_scenario(readme_example SOURCES ${example_source} LIBS listlab::vetkit_main)

listlab_gtest(authoring_test SOURCES authoring_test.cpp
    DEFINITIONS
        RING_VETKIT_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}/authoring/ring_vetkit.cpp"
        RING_GTEST_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}/authoring/ring_gtest.cpp"
        README_PATH="${readme}"
    PROGRAMS
        RING_VETKIT_PATH listlab_ring_vetkit
        RING_GTEST_PATH listlab_ring_gtest
        VETKIT_JUNIT_PATH vetkit-junit
        README_EXAMPLE_PATH listlab_readme_example)
