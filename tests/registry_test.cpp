// registry_test.cpp - every registered test runs the function that its reported name names.
#include "test_registry.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <set>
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

} // namespace
