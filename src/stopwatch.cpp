// stopwatch.cpp - processor-time stopwatch over three module variables.
#include "stopwatch.h"

#include <ctime>

namespace {

// The processor clock counts this many ticks per second.
constexpr double CLOCK_TICKS_PER_SECOND = 1000000.0;
constexpr double MICROSECONDS_PER_SECOND = 1000000.0;

// Beginning of the current running interval.
std::clock_t start_time;
// Ticks of the intervals that have ended since the last start.
std::clock_t passed_time;
bool is_active;

} // namespace

void stopwatch_start() {
    start_time = std::clock();
    passed_time = 0;
    is_active = true;
}

void stopwatch_stop() {
    if (!is_active) {
        return;
    }
    passed_time += std::clock() - start_time;
    is_active = false;
}

void stopwatch_resume() {
    if (is_active) {
        return;
    }
    start_time = std::clock();
    is_active = true;
}

bool stopwatch_is_active() {
    return is_active;
}

double stopwatch_get_elapsed_time() {
    std::clock_t total_time = passed_time;
    if (is_active) {
        total_time += std::clock() - start_time;
    }
    // Ticks to seconds, then seconds to microseconds, in this order: the rounding of the
    // quotient is part of the result.
    return static_cast<double>(total_time) / CLOCK_TICKS_PER_SECOND * MICROSECONDS_PER_SECOND;
}
