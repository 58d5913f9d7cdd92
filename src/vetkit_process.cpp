// vetkit_process.cpp - a test that ends the process or the runner's thread fails the run instead
// of passing it unseen; a forked child that returns from its test ends there.
#include "vetkit_process.h"
#include "vetkit_run.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int ENDED_PROCESS_STATUS = 1;
constexpr int TEXT_SIZE = 128;
constexpr const char* ENDED_PROCESS_TEXT = "ended the process (exit status %d)";
constexpr const char* ENDED_THREAD_TEXT =
    "ended the runner's thread (pthread_exit: no exit status)";
constexpr const char* UNWATCHED_TEXT =
    "vetkit: no room for an exit handler: a test that ends the process may go unseen\n";
constexpr const char* RETURNED_CHILD_TEXT =
    "%s: a child process that the test forked returned from it; it ends with status %d\n";

// On while a ProcessEndWatch lives; the exit handlers, installed once, stay in place after it.
std::atomic<bool> watching;
bool handlers_installed;

// Closes the running test's report with the failure `text` and ends the process with status 1,
// every stdio stream written out first. From inside an exit handler only _exit can set the status;
// the exit handlers still to run (those older than the watch, static destructors) are skipped.
[[noreturn]] void end_with_failure(TestCase* tc, const char* text) {
    vetkit::close_ended_test(tc, text);
    std::fflush(nullptr);
    _exit(ENDED_PROCESS_STATUS);
}

void report_process_end(int status) {
    if (!watching.load()) {
        return;
    }
    // Also from another thread of the test's: the process ends all the same.
    TestCase* const tc = vetkit::test_running_in_process();
    if (tc == nullptr) {
        return;
    }
    char text[TEXT_SIZE];
    std::snprintf(text, sizeof text, ENDED_PROCESS_TEXT, status);
    end_with_failure(tc, text);
}

void report_exit(int status, void*) {
    report_process_end(status);
}

// The C library calls each handler of at_quick_exit (as of atexit) with an argument and the exit
// status, as handlers of the form void(void*, int); at_quick_exit's own type has neither.
extern "C" void report_quick_exit(void*, int status) {
    report_process_end(status);
}

void report_thread_end(TestCase* tc) {
    end_with_failure(tc, ENDED_THREAD_TEXT);
}

} // namespace

namespace vetkit {

ProcessEndWatch::ProcessEndWatch() {
    if (!handlers_installed) {
        handlers_installed = true;
        const bool exit_watched = on_exit(report_exit, nullptr) == 0;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): see report_quick_exit
        const auto quick_exit_handler = reinterpret_cast<void (*)()>(report_quick_exit);
        const bool quick_exit_watched = at_quick_exit(quick_exit_handler) == 0;
        if (!exit_watched || !quick_exit_watched) {
            std::fputs(UNWATCHED_TEXT, stderr);
        }
    }
    set_unwound_test_handler(report_thread_end);
    watching.store(true);
}

ProcessEndWatch::~ProcessEndWatch() {
    watching.store(false);
    set_unwound_test_handler(nullptr);
}

void end_returned_child(const TestCase* tc) {
    std::fprintf(stderr, RETURNED_CHILD_TEXT, tc->name != nullptr ? tc->name : "(null)",
                 RETURNED_CHILD_STATUS);
    _exit(RETURNED_CHILD_STATUS);
}

} // namespace vetkit
