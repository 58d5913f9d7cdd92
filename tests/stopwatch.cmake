# The stopwatch against a scripted processor clock, its fresh state and its suite.

# A process of its own for the state before any stopwatch call.
listlab_scenario(stopwatch_fresh SOURCES scenarios/stopwatch_fresh.cpp
                 LIBS intlist listlab_seam_scripted_clock)

# The four suite tests alone, with the real clock.
listlab_scenario(stopwatch_suite SOURCES scenarios/stopwatch_suite.cpp LIBS listlab_suites)

# Every clock() call of the test lands in the scripted clock.
listlab_gtest(stopwatch_test SOURCES stopwatch_test.cpp LIBS intlist listlab_seam_scripted_clock
              PROGRAMS STOPWATCH_FRESH_PATH listlab_stopwatch_fresh
                       STOPWATCH_SUITE_PATH listlab_stopwatch_suite)
