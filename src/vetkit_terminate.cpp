// vetkit_terminate.cpp - a terminate handler for the run that names the running test's exception
// before the abort, however many terminates came before it.
#include "vetkit_terminate.h"
#include "vetkit_run.h"
#include "vetkit_type_name.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace {

constexpr int TEXT_SIZE = 1024;

// The handler that the program had before the run, called after the report's line.
std::terminate_handler program_handler;

// "std::terminate with <type>[: <what>]" for the exception that the thread is handling.
void describe_current_exception(const std::exception_ptr& current, char* out, std::size_t size) {
    const vetkit::TypeName name_of_type(abi::__cxa_current_exception_type());
    const char* const type_name = name_of_type.text();
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        const char* const what = error.what();
        std::snprintf(out, size, "std::terminate with %s: %s", type_name,
                      what != nullptr ? what : "(null)");
    } catch (...) {
        std::snprintf(out, size, "std::terminate with %s", type_name);
    }
}

// In a test, the abort that follows the report's line is the crash guard's to report; anywhere
// else the program's own handler decides.
[[noreturn]] void report_terminate() {
    TestCase* const tc = vetkit::test_running_here();
    if (tc == nullptr) {
        if (program_handler != nullptr) {
            program_handler();
        }
        std::abort();
    }
    const std::exception_ptr current = std::current_exception();
    if (current) {
        char text[TEXT_SIZE];
        describe_current_exception(current, text, sizeof text);
        vetkit::fail_running_test(tc, text);
    }
    std::abort();
}

} // namespace

namespace vetkit {

TerminateScope::TerminateScope() {
    program_handler = std::set_terminate(report_terminate);
}

TerminateScope::~TerminateScope() {
    std::set_terminate(program_handler);
}

void arm_terminate_report() {
    std::set_terminate(report_terminate);
}

} // namespace vetkit
