// driver_test.cpp - the whole program's report, byte for byte, and its exit status.
#include "expected_report.h"
#include "run_program.h"

#include <gtest/gtest.h>

namespace {

TEST(TestDriver, PrintsTheExpectedReportAndExitsWithZero) {
    const std::string expected = expected_report();
    ASSERT_FALSE(expected.empty());
    const std::vector<std::vector<std::string>> argument_sets = {{}, {"--help"}, {"1", "two", ""}};
    for (const auto& args : argument_sets) {
        SCOPED_TRACE(args.size());
        const ProgramResult result = run_program(TEST_DRIVER_PATH, args);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.output, expected);
    }
}

} // namespace
