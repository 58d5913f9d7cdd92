// stopwatch_fresh.cpp - the stopwatch as a fresh process finds it, observed before any other call.
//
// The stopwatch's state cannot be reset, so its initial state is seen only here: the program
// prints one line per step: the clock readings the step took, then the running state, the elapsed
// time (exact, in %a notation) and the clock readings that observing them took.
#include "scripted_clock.h"
#include "stopwatch.h"

#include <cstdio>

namespace {

void report(const char* step) {
    const int step_reads = clock_reads();
    const bool active = stopwatch_is_active();
    const double elapsed = stopwatch_get_elapsed_time();
    const int observing_reads = clock_reads() - step_reads;
    std::printf("%s: reads=%d active=%d elapsed=%a observing reads=%d\n", step, step_reads,
                active ? 1 : 0, elapsed, observing_reads);
}

} // namespace

int main() {
    script_clock({});
    report("fresh");

    script_clock({});
    stopwatch_stop();
    report("stop");

    // Nothing is accumulated at program start, so resuming counts from zero like a start.
    script_clock({5000, 5123});
    stopwatch_resume();
    report("resume");
    return 0;
}
