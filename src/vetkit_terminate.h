// vetkit_terminate.h - private: names the exception that a test's std::terminate was handling.
#pragma once

namespace vetkit {

// For one run: std::terminate on the runner's thread while a test runs, with an exception in
// flight or being handled, first fails the test with "std::terminate with <type>: <what>" (just
// "<type>" for no std::exception), then goes on to the handler that the program had, whose abort
// the crash guard reports. Anywhere else it is the program's handler alone. The program's handler
// is back when the scope ends.
class TerminateScope {
  public:
    TerminateScope();
    TerminateScope(const TerminateScope&) = delete;
    TerminateScope& operator=(const TerminateScope&) = delete;
    ~TerminateScope();
};

// Puts the run's terminate handler in place again, before each test, so that a test that set its
// own replaces it only for itself.
void arm_terminate_report();

} // namespace vetkit
