// registry_test.cpp - every registered test runs the function that its reported name names, and
// every test function that the suites define is registered.
#include "run_program.h"
#include "test_registry.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The name that the program's own symbol table gives the function at `function`, demangled
// ("test_x(TestCase*)"), or "" when it has none. The program exports its symbols for this.
std::string symbol_name(void (*function)(TestCase*)) {
    Dl_info info{};
    // A function pointer and an object pointer share their representation on this platform.
    if (dladdr(reinterpret_cast<void*>(function), &info) == 0 || info.dli_sname == nullptr) {
        return "";
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    return status == 0 ? demangled.get() : info.dli_sname;
}

TEST(TestRegistry, EveryNameIsTheNameOfTheFunctionItRuns) {
    for (const SuiteRegistrations& suite : registered_suites()) {
        for (const Registration& test : suite.tests) {
            SCOPED_TRACE(test.name);
            EXPECT_EQ(symbol_name(test.test_function), std::string(test.name) + "(TestCase*)");
        }
    }
}

TEST(TestRegistry, EveryTestIsRegisteredOnceUnderItsSuite) {
    std::set<std::string> names;
    for (const SuiteRegistrations& suite : registered_suites()) {
        SCOPED_TRACE(suite.suite);
        EXPECT_EQ(suite_tests(suite.suite).data(), suite.tests.data());
        for (const Registration& test : suite.tests) {
            EXPECT_TRUE(names.insert(test.name).second) << test.name;
        }
    }
    EXPECT_TRUE(suite_tests("test_nothing").empty());
    EXPECT_TRUE(suite_tests(nullptr).empty());
}

// The test functions, `test_<name>(TestCase*)`, that the suites' library defines with external
// linkage, read from its symbol table by nm; a suite's static function that nothing registers
// fails the build as unused.
std::set<std::string> defined_suite_tests() {
    const ProgramResult listing = run_program(NM_PATH, {"-C", "--defined-only", SUITES_LIBRARY},
                                              {.input = std::nullopt, .collect_errors = true});
    EXPECT_EQ(listing.exit_status, 0) << listing.errors;
    std::set<std::string> names;
    std::istringstream lines(listing.output);
    const std::string signature = "(TestCase*)";
    for (std::string line; std::getline(lines, line);) {
        // "<address> T <symbol>", the symbol demangled.
        const std::size_t type = line.find(" T test_");
        if (type == std::string::npos || !line.ends_with(signature)) {
            continue;
        }
        const std::size_t name = type + 3;
        names.insert(line.substr(name, line.size() - signature.size() - name));
    }
    return names;
}

TEST(TestRegistry, EveryTestThatASuiteDefinesIsRegisteredOnce) {
    std::map<std::string, int> registered;
    for (const SuiteRegistrations& suite : registered_suites()) {
        for (const Registration& test : suite.tests) {
            ++registered[test.name];
        }
    }
    const std::set<std::string> defined = defined_suite_tests();
    ASSERT_FALSE(defined.empty()) << "nm listed no test function of " << SUITES_LIBRARY;
    for (const std::string& name : defined) {
        EXPECT_EQ(registered[name], 1) << name << " is defined in a suite";
    }
}

} // namespace
