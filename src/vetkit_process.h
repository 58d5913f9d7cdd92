// vetkit_process.h - private: tests that end the process or its runner's thread, and forked
// children that come back into the runner.
#pragma once

#include "vetkit.h"

namespace vetkit {

// The exit status of a child process that a test forked and that returned from that test into
// the runner, which ends it there.
constexpr int RETURNED_CHILD_STATUS = 121;

// While one lives (vetkit_main's run), a test that calls exit or quick_exit on any thread of the
// process fails with "ended the process (exit status <s>)", and one whose thread unwinds out of it
// (pthread_exit, a cancellation) with "ended the runner's thread (pthread_exit: no exit status)";
// its FAIL mark and the report so far are written out and the process ends with status 1.
class ProcessEndWatch {
  public:
    ProcessEndWatch();
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;
    ~ProcessEndWatch();
};

// Ends a forked child that returned from the test `tc` with _exit(RETURNED_CHILD_STATUS), saying so
// on standard error; its stdio buffers, which hold its copy of the parent's report, are dropped.
[[noreturn]] void end_returned_child(const TestCase* tc);

} // namespace vetkit
