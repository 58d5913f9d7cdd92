// junit_run.h - vetkit-junit's whole pipeline behind its command line: read the report (from a
// program that it runs, or standard input), judge it, write the XML, say what went wrong.
#pragma once

#include "command_line.h"

namespace vetkit_junit {

// Runs `options` as vetkit-junit does once its command line is right: the report is read, passed
// through and judged, the XML written to the output file (if any), the notes written to standard
// error after "<speaker>: ". Returns the exit status of run_verdict.h, and in `end_signal` the stop
// signal that the run was ended by (0 for none), which is still blocked, for end_by_signal.
// SIGPIPE is ignored from here on, so that a closed standard output cannot end the run.
int run_junit_pipeline(const JunitOptions& options, const char* speaker, int& end_signal);

// Ends the process by `signo`, as an interrupted program should, so that a shell, ctest or a
// build system sees the interruption: standard streams flushed, the signal's default action
// restored and unblocked, then raised.
void end_by_signal(int signo);

} // namespace vetkit_junit
