// vetkit_terminate.h - private: names the exception that a test's std::terminate was handling.
#pragma once

namespace vetkit {

// For one run: std::terminate on the runner's thread while a test runs fails the test, when an
// exception is in flight or being handled, with "std::terminate with <type>: <what>" (just
// "<type>" for no std::exception), and aborts, which the crash guard reports. Anywhere else the
// program's own handler runs. The program's handler is back when the scope ends.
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
