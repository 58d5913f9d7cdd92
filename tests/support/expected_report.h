// expected_report.h - the test driver's checked-in report, the one place that names every suite
// test, read by the tests that run suites alone.
#pragma once

#include <string>
#include <vector>

// The whole expected report, byte for byte.
std::string expected_report();

// The names of the report's tests that begin with `prefix`, in report order.
std::vector<std::string> expected_test_names(const std::string& prefix);
