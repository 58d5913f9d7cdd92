// stopwatch_test.cpp - the stopwatch against a scripted processor clock, its fresh state in a
// process of its own, and its suite run by the framework against the real clock.
#include "expected_report.h"
#include "report_texts.h"
#include "run_program.h"
#include "scripted_clock.h"
#include "stopwatch.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the stopwatch must return for `ticks`: ticks to seconds, then seconds to microseconds,
// each step rounded to a double at run time.
double microseconds_from_ticks(std::clock_t ticks) {
    volatile double seconds = static_cast<double>(ticks) / 1000000.0;
    return seconds * 1000000.0;
}

// Both states carry 100 accumulated ticks: inactive after start at 1000 and stop at 1100; active
// after that and a resume at 1200.
void enter_state(bool active) {
    script_clock({1000, 1100, 1200});
    stopwatch_start();
    stopwatch_stop();
    if (active) {
        stopwatch_resume();
    }
    ASSERT_EQ(clock_reads(), active ? 3 : 2);
    ASSERT_EQ(stopwatch_is_active(), active);
}

enum class Operation { START, STOP, RESUME };

void apply(Operation operation) {
    switch (operation) {
    case Operation::START:
        stopwatch_start();
        return;
    case Operation::STOP:
        stopwatch_stop();
        return;
    case Operation::RESUME:
        stopwatch_resume();
        return;
    }
}

// Every state with every operation. The operation gets the reading 1500 if it reads the clock;
// the elapsed time is then read at 2000.
TEST(StopwatchStateTable, EveryOperationInEveryState) {
    struct Case {
        const char* what;
        bool from_active;
        Operation operation;
        int operation_reads;
        bool active_after;
        std::clock_t elapsed_ticks;
    };
    constexpr Case kCases[] = {
        {"inactive, start clears and begins", false, Operation::START, 1, true, 500},
        {"inactive, resume keeps and begins", false, Operation::RESUME, 1, true, 100 + 500},
        {"inactive, stop changes nothing", false, Operation::STOP, 0, false, 100},
        {"active, start discards everything", true, Operation::START, 1, true, 500},
        {"active, resume continues the interval", true, Operation::RESUME, 0, true, 100 + 800},
        {"active, stop adds the interval", true, Operation::STOP, 1, false, 100 + 300},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        enter_state(c.from_active);

        script_clock({1500});
        apply(c.operation);
        EXPECT_EQ(clock_reads(), c.operation_reads);

        script_clock({});
        EXPECT_EQ(stopwatch_is_active(), c.active_after);
        EXPECT_EQ(clock_reads(), 0);

        script_clock({2000});
        EXPECT_EQ(stopwatch_get_elapsed_time(), microseconds_from_ticks(c.elapsed_ticks));
        EXPECT_EQ(clock_reads(), c.active_after ? 1 : 0);
    }
}

TEST(StopwatchElapsedTime, StoppedStopwatchKeepsItsValueWithoutReadingTheClock) {
    script_clock({1000, 1250});
    stopwatch_start();
    stopwatch_stop();

    script_clock({900000, 1800000, 2700000});
    const double first = stopwatch_get_elapsed_time();
    EXPECT_EQ(first, microseconds_from_ticks(250));
    EXPECT_EQ(stopwatch_get_elapsed_time(), first);
    EXPECT_EQ(stopwatch_get_elapsed_time(), first);
    EXPECT_EQ(clock_reads(), 0);
}

// Only the running intervals count, each one from its own start or resume.
TEST(StopwatchElapsedTime, SumsTheRunningIntervalsSinceTheLastStart) {
    script_clock({10, 20, 100, 130, 1000, 1005, 1010});
    stopwatch_start();
    stopwatch_stop();
    stopwatch_resume();
    stopwatch_stop();
    stopwatch_resume();
    EXPECT_EQ(stopwatch_get_elapsed_time(), microseconds_from_ticks(10 + 30 + 5));
    stopwatch_stop();
    EXPECT_EQ(stopwatch_get_elapsed_time(), microseconds_from_ticks(10 + 30 + 10));
    EXPECT_EQ(clock_reads(), 7);
}

// The same tick counts read while running and after the stop.
TEST(StopwatchElapsedTime, ConvertsTicksToMicroseconds) {
    struct Case {
        const char* what;
        std::clock_t start;
        std::clock_t end;
    };
    constexpr std::clock_t kTwoTo32 = std::clock_t{1} << 32;
    constexpr Case kCases[] = {
        {"no tick", 7, 7},
        {"one tick", 7, 8},
        {"123 ticks, not a whole number after the division", 1000, 1123},
        {"one second", 5, 1000005},
        {"more ticks than 32 bits hold", 1, 1 + kTwoTo32},
        {"a large start reading", kTwoTo32 * 4096, kTwoTo32 * 4096 + 123456789},
        {"a clock that steps back gives a negative time", 5000, 4000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const double expected = microseconds_from_ticks(c.end - c.start);

        script_clock({c.start, c.end});
        stopwatch_start();
        EXPECT_EQ(stopwatch_get_elapsed_time(), expected);

        script_clock({c.start, c.end});
        stopwatch_start();
        stopwatch_stop();
        EXPECT_EQ(stopwatch_get_elapsed_time(), expected);
    }
}

// 123 / 1,000,000 is rounded, and multiplying back lands one step above 123: a stopwatch that
// multiplied first, returned the ticks or returned milliseconds would not give this double.
TEST(StopwatchElapsedTime, DividesBeforeMultiplying) {
    script_clock({0, 123});
    stopwatch_start();
    stopwatch_stop();
    const double elapsed = stopwatch_get_elapsed_time();
    EXPECT_EQ(elapsed, 0x1.ec00000000001p+6);
    EXPECT_NE(elapsed, 123.0);
}

std::string hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Before any call the stopwatch is inactive at 0.0; a stop changes nothing and a resume counts
// from zero. Each line: the step's clock readings, then state, elapsed time and readings taken.
TEST(StopwatchFreshProcess, StartsInactiveWithNothingAccumulated) {
    const std::string expected = "fresh: reads=0 active=0 elapsed=0x0p+0 observing reads=0\n"
                                 "stop: reads=0 active=0 elapsed=0x0p+0 observing reads=0\n"
                                 "resume: reads=1 active=1 elapsed=" +
                                 hex(microseconds_from_ticks(123)) + " observing reads=1\n";
    const ProgramResult result = run_program(STOPWATCH_FRESH_PATH);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, expected);
}

// The suite tests, as the expected report names them, with the real processor clock: all green,
// no failure line.
TEST(StopwatchSuite, PassesWithTheRealClock) {
    const std::vector<std::string> names = expected_test_names("test_stopwatch_");
    std::string lines;
    for (const std::string& name : names) {
        lines += report_texts::passing(name);
    }
    const std::string expected = report_texts::report(lines, static_cast<int>(names.size()), 0);

    const ProgramResult result = run_program(STOPWATCH_SUITE_PATH);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, expected);
}

} // namespace
