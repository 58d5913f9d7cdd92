// program_run.h - runs a test program in a process group of its own and reads its report, bounded
// in time, so that neither the program nor anything it started outlives vetkit-junit.
#pragma once

#include "report_input.h"

#include <string>

namespace vetkit_junit {

// How the program and what it started ended.
struct ProgramEnd {
    std::string start_failure; // why it could not be started; empty when it ran
    bool exited = false;       // it exited by itself with `exit_status`
    int exit_status = 0;
    int signal = 0; // the signal that ended it, 0 when it exited
    bool timed_out = false;
    // It ended, but a second later its output was still held open, or processes that it started
    // (in its group or not) were still running; they were stopped.
    bool output_held = false;
    bool left_running = false;
    int passed_on = 0;         // SIGINT, SIGTERM or SIGHUP that vetkit-junit got and passed on
    bool outlived = false;     // processes that it started were still there after SIGKILL
    std::string watch_failure; // why the processes it started could not all be looked for
};

// Starts argv[0] (searched in PATH) with its standard output and standard error on pipes of
// their own and, in the environment, a token drawn for this run that asks a vetkit_main program
// to mark its report; passes each, marks taken out, through to vetkit-junit's own standard
// output and standard error (each from a thread: a stalled reader there
// holds up no stop, and what it has not taken a moment after a stop, or at the timeout, is
// dropped) and keeps it. Every process that the program started, whatever its session or group,
// is stopped (SIGTERM, then SIGKILL) after `timeout_seconds` (0: never), a second after the
// program ended while its output is still held open or such a process still runs, or when
// vetkit-junit gets SIGINT, SIGTERM or SIGHUP (passed on first). Returns when none is left.
// SIGINT, SIGTERM and SIGHUP stay blocked afterwards, so that the caller can still write its
// file; `passed_on` tells which one to end by then.
// With `file`, that file is run, and argv[0] only names the program.
ProgramEnd run_junit_program(char* const* argv, unsigned int timeout_seconds, ReportInput& input,
                             const char* file = nullptr);

} // namespace vetkit_junit
