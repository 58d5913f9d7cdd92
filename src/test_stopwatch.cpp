// test_stopwatch.cpp - the stopwatch suite: running state and elapsed time against a processor
// load.
#include "test_stopwatch.h"

#include "stopwatch.h"

#include <cmath>
#include <ctime>

namespace {

// The load computes square roots for 1 .. LOAD_END - 1.
constexpr int LOAD_END = 500000;
// Divisor for std::clock() ticks. POSIX fixes CLOCKS_PER_SEC at one million, so one tick counts as
// a microsecond.
constexpr double CLOCK_TICKS_PER_SECOND = 1000000.0;
constexpr double MILLISECONDS_PER_SECOND = 1000.0;
constexpr double MICROSECONDS_PER_MILLISECOND = 1000.0;

// Every square root is stored here, so that no optimiser can drop the load as unused work.
volatile double load_sink;

// Burns processor time and returns how much it took, in milliseconds.
double measure_test_load() {
    // std::clock() counts processor time used by the process, so time spent waiting is not part of
    // the load's figure.
    const std::clock_t start = std::clock();
    for (int i = 1; i < LOAD_END; ++i) {
        load_sink = std::sqrt(2.0 * static_cast<double>(i));
    }
    // Ticks become seconds, then milliseconds: 12500 ticks give 0.0125 s, or 12.5 ms.
    return static_cast<double>(std::clock() - start) / CLOCK_TICKS_PER_SECOND *
           MILLISECONDS_PER_SECOND;
}

// Brings the stopwatch's reading, taken as microseconds, to the unit of measure_test_load so that
// the two can be compared: 12500 becomes 12.5.
double elapsed_milliseconds() {
    return stopwatch_get_elapsed_time() / MICROSECONDS_PER_MILLISECOND;
}

} // namespace

// The stopwatch calls take no handle, so the tests share its state. The first assertion needs it
// stopped on entry, which holds after any test here because each one's last state change is a
// stop.
void test_stopwatch_is_active__shall_provide_running_state(TestCase* tc) {
    assert_false(stopwatch_is_active(), tc, format_msg("Expected initially inactive stopwatch"),
                 __FILE__, __LINE__);

    // Stopping a stopwatch that is not running must leave it inactive rather than toggle it.
    stopwatch_stop();
    assert_false(stopwatch_is_active(), tc, format_msg("Expected still inactive stopwatch"),
                 __FILE__, __LINE__);

    stopwatch_start();
    assert_true(stopwatch_is_active(), tc, format_msg("Expected active stopwatch"), __FILE__,
                __LINE__);

    stopwatch_stop();
    assert_false(stopwatch_is_active(), tc, format_msg("Expected inactive stopwatch"), __FILE__,
                 __LINE__);

    stopwatch_start();
    assert_true(stopwatch_is_active(), tc, format_msg("Expected again active stopwatch"), __FILE__,
                __LINE__);

    // Resuming while it already runs must likewise keep it active.
    stopwatch_resume();
    assert_true(stopwatch_is_active(), tc, format_msg("Expected still active stopwatch"), __FILE__,
                __LINE__);

    stopwatch_stop();
    assert_false(stopwatch_is_active(), tc,
                 format_msg("Expected inactive stopwatch for the 2nd time"), __FILE__, __LINE__);

    stopwatch_resume();
    assert_true(stopwatch_is_active(), tc, format_msg("Expected active resumed stopwatch"),
                __FILE__, __LINE__);

    stopwatch_stop();
    assert_false(stopwatch_is_active(), tc, format_msg("Expected finally inactive stopwatch"),
                 __FILE__, __LINE__);
}

void test_stopwatch_start__shall_provide_elapsed_time(TestCase* tc) {
    stopwatch_start();
    const double load_time_1 = measure_test_load();
    // Read while the stopwatch still runs. All readings are taken before the first assertion, so
    // formatting and printing messages do not add to the measured time.
    const double el_time_1 = elapsed_milliseconds();
    const double load_time_2 = measure_test_load();
    const double el_time_2 = elapsed_milliseconds();
    stopwatch_stop();

    assert_true(el_time_1 > 0.0, tc, format_msg("Expected that time proceeded for 1st measurement"),
                __FILE__, __LINE__);
    // The tolerance is in milliseconds: for a load of 10.000 the reading must lie between 9.960
    // and 10.040. Time left over from an earlier test would break this, so start has to count from
    // zero.
    assert_equals_f(
        load_time_1, el_time_1, 0.04, tc,
        format_msg("Expected that time proceeded to %.3f, but is %.3f", load_time_1, el_time_1),
        __FILE__, __LINE__);
    assert_true(el_time_2 > el_time_1, tc,
                format_msg("Expected that time proceeded for 2nd measurement"), __FILE__, __LINE__);
    // The stopwatch was not stopped between the loads, so the second reading must cover both of
    // them.
    assert_equals_f(load_time_1 + load_time_2, el_time_2, 0.08, tc,
                    format_msg("Expected that time proceeded to %.3f, but is %.3f",
                               load_time_1 + load_time_2, el_time_2),
                    __FILE__, __LINE__);
}

void test_stopwatch_start_stop__shall_provide_elapsed_time(TestCase* tc) {
    stopwatch_start();
    const double load_time_1 = measure_test_load();
    stopwatch_stop();
    const double el_time_1 = elapsed_milliseconds();
    // The result is dropped on purpose: this load only uses up time while the stopwatch is
    // stopped, so that one still counting would show a larger el_time_2.
    measure_test_load();
    const double el_time_2 = elapsed_milliseconds();

    assert_true(el_time_1 > 0.0, tc, format_msg("Expected that time proceeded"), __FILE__,
                __LINE__);
    assert_equals_f(
        load_time_1, el_time_1, 0.04, tc,
        format_msg("Expected that time proceeded to %.3f, but is %.3f", load_time_1, el_time_1),
        __FILE__, __LINE__);
    // Both readings were taken after the stop, so they may differ by no more than 0.001 ms, one
    // microsecond.
    assert_equals_f(
        el_time_1, el_time_2, 0.001, tc,
        format_msg("Expected that time is kept as %.3f, but is %.3f", el_time_1, el_time_2),
        __FILE__, __LINE__);
}

void test_stopwatch_start_stop_resume__shall_provide_elapsed_time(TestCase* tc) {
    stopwatch_start();
    const double load_time_1 = measure_test_load();
    stopwatch_stop();
    const double el_time_1 = elapsed_milliseconds();
    measure_test_load();
    const double el_time_2 = elapsed_milliseconds();
    // Resume must carry on from the time kept at the stop, where start would begin a new
    // measurement.
    stopwatch_resume();
    const double load_time_2 = measure_test_load();
    stopwatch_stop();
    const double el_time_3 = elapsed_milliseconds();

    assert_true(el_time_1 > 0.0, tc, format_msg("Expected that time proceeded"), __FILE__,
                __LINE__);
    assert_equals_f(
        load_time_1, el_time_1, 0.04, tc,
        format_msg("Expected that time proceeded to %.3f, but is %.3f", load_time_1, el_time_1),
        __FILE__, __LINE__);
    assert_equals_f(
        el_time_1, el_time_2, 0.001, tc,
        format_msg("Expected that time is kept as %.3f, but is %.3f", el_time_1, el_time_2),
        __FILE__, __LINE__);
    // The load run while stopped is left out of the sum. With loads of 10, 10 and 11 ms, the
    // second of them during the pause, 21 is expected: counting the pause would give 31, and
    // restarting from zero 11.
    assert_equals_f(load_time_1 + load_time_2, el_time_3, 0.04, tc,
                    format_msg("Expected that time proceeded to %.3f, but is %.3f",
                               load_time_1 + load_time_2, el_time_3),
                    __FILE__, __LINE__);
}
