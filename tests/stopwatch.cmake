# The stopwatch against a scripted processor clock, its fresh state and its suite.

# Linked with --wrap=clock, every clock() call lands in the scripted clock.
set(STOPWATCH_SCRIPTED_CLOCK scenarios/stopwatch_scripted_clock.cpp)
set(STOPWATCH_WRAP_CLOCK -Wl,--wrap=clock)

# A process of its own for the state before any stopwatch call.
add_executable(stopwatch_fresh scenarios/stopwatch_fresh.cpp ${STOPWATCH_SCRIPTED_CLOCK})
target_link_libraries(stopwatch_fresh PRIVATE intlist listlab_warnings)
target_link_options(stopwatch_fresh PRIVATE ${STOPWATCH_WRAP_CLOCK})

# The four suite tests alone, with the real clock.
add_executable(stopwatch_suite scenarios/stopwatch_suite.cpp)
target_link_libraries(stopwatch_suite PRIVATE suites listlab_warnings)

listlab_gtest(stopwatch_test SOURCES stopwatch_test.cpp ${STOPWATCH_SCRIPTED_CLOCK}
              LIBS intlist LINK_OPTIONS ${STOPWATCH_WRAP_CLOCK})
target_compile_definitions(stopwatch_test PRIVATE
    STOPWATCH_FRESH_PATH="$<TARGET_FILE:stopwatch_fresh>"
    STOPWATCH_SUITE_PATH="$<TARGET_FILE:stopwatch_suite>")
add_dependencies(stopwatch_test stopwatch_fresh stopwatch_suite)
