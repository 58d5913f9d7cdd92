// scripted_clock.h - a processor clock with scripted readings, for the programs that link the seam
// listlab_seam_scripted_clock, so that every clock() call of the stopwatch is seen and counted.
#pragma once

#include <ctime>
#include <initializer_list>

// The next clock() calls return `readings` in order; the read count starts again at 0. A call
// with no reading left returns (clock_t)-1, the clock's own "not available" value.
void script_clock(std::initializer_list<std::clock_t> readings);

// clock() calls since the last script_clock, including those that found no reading left.
int clock_reads();
