// vetkit_guard.h - private: the crash guard that stops a test on a crash signal and lets the run
// go on.
#pragma once

namespace vetkit {

// The rules the guard keeps:
// - It stops a test on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT raised on the thread that runs
//   the tests while a test's body runs, on a signal stack of its own (so a stack overflow is
//   caught too). The stopped test's frames are abandoned without their destructors, and its
//   exceptions, handled or in flight, are forgotten with them, so a later test sees none.
// - A crash signal anywhere else (another thread, a forked child, outside a test) meets the
//   disposition that was there before the run, as it would without VetKit; a crash on another
//   thread first writes out the report so far.
// - It is armed again before each test, so a test that changes the handlers, the signal stack or
//   the signal mask disarms only itself; a GuardScope puts back what the program had however the
//   run is left.
// It is best effort: a test that corrupted the heap or the C library's state may still bring the
// run down or stall it, though the report up to that test is out.

// One run's hold on the crash signals: it keeps the program's dispositions, signal stack and
// signal mask, marks the calling thread as the runner's, and puts all of it back when destroyed,
// at the run's end or when the runner's thread unwinds (pthread_exit from inside a test).
class GuardScope {
  public:
    GuardScope();
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;
    ~GuardScope();
};

// True on the thread that holds the GuardScope of the run.
bool on_guarded_thread();

// True on any thread of the process whose thread holds the GuardScope of the run (not in a child
// that it forked).
bool in_guarded_process();

// Calls body(context) under the guard, armed afresh; returns 0 when it returned, or the number of
// the crash signal that stopped it. Only for the thread that holds a GuardScope.
int run_guarded(void (*body)(void*), void* context);

// "stopped by signal SIGSEGV (Segmentation fault)" for a signal that run_guarded returned, at most
// `size` - 1 characters; an empty text for any other number.
void describe_crash(int signo, char* out, int size);

} // namespace vetkit
