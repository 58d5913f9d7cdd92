// search_test.cpp - linear and binary search over lists and arrays: results, the exact probe
// sequence, guards, and the search suites' reports.
//
// Linked with the list-read seam: every list_get_at call of the searches is recorded, so the
// elements a search reads are seen in the order it reads them.
#include "binary_search.h"
#include "expected_report.h"
#include "linear_search.h"
#include "list.h"
#include "list_reads.h"
#include "recording_criteria.h"
#include "report_texts.h"
#include "sorting_criteria.h"
#include "test_lists.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Starts a new record of list reads and criterion calls.
void reset_records() {
    reset_list_reads();
    reset_recorded_criterion_calls();
}

enum class Shape {
    EMPTY,
    SINGLES,    // 10, 20, ..., 160
    PAIRS,      // 10, 10, 20, 20, ..., 160, 160
    DESCENDING, // 160, 150, ..., 10
};

std::vector<int> values_of(Shape shape) {
    std::vector<int> values;
    for (int i = 1; i <= 16 && shape != Shape::EMPTY; ++i) {
        values.push_back(i * 10);
        if (shape == Shape::PAIRS) {
            values.push_back(i * 10);
        }
    }
    if (shape == Shape::DESCENDING) {
        std::reverse(values.begin(), values.end());
    }
    return values;
}

TEST(LinearSearch, YieldsTheFirstMatchingIndexOrMinusOne) {
    struct Case {
        const char* what;
        Shape shape;
        int needle;
        int expected;
    };
    constexpr Case kCases[] = {
        {"first value", Shape::SINGLES, 10, 0},
        {"middle value", Shape::SINGLES, 90, 8},
        {"last value", Shape::SINGLES, 160, 15},
        {"absent value", Shape::SINGLES, 19, -1},
        {"below every value", Shape::SINGLES, INT_MIN, -1},
        {"first of the first pair", Shape::PAIRS, 10, 0},
        {"first of a middle pair", Shape::PAIRS, 90, 16},
        {"first of the last pair", Shape::PAIRS, 160, 30},
        {"order plays no part", Shape::DESCENDING, 10, 15},
        {"empty list", Shape::EMPTY, 10, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<int> values = values_of(c.shape);
        const TestList list(values);
        const int size = static_cast<int>(values.size());

        reset_records();
        EXPECT_EQ(linear_search_list(list.get(), c.needle), c.expected);
        // Front to back, each element once, up to the match.
        const int last_read = c.expected >= 0 ? c.expected : size - 1;
        std::vector<unsigned int> expected_reads;
        for (int i = 0; i <= last_read; ++i) {
            expected_reads.push_back(static_cast<unsigned int>(i));
        }
        EXPECT_EQ(list_reads(), expected_reads);

        EXPECT_EQ(linear_search_array(values.data(), size, c.needle), c.expected);
    }
}

TEST(LinearSearch, GuardsYieldMinusOne) {
    EXPECT_EQ(linear_search_list(nullptr, 0), -1);
    EXPECT_EQ(linear_search_list(nullptr, 10), -1);

    int values[] = {7, 8, 9};
    EXPECT_EQ(linear_search_array(nullptr, 3, 7), -1);
    EXPECT_EQ(linear_search_array(values, 0, 7), -1);
    EXPECT_EQ(linear_search_array(values, -3, 7), -1);
    // Only the first `length` elements are searched.
    EXPECT_EQ(linear_search_array(values, 2, 9), -1);
    EXPECT_EQ(linear_search_array(values, 2, 8), 1);
}

// Search over the whole list, as opposed to a limited search.
constexpr int PLAIN = INT_MIN;
constexpr int MAX_PROBES = 6;

struct BinaryCase {
    const char* what;
    Shape shape;
    bool ascending;
    int limit; // PLAIN: binary_search_list; otherwise binary_search_list_limited's length
    int needle;
    int expected;
    int probe_count;
    int probes[MAX_PROBES];
};

constexpr BinaryCase kBinaryCases[] = {
    {"first value", Shape::SINGLES, true, PLAIN, 10, 0, 4, {7, 3, 1, 0}},
    {"middle value", Shape::SINGLES, true, PLAIN, 90, 8, 4, {7, 11, 9, 8}},
    {"last value", Shape::SINGLES, true, PLAIN, 160, 15, 5, {7, 11, 13, 14, 15}},
    {"slot 7", Shape::SINGLES, true, PLAIN, 79, -7, 4, {7, 3, 5, 6}},
    {"slot 1, the number of a failure", Shape::SINGLES, true, PLAIN, 15, -1, 4, {7, 3, 1, 0}},
    {"slot 0, the number of a find at 0", Shape::SINGLES, true, PLAIN, 5, 0, 4, {7, 3, 1, 0}},
    {"slot after the last", Shape::SINGLES, true, PLAIN, 165, -16, 5, {7, 11, 13, 14, 15}},
    {"limited to 10, slot after the tenth", Shape::SINGLES, true, 10, 150, -10, 4, {4, 7, 8, 9}},
    {"limited to 10, value beyond the limit", Shape::SINGLES, true, 10, 160, -10, 4, {4, 7, 8, 9}},
    {"limited to 10, slot 7", Shape::SINGLES, true, 10, 79, -7, 4, {4, 7, 5, 6}},
    {"limited to the size", Shape::SINGLES, true, 16, 90, 8, 4, {7, 11, 9, 8}},
    {"limit 100 clamped to 16", Shape::SINGLES, true, 100, 160, 15, 5, {7, 11, 13, 14, 15}},
    {"limited to 1, found", Shape::SINGLES, true, 1, 10, 0, 1, {0}},
    {"limited to 1, slot 0", Shape::SINGLES, true, 1, 5, 0, 1, {0}},
    {"limited to 1, slot 1", Shape::SINGLES, true, 1, 20, -1, 1, {0}},
    {"limit 0", Shape::SINGLES, true, 0, 10, -1, 0, {}},
    {"limit -3", Shape::SINGLES, true, -3, 10, -1, 0, {}},
    {"empty list", Shape::EMPTY, true, PLAIN, 10, -1, 0, {}},
    {"descending, slot 9", Shape::DESCENDING, false, PLAIN, 79, -9, 4, {7, 11, 9, 8}},
    {"descending, slot 0", Shape::DESCENDING, false, PLAIN, 165, 0, 4, {7, 3, 1, 0}},
    {"descending, slot after the last",
     Shape::DESCENDING,
     false,
     PLAIN,
     5,
     -16,
     5,
     {7, 11, 13, 14, 15}},
    {"descending, last value", Shape::DESCENDING, false, PLAIN, 10, 15, 5, {7, 11, 13, 14, 15}},
    {"pairs, first pair", Shape::PAIRS, true, PLAIN, 10, 1, 4, {15, 7, 3, 1}},
    {"pairs, middle pair", Shape::PAIRS, true, PLAIN, 90, 17, 4, {15, 23, 19, 17}},
    {"pairs, last pair", Shape::PAIRS, true, PLAIN, 160, 30, 5, {15, 23, 27, 29, 30}},
    {"pairs limited to 20, found", Shape::PAIRS, true, 20, 60, 11, 3, {9, 14, 11}},
    {"pairs limited to 20, last pair", Shape::PAIRS, true, 20, 100, 18, 4, {9, 14, 17, 18}},
    {"pairs limited to 20, slot 2", Shape::PAIRS, true, 20, 19, -2, 4, {9, 4, 1, 2}},
    {"pairs limited to 20, slot 10", Shape::PAIRS, true, 20, 59, -10, 4, {9, 14, 11, 10}},
    {"pairs limited to 20, slot 18", Shape::PAIRS, true, 20, 99, -18, 4, {9, 14, 17, 18}},
};

// The criterion sees (element, needle) for every probe but one that lands on the needle.
CriterionCalls expected_calls(const BinaryCase& c, const std::vector<int>& values) {
    CriterionCalls calls;
    for (int i = 0; i < c.probe_count; ++i) {
        const int value = values[static_cast<std::size_t>(c.probes[i])];
        if (value != c.needle) {
            calls.emplace_back(value, c.needle);
        }
    }
    return calls;
}

void expect_no_equal_values(const CriterionCalls& calls) {
    for (const auto& [fst, snd] : calls) {
        EXPECT_NE(fst, snd);
    }
}

TEST(BinarySearchList, ProbesTheLowerMiddlesAndYieldsIndexOrNegatedSlot) {
    for (const BinaryCase& c : kBinaryCases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> values = values_of(c.shape);
        const TestList list(values);
        criterion_fn* criterion = c.ascending ? recording_asc : recording_desc;

        reset_records();
        const int result =
            c.limit == PLAIN ? binary_search_list(list.get(), criterion, c.needle)
                             : binary_search_list_limited(list.get(), c.limit, criterion, c.needle);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(list_reads(), std::vector<unsigned int>(c.probes, c.probes + c.probe_count));
        EXPECT_EQ(recorded_criterion_calls(), expected_calls(c, values));
        expect_no_equal_values(recorded_criterion_calls());
    }
}

// The array search follows the same halving over the first `length` elements; a limit past the
// array's end has no counterpart, since an array carries no size to clamp to.
TEST(BinarySearchArray, MatchesTheListSearchOverTheSameElements) {
    for (const BinaryCase& c : kBinaryCases) {
        std::vector<int> values = values_of(c.shape);
        const int size = static_cast<int>(values.size());
        if (c.limit != PLAIN && c.limit > size) {
            continue;
        }
        SCOPED_TRACE(c.what);
        const int length = c.limit == PLAIN ? size : c.limit;
        criterion_fn* criterion = c.ascending ? recording_asc : recording_desc;

        reset_records();
        EXPECT_EQ(binary_search_array(values.data(), length, criterion, c.needle), c.expected);
        EXPECT_EQ(recorded_criterion_calls(), expected_calls(c, values));
        expect_no_equal_values(recorded_criterion_calls());
    }
}

// Ascending values where the criterion does not hold for equal ones: the search never asks.
TEST(BinarySearchList, ResultDoesNotDependOnTheCriterionForEqualValues) {
    const auto strictly_less = [](int fst, int snd) { return fst < snd; };
    for (const BinaryCase& c : kBinaryCases) {
        if (!c.ascending) {
            continue;
        }
        SCOPED_TRACE(c.what);
        std::vector<int> values = values_of(c.shape);
        const TestList list(values);
        const int result =
            c.limit == PLAIN
                ? binary_search_list(list.get(), strictly_less, c.needle)
                : binary_search_list_limited(list.get(), c.limit, strictly_less, c.needle);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(BinarySearch, GuardsYieldMinusOneWithoutReadingOrComparing) {
    std::vector<int> values = values_of(Shape::SINGLES);
    const TestList list(values);
    const int size = static_cast<int>(values.size());
    struct Case {
        const char* what;
        int result;
    };
    reset_records();
    const Case kCases[] = {
        {"plain, null criterion", binary_search_list(list.get(), nullptr, 10)},
        {"limited, null criterion", binary_search_list_limited(list.get(), 16, nullptr, 10)},
        {"plain, invalid list", binary_search_list(nullptr, recording_asc, 0)},
        {"limited, invalid list", binary_search_list_limited(nullptr, 16, recording_asc, 0)},
        {"array, null criterion", binary_search_array(values.data(), size, nullptr, 10)},
        {"array, null array", binary_search_array(nullptr, size, recording_asc, 10)},
        {"array, length 0", binary_search_array(values.data(), 0, recording_asc, 10)},
        {"array, length -3", binary_search_array(values.data(), -3, recording_asc, 10)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, -1);
    }
    EXPECT_EQ(list_reads(), std::vector<unsigned int>{});
    EXPECT_EQ(recorded_criterion_calls(), CriterionCalls{});
}

// The suites' tests, in registration order, with the arguments of their one helper call; each
// takes its name from the expected report.
struct SuiteTest {
    std::string name;
    int search_limit; // the binary suite's only
    int search_val_idx;
    bool multiple;
};

constexpr int LIST_SIZE = 16;

struct SuiteArgs {
    int search_limit;
    int search_val_idx;
    bool multiple;
};

const SuiteArgs kBinaryArgs[] = {
    {16, 0, false},   // plain, first item
    {16, 8, false},   // plain, middle item
    {16, 15, false},  // plain, last item
    {16, 0, true},    // plain, first of pairs
    {16, 8, true},    // plain, middle of pairs
    {16, 15, true},   // plain, last of pairs
    {16, -1, false},  // plain, slot at the beginning
    {16, -7, false},  // plain, slot in the middle
    {16, -15, false}, // plain, slot at the end
    {16, -1, true},   // plain, slot at the beginning of pairs
    {16, -8, true},   // plain, slot in the middle of pairs
    {16, -15, true},  // plain, slot at the end of pairs
    {10, 0, false},   // limited, first item
    {10, 5, false},   // limited, middle item
    {10, 9, false},   // limited, last item
    {10, 0, true},    // limited, first of pairs
    {10, 5, true},    // limited, middle of pairs
    {10, 9, true},    // limited, last of pairs
    {10, -1, false},  // limited, slot at the beginning
    {10, -5, false},  // limited, slot in the middle
    {10, -9, false},  // limited, slot at the end
    {10, -1, true},   // limited, slot at the beginning of pairs
    {10, -5, true},   // limited, slot in the middle of pairs
    {10, -9, true},   // limited, slot at the end of pairs
};

const SuiteArgs kLinearArgs[] = {
    {0, 0, false},  // first item
    {0, 8, false},  // middle item
    {0, 15, false}, // last item
    {0, 0, true},   // first of pairs
    {0, 8, true},   // middle of pairs
    {0, 15, true},  // last of pairs
    {0, -1, false}, // missing value
};

// The rows of `args` with the names of the report's tests that begin with `prefix`.
template <std::size_t N>
std::vector<SuiteTest> named(const std::string& prefix, const SuiteArgs (&args)[N]) {
    const std::vector<std::string> names = expected_test_names(prefix);
    EXPECT_EQ(names.size(), N);
    std::vector<SuiteTest> tests;
    for (std::size_t i = 0; i < names.size() && i < N; ++i) {
        tests.push_back({names[i], args[i].search_limit, args[i].search_val_idx, args[i].multiple});
    }
    return tests;
}

std::vector<SuiteTest> binary_suite() {
    return named("test_binary_search_", kBinaryArgs);
}

std::vector<SuiteTest> linear_suite() {
    return named("test_linear_search_", kLinearArgs);
}

constexpr const char* BINARY_FILE = "test_binary_search.cpp";
constexpr const char* LINEAR_FILE = "test_linear_search.cpp";
constexpr int WRONG_RESULT = 12345; // what the faulty searches return

[[gnu::format(printf, 1, 2)]] std::string text(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// The search assertion's message for a search that yielded `result`; `search_val` as the suite
// computes it from its (doubled) index.
std::string binary_message(const SuiteTest& t, int search_val, int result) {
    const int idx = t.multiple ? 2 * t.search_val_idx : t.search_val_idx;
    if (t.multiple && idx >= 0) {
        return text("Expected item %d @ index %d or %d but was %d", search_val, idx, idx + 1,
                    result);
    }
    return text("Expected item %d @ index %d but was %d", search_val, idx, result);
}

std::string linear_message(const SuiteTest& t, int search_val, int result) {
    const int idx = t.multiple ? 2 * t.search_val_idx : t.search_val_idx;
    if (idx < 0) {
        return text("Expected item %d not found but got index %d", search_val, result);
    }
    return text("Expected item %d @ index %d but was %d", search_val, idx, result);
}

// The value the suite searches in its list of multiples of ten.
int searched_value(const SuiteTest& t) {
    const int magnitude = t.search_val_idx < 0 ? -t.search_val_idx : t.search_val_idx;
    return (magnitude + 1) * 10 - (t.search_val_idx < 0 ? 1 : 0);
}

std::string list_text(bool multiple) {
    std::string list;
    for (int i = 1; i <= LIST_SIZE; ++i) {
        // Appended piece by piece: g++ 12 at -O2 reports a false -Wrestrict overlap inside
        // `"literal" + std::string`.
        list.append(i == 1 ? "" : ",").append(std::to_string(i * 10));
        if (multiple) {
            list.append(",").append(std::to_string(i * 10));
        }
    }
    return list;
}

TEST(SearchSuites, PassInRegistrationOrder) {
    std::string binary_lines;
    for (const SuiteTest& t : binary_suite()) {
        binary_lines += report_texts::passing(t.name);
    }
    ProgramResult result = report_texts::run_normalized(SEARCH_SUITES_PATH, {"binary"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(binary_lines, 24, 0));

    std::string linear_lines;
    for (const SuiteTest& t : linear_suite()) {
        linear_lines += report_texts::passing(t.name);
    }
    result = report_texts::run_normalized(SEARCH_SUITES_PATH, {"linear"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(linear_lines, 7, 0));
}

// Against searches that print what they were given and return a wrong index: each test builds
// its list, calls the plain or the limited search once, ascending, and fails with its message.
TEST(SearchSuites, EachTestSearchesItsListOnceAndReportsTheResult) {
    std::string binary_lines;
    for (const SuiteTest& t : binary_suite()) {
        const int list_length = t.multiple ? 2 * LIST_SIZE : LIST_SIZE;
        const int limit = t.multiple ? 2 * t.search_limit : t.search_limit;
        const int needle = searched_value(t);
        const std::string call =
            (limit < list_length ? text("<binary_search_list_limited length=%d", limit)
                                 : std::string("<binary_search_list")) +
            " asc needle=" + std::to_string(needle) + " list=" + list_text(t.multiple) + ">";
        binary_lines += report_texts::failing(
            t.name, call + report_texts::failure(BINARY_FILE, t.name,
                                                 binary_message(t, needle, WRONG_RESULT)));
    }
    ProgramResult result = report_texts::run_normalized(SEARCH_SUITES_FAULTY_PATH, {"binary"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(binary_lines, 24, 24));

    std::string linear_lines;
    for (const SuiteTest& t : linear_suite()) {
        const int needle = searched_value(t);
        const std::string call = "<linear_search_list needle=" + std::to_string(needle) +
                                 " list=" + list_text(t.multiple) + ">";
        linear_lines += report_texts::failing(
            t.name, call + report_texts::failure(LINEAR_FILE, t.name,
                                                 linear_message(t, needle, WRONG_RESULT)));
    }
    result = report_texts::run_normalized(SEARCH_SUITES_FAULTY_PATH, {"linear"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(linear_lines, 7, 7));
}

// With every allocation refused the helper's list is invalid: the validity assertion fails, the
// helper goes on, reads 0 as the stored value and the search yields -1, which only the tests
// that expect -1 accept.
TEST(SearchSuites, InvalidListFailsTheValidityAssertionAndAllButTheMinusOneTests) {
    std::string binary_lines;
    for (const SuiteTest& t : binary_suite()) {
        const int idx = t.multiple ? 2 * t.search_val_idx : t.search_val_idx;
        const int search_val = idx < 0 ? -1 : 0;
        std::string body = report_texts::failure(BINARY_FILE, t.name, "Expected valid list");
        if (idx != -1) {
            body += report_texts::failure(BINARY_FILE, t.name, binary_message(t, search_val, -1));
        }
        binary_lines += report_texts::failing(t.name, body);
    }
    ProgramResult result = report_texts::run_normalized(SEARCH_SUITES_PATH, {"binary", "refuse"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(binary_lines, 24, 24));

    std::string linear_lines;
    for (const SuiteTest& t : linear_suite()) {
        const int idx = t.multiple ? 2 * t.search_val_idx : t.search_val_idx;
        std::string body = report_texts::failure(LINEAR_FILE, t.name, "Expected valid list");
        if (idx >= 0) {
            body += report_texts::failure(LINEAR_FILE, t.name, linear_message(t, 0, -1));
        }
        linear_lines += report_texts::failing(t.name, body);
    }
    result = report_texts::run_normalized(SEARCH_SUITES_PATH, {"linear", "refuse"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(linear_lines, 7, 7));
}

} // namespace
