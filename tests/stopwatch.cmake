# The stopwatch against a scripted processor clock, its fresh state and its suite.

# Linked with --wrap=clock, every clock() call lands in the scripted clock.
set(STOPWATCH_SCRIPTED_CLOCK scenarios/stopwatch_scripted_clock.cpp)
set(STOPWATCH_WRAP_CLOCK -Wl,--wrap=clock)

# A process of its own for the state before any stopwatch call.
listlab_scenario(stopwatch_fresh SOURCES scenarios/stopwatch_fresh.cpp ${STOPWATCH_SCRIPTED_CLOCK}
                 LIBS intlist LINK_OPTIONS ${STOPWATCH_WRAP_CLOCK})

# The four suite tests alone, with the real clock.
listlab_scenario(stopwatch_suite SOURCES scenarios/stopwatch_suite.cpp LIBS listlab_suites)

listlab_gtest(stopwatch_test SOURCES stopwatch_test.cpp ${STOPWATCH_SCRIPTED_CLOCK}
              LIBS intlist LINK_OPTIONS ${STOPWATCH_WRAP_CLOCK}
              PROGRAMS STOPWATCH_FRESH_PATH listlab_stopwatch_fresh
                       STOPWATCH_SUITE_PATH listlab_stopwatch_suite)
