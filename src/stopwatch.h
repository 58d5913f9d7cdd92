// stopwatch.h - the process's one processor-time stopwatch with start, stop and resume.
#pragma once

// Clears the accumulated time and starts a new interval, also on a running stopwatch.
void stopwatch_start();

// Adds the running interval to the accumulated time; nothing (no clock reading) when stopped.
void stopwatch_stop();

// Starts a new interval that adds to the accumulated time; nothing when already running.
void stopwatch_resume();

// True from a start or resume until the next stop; false before the first start.
bool stopwatch_is_active();

// Processor time of the running intervals since the last start, in microseconds: the time while
// stopped is left out; the current interval counts up to now when running.
double stopwatch_get_elapsed_time();
