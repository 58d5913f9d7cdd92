// registry_test.cpp - every registered test runs the function that its reported name names, and
// every test function that the suites define is registered.
#include "symbols.h"
#include "test_registry.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(TestRegistry, EveryNameIsTheNameOfTheFunctionItRuns) {
    for (const SuiteRegistrations& suite : registered_suites()) {
        for (const Registration& test : suite.tests) {
            SCOPED_TRACE(test.name);
            EXPECT_EQ(function_symbol(test.test_function), std::string(test.name) + "(TestCase*)");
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
// linkage; a suite's static function that nothing registers fails the build as unused.
std::set<std::string> defined_suite_tests() {
    constexpr std::string_view SIGNATURE = "(TestCase*)";
    std::set<std::string> names;
    for (const std::string& function : defined_functions(SUITES_LIBRARY)) {
        if (function.starts_with("test_") && function.ends_with(SIGNATURE)) {
            names.insert(function.substr(0, function.size() - SIGNATURE.size()));
        }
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
