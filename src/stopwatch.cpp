// stopwatch.cpp - processor-time stopwatch over three module variables.
#include "stopwatch.h"

void stopwatch_start() {}
void stopwatch_stop() {}
void stopwatch_resume() {}
bool stopwatch_is_active() {
    return false;
}
double stopwatch_get_elapsed_time() {
    return 0.0;
}
