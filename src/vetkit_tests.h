// vetkit_tests.h - tests written once (VETKIT_TEST), registered from a table of rows, and skipped.
// Included by vetkit.h; include that instead.
#pragma once

#include <functional>
#include <string>

// Enters a test whose name is made at run time (copied, so a name built in a loop stays as it
// was) and whose body is any callable, e.g. a lambda that captures its row:
// `add_test("tokenize_" + row.name, [row] { ... })`. Shares the one table with the other add_test:
// false (and no change) when all 256 entries are taken. An empty body enters a test that fails
// with no failure line.
bool add_test(std::string test_name, std::function<void()> body);

namespace vetkit {

// Registers a test during static initialisation; what VETKIT_TEST defines. `name` is borrowed.
struct TestRegistration {
    TestRegistration(const char* name, void (*body)());
};

// Ends the running test as skipped: its line ends with a yellow " SKIPPED: <reason>" instead of
// " OK" (the reason cut at 1023 characters, line feeds in it read as blanks), it is no failure,
// and the run's summary says "Tests skipped: <k>". A test that has already failed stays failed.
// Stops the test as REQUIRE does (a catch (...) in the test takes the stop, and the test goes
// on). Off the runner's thread, or outside a test, it skips nothing and fails the running test,
// if any, with the line "SKIP(<reason>) skips nothing here: only a test on the runner's thread
// can skip" at `file` and `line`.
[[gnu::format(printf, 3, 4)]] void skip_test(const char* file, int line, const char* format, ...);

} // namespace vetkit

// VETKIT_TEST(name) { ... } defines a test and registers it under `name`, an identifier, before
// main runs. Within a source file the tests run in the order they are defined; across files in
// the order the program's static initialisers run, which is not promised (it is link order with
// GNU ld or lld and no LTO). Tests in a static library run only when the whole archive is linked
// ($<LINK_LIBRARY:WHOLE_ARCHIVE,lib> in CMake). Linked with listlab::vetkit_main, a program made
// only of such tests needs no main.
#define VETKIT_TEST(name)                                                                          \
    static void vetkit_test_##name();                                                              \
    static const ::vetkit::TestRegistration vetkit_registration_##name{#name, vetkit_test_##name}; \
    static void vetkit_test_##name()

// VETKIT_SKIP("reason") or VETKIT_SKIP("needs %d cores", n): ends the running test as skipped
// (see vetkit::skip_test). The format and its values are checked as printf's are.
#define VETKIT_SKIP(...) ::vetkit::skip_test(__FILE__, __LINE__, __VA_ARGS__)

// The short names TEST_CASE and SKIP, unless VETKIT_NO_SHORT_NAMES is defined before the header;
// a program that already defines one of them (another framework's) must define it.
#ifndef VETKIT_NO_SHORT_NAMES
#ifdef TEST_CASE
#error "TEST_CASE is already defined: define VETKIT_NO_SHORT_NAMES and write VETKIT_TEST"
#endif
#ifdef SKIP
#error "SKIP is already defined: define VETKIT_NO_SHORT_NAMES and write VETKIT_SKIP"
#endif
#define TEST_CASE(name) VETKIT_TEST(name)
#define SKIP(...) VETKIT_SKIP(__VA_ARGS__)
#endif
