# The ring's tests written twice, in VetKit's forms and in GoogleTest's: both programs run, and the
# VetKit suite's source is no longer than the GoogleTest one, as the README says. The suites'
# crash is the processor's own signal, not a sanitizer's report: their code is built uninstrumented.
listlab_scenario(ring_vetkit SOURCES authoring/ring_vetkit.cpp LIBS listlab::vetkit_main)
listlab_scenario(ring_gtest SOURCES authoring/ring_gtest.cpp LIBS GTest::gtest_main)
set_target_properties(listlab_ring_vetkit listlab_ring_gtest PROPERTIES LISTLAB_UNINSTRUMENTED ON)

listlab_gtest(authoring_test SOURCES authoring_test.cpp
    DEFINITIONS
        RING_VETKIT_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}/authoring/ring_vetkit.cpp"
        RING_GTEST_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}/authoring/ring_gtest.cpp"
        README_PATH="${PROJECT_SOURCE_DIR}/README.md"
    PROGRAMS
        RING_VETKIT_PATH listlab_ring_vetkit
        RING_GTEST_PATH listlab_ring_gtest
        VETKIT_JUNIT_PATH vetkit-junit)
