// driver_test.cpp - the whole program's report, byte for byte, and its exit status.
#include "run_program.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TestDriver, PrintsTheExpectedReportAndExitsWithZero) {
    const std::string expected = read_file(EXPECTED_REPORT_PATH);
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
