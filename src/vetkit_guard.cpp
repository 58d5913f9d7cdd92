// vetkit_guard.cpp - the crash guard: a signal handler on its own stack that jumps back into the
// runner when the running test crashes.
#include "vetkit_guard.h"

#include "vetkit_report_texts.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cxxabi.h>
#include <iterator>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The signals that stop a crashing test, with the name and description its failure line shows
// (the descriptions are the C library's own texts for them).
struct CrashSignal {
    int number;
    const char* name;
    const char* description;
};
constexpr CrashSignal CRASH_SIGNALS[] = {
    {SIGSEGV, "SIGSEGV", "Segmentation fault"},
    {SIGBUS, "SIGBUS", "Bus error"},
    {SIGFPE, "SIGFPE", "Floating point exception"},
    {SIGILL, "SIGILL", "Illegal instruction"},
    {SIGABRT, "SIGABRT", "Aborted"},
};
constexpr std::size_t CRASH_SIGNAL_COUNT = std::size(CRASH_SIGNALS);

// The crash handler runs on a stack of its own, so that a test that overflowed its stack can
// still be stopped.
constexpr std::size_t CRASH_STACK_SIZE = std::size_t{64} * 1024;

// What the crash handler needs: where to jump back to, whether a test is running (the only
// state it reads), and the signal that stopped the test.
sigjmp_buf crash_return;
volatile std::sig_atomic_t test_armed;
volatile std::sig_atomic_t caught_signal;

// The thread that runs the tests, 0 outside a run, and its process. A thread id is unique among
// all processes, so neither another thread nor a forked child's thread ever has the runner's.
std::atomic<pid_t> runner_thread;
std::atomic<pid_t> runner_process;
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by the crash handler");

// The dispositions, the signal stack and the signal mask that were there before the run, put
// back when it ends.
struct sigaction previous_actions[CRASH_SIGNAL_COUNT];
stack_t previous_stack;
sigset_t previous_mask;
alignas(16) char crash_stack[CRASH_STACK_SIZE];

// Writes out the report so far unless another thread is inside stdio just now, where a flush
// could wait for it for ever.
void flush_report_so_far() {
    if (ftrylockfile(stdout) == 0) {
        std::fflush(stdout);
        funlockfile(stdout);
    }
}

// Gives a crash signal that stopped no test to the disposition that was there before the run. A
// fault meets it as its instruction runs again after the handler returns; a signal that was sent
// (kill, raise, abort) is sent again, and arrives once the handler has returned.
void pass_on(int signo, const siginfo_t* info) {
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        if (CRASH_SIGNALS[k].number == signo) {
            sigaction(signo, &previous_actions[k], nullptr);
        }
    }
    const bool sent = info == nullptr || info->si_code <= 0;
    if (sent) {
        raise(signo);
    }
}

} // namespace

// Stops the running test: back into the runner, which reports the signal. A crash outside a
// test, on another thread or in a forked child goes to the disposition that was there before the
// run. A crash on another thread ends the process, so the report so far is written out first; a
// child's copy of stdio's buffer is the parent's report, and stays unwritten.
extern "C" {
static void stop_crashed_test(int signo, siginfo_t* info, void*) {
    const pid_t thread = gettid();
    if (thread == runner_thread.load(std::memory_order_relaxed)) {
        if (test_armed != 0) {
            test_armed = 0;
            caught_signal = signo;
            siglongjmp(crash_return, 1);
        }
    } else if (getpid() == runner_process.load(std::memory_order_relaxed)) {
        flush_report_so_far();
    }
    pass_on(signo, info);
}
}

namespace {

// Puts the guard in place, before every test, so that a test that replaced a handler, switched
// off the signal stack or blocked a crash signal has disarmed only itself.
void arm_crash_guard() {
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = stop_crashed_test;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigset_t crash_set;
    sigemptyset(&crash_set);
    for (const CrashSignal& crash : CRASH_SIGNALS) {
        sigaction(crash.number, &action, nullptr);
        sigaddset(&crash_set, crash.number);
    }
    pthread_sigmask(SIG_UNBLOCK, &crash_set, nullptr);
}

// The C++ runtime's record of one thread's exceptions, laid out as the Itanium C++ ABI fixes it
// (__cxa_eh_globals): the chain of exceptions being handled and the count of those in flight.
struct ThreadExceptions {
    void* caught;
    unsigned int uncaught;
};

ThreadExceptions& thread_exceptions() {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the ABI's own layout
    return *reinterpret_cast<ThreadExceptions*>(abi::__cxa_get_globals());
}

} // namespace

namespace vetkit {

GuardScope::GuardScope() {
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        sigaction(CRASH_SIGNALS[k].number, nullptr, &previous_actions[k]);
    }
    sigaltstack(nullptr, &previous_stack);
    pthread_sigmask(SIG_BLOCK, nullptr, &previous_mask);
    runner_process.store(getpid());
    runner_thread.store(gettid());
}

GuardScope::~GuardScope() {
    test_armed = 0;
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        sigaction(CRASH_SIGNALS[k].number, &previous_actions[k], nullptr);
    }
    sigaltstack(&previous_stack, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
    runner_thread.store(0);
    runner_process.store(0);
}

bool on_guarded_thread() {
    return gettid() == runner_thread.load(std::memory_order_relaxed);
}

bool in_guarded_process() {
    return getpid() == runner_process.load(std::memory_order_relaxed);
}

// The jump back restores the signal mask of the call, in which the caught signal is not blocked.
// A body stopped inside a handler, while it unwound or in std::terminate leaves its exceptions
// recorded as handled or in flight; they are forgotten (like its frames), so that nothing later
// sees them through std::current_exception, std::uncaught_exceptions or a bare throw.
int run_guarded(void (*body)(void*), void* context) {
    arm_crash_guard();
    const ThreadExceptions exceptions_before = thread_exceptions();
    if (sigsetjmp(crash_return, 1) != 0) {
        ThreadExceptions& exceptions = thread_exceptions();
        exceptions.caught = exceptions_before.caught;
        exceptions.uncaught = exceptions_before.uncaught;
        return caught_signal;
    }
    test_armed = 1;
    body(context);
    test_armed = 0;
    return 0;
}

void describe_crash(int signo, char* out, int size) {
    if (size > 0) {
        out[0] = '\0';
    }
    for (const CrashSignal& crash : CRASH_SIGNALS) {
        if (crash.number == signo) {
            std::snprintf(out, static_cast<std::size_t>(size), "%s%s (%s)",
                          vetkit::report_texts::STOPPED_BY_SIGNAL, crash.name, crash.description);
        }
    }
}

} // namespace vetkit
