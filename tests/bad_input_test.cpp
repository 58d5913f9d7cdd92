// bad_input_test.cpp - the arguments the interfaces accept but no caller should pass: missing
// test cases, messages and file names, overlong texts, allocation sizes no heap can supply,
// indices that are negative as int and lengths at the bottom of the int range. Each gives its
// neutral result, prints what its contract says and nothing else, and crashes nothing.
//
// Cases that the module tests already hold (null lists and criteria, indices at and past the size,
// UINT_MAX and -2 as indices, small negative lengths, long messages) are not repeated here.
#include "allocator.h"
#include "binary_search.h"
#include "capture.h"
#include "linear_search.h"
#include "list.h"
#include "sort_tables.h"
#include "sorting.h"
#include "sorting_criteria.h"
#include "test_lists.h"
#include "tracker_counters.h"
#include "vetkit.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// A heap request that cannot be met returns null, as the C library's malloc does, instead of
// ending the sanitized program.
extern "C" const char* __asan_default_options() {
    // The AddressSanitizer runtime finds this function by its C name at startup, hence the C
    // linkage. By default the runtime stops the program on a request above its size limit, so the
    // test of sizes no heap can supply would end before its first check.
    return "allocator_may_return_null=1";
}

namespace {

// The failure line an assertion prints for a call from unit.cpp, line 7.
std::string failure_line(const std::string& name, const std::string& text,
                         const std::string& file = "unit.cpp") {
    return "\n\tFailure (file: " + file + ", line 7): " + name + ": " + text;
}

constexpr const char* TEST_NAME = "test_case";

// One row of the assertion table. The call is a plain function pointer, so its lambda can capture
// nothing and has to spell out its arguments itself.
struct AssertionCase {
    const char* label;
    // Runs the assertion, with `tc` or without a test case.
    void (*call)(TestCase* tc);
    // Must agree with what the lambda does with `tc`: the test expects the success flag to drop
    // only in rows where this is true.
    bool with_test_case;
    // An empty text means that the assertion passes; the test derives the expected success flag
    // from it as well as the output.
    const char* expected; // the printed output
};

// A missing name, file or message appears as a bare (null), but a missing actual string keeps the
// quotes around it. In the comparing assertions the message follows the composed "Expected ...,
// actual ..." sentence, so a null message leaves that sentence intact.
const AssertionCase kAssertionCases[] = {
    {"assert_true fails without a test case",
     [](TestCase*) { assert_true(false, nullptr, "msg", "unit.cpp", 7); }, false,
     "\n\tFailure (file: unit.cpp, line 7): (null): msg"},
    {"assert_true passes without a test case",
     [](TestCase*) { assert_true(true, nullptr, "msg", "unit.cpp", 7); }, false, ""},
    {"assert_false fails without a test case",
     [](TestCase*) { assert_false(true, nullptr, "msg", "unit.cpp", 7); }, false,
     "\n\tFailure (file: unit.cpp, line 7): (null): msg"},
    {"assert_equals fails without a test case",
     [](TestCase*) { assert_equals(1, 2, nullptr, "msg", "unit.cpp", 7); }, false,
     "\n\tFailure (file: unit.cpp, line 7): (null): Expected 1, actual 2. msg"},
    {"assert_equals_str fails without a test case",
     [](TestCase*) { assert_equals_str("a", "b", nullptr, "msg", "unit.cpp", 7); }, false,
     "\n\tFailure (file: unit.cpp, line 7): (null): Expected \"a\", actual \"b\". msg"},
    {"assert_equals_f fails without a test case",
     [](TestCase*) { assert_equals_f(1.0, 2.0, 0.5, nullptr, "msg", "unit.cpp", 7); }, false,
     "\n\tFailure (file: unit.cpp, line 7): (null): Expected 1.000000, actual 2.000000. msg"},
    {"assert_true without a message",
     [](TestCase* tc) { assert_true(false, tc, nullptr, "unit.cpp", 7); }, true,
     "\n\tFailure (file: unit.cpp, line 7): test_case: (null)"},
    {"assert_equals without a message",
     [](TestCase* tc) { assert_equals(1, 2, tc, nullptr, "unit.cpp", 7); }, true,
     "\n\tFailure (file: unit.cpp, line 7): test_case: Expected 1, actual 2. (null)"},
    {"assert_equals_str without a message",
     [](TestCase* tc) { assert_equals_str("a", "b", tc, nullptr, "unit.cpp", 7); }, true,
     "\n\tFailure (file: unit.cpp, line 7): test_case: Expected \"a\", actual \"b\". (null)"},
    {"assert_equals_f without a message",
     [](TestCase* tc) { assert_equals_f(1.0, 2.0, 0.5, tc, nullptr, "unit.cpp", 7); }, true,
     "\n\tFailure (file: unit.cpp, line 7): test_case: Expected 1.000000, actual 2.000000. "
     "(null)"},
    {"assert_true without a file name",
     [](TestCase* tc) { assert_true(false, tc, "msg", nullptr, 7); }, true,
     "\n\tFailure (file: (null), line 7): test_case: msg"},
    {"assert_equals_str without a file name",
     [](TestCase* tc) { assert_equals_str("a", nullptr, tc, "msg", nullptr, 7); }, true,
     "\n\tFailure (file: (null), line 7): test_case: Expected \"a\", actual \"(null)\". msg"},
    {"nothing but the verdict", [](TestCase*) { assert_false(true, nullptr, nullptr, nullptr, 7); },
     false, "\n\tFailure (file: (null), line 7): (null): (null)"},
};

TEST(BadInputFramework, AssertionsShowMissingTextsAsNullAndNeedNoTestCase) {
    for (const AssertionCase& c : kAssertionCases) {
        SCOPED_TRACE(c.label);
        // A fresh test case for each row starts as passed, so a false flag afterwards can only
        // come from this row's call.
        TestCase tc{TEST_NAME, true, nullptr};
        const std::string output = capture_stdout([&] { c.call(&tc); });
        EXPECT_EQ(output, c.expected);
        // Only a failure of the test case given marks it.
        EXPECT_EQ(tc.success, !c.with_test_case || std::string(c.expected).empty());
    }
}

TEST(BadInputFramework, FormatMsgWithoutAFormatGivesTheEmptySharedBuffer) {
    // Called through a pointer, which carries no format attribute for the compiler to check.
    char* (*const format)(const char*, ...) = format_msg;
    // Fills the shared buffer first, so that the null format has something to clear; a buffer that
    // was empty already would prove nothing.
    char* filled = format_msg("left over %d", 1);
    char* empty = format(nullptr);
    // Same address, so `filled` now reads as empty too: a caller must use a formatted message
    // before the next call of format_msg.
    EXPECT_EQ(empty, filled);
    EXPECT_STREQ(empty, "");
}

TEST(BadInputFramework, OverlongTextsArePrintedWholeOrCutToTheComposedLimit) {
    // The limit covers the sentence after the test name, not the whole line. `Expected "` takes 10
    // characters, so 117 of the 3000 e's remain; `Expected "b", actual "` takes 22, so 105 a's
    // remain. In both cases the closing quote and the message are cut off.
    constexpr std::size_t COMPOSED_LIMIT = 127;
    // The name and the file end differently from their filler, so a text that lost its tail cannot
    // match the expected line.
    const std::string long_name = "test_" + std::string(3000, 'n') + "_end";
    const std::string long_file = std::string(3000, 'f') + ".cpp";
    const std::string long_expected = std::string(3000, 'e') + "E";
    const std::string long_actual = std::string(3000, 'a') + "A";
    struct Case {
        const char* label;
        // A std::function, unlike in the table above, because some rows capture the long strings
        // by reference; those strings are declared before the table and outlive it.
        std::function<void(TestCase* tc)> call;
        std::string name;
        std::string expected;
    };
    const Case kCases[] = {
        {"a test name is printed whole",
         [](TestCase* tc) { assert_true(false, tc, "msg", "unit.cpp", 7); }, long_name,
         failure_line(long_name, "msg")},
        {"a file name is printed whole",
         [&](TestCase* tc) { assert_true(false, tc, "msg", long_file.c_str(), 7); }, TEST_NAME,
         failure_line(TEST_NAME, "msg", long_file)},
        {"a long expected text is cut with the composed text",
         [&](TestCase* tc) {
             assert_equals_str(long_expected.c_str(), "b", tc, "msg", "unit.cpp", 7);
         },
         TEST_NAME,
         failure_line(TEST_NAME, ("Expected \"" + long_expected).substr(0, COMPOSED_LIMIT))},
        {"a long actual text is cut with the composed text",
         [&](TestCase* tc) {
             assert_equals_str("b", long_actual.c_str(), tc, "msg", "unit.cpp", 7);
         },
         TEST_NAME,
         failure_line(TEST_NAME,
                      ("Expected \"b\", actual \"" + long_actual).substr(0, COMPOSED_LIMIT))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // The name pointer refers to the row's own string, which outlives `tc`.
        TestCase tc{c.name.c_str(), true, nullptr};
        EXPECT_EQ(capture_stdout([&] { c.call(&tc); }), c.expected);
        EXPECT_FALSE(tc.success);
    }
}

TEST(BadInputTracker, SizesNoHeapCanSupplyAreCountedRefusalsThatRecordNothing) {
    // SIZE_MAX wraps to a small number if anything is added to it (plus 16 gives 15), SIZE_MAX / 2
    // + 1 is the first size that turns negative as a signed number of the same width, and 1 << 62
    // stays positive either way. The last one needs a 64-bit size_t.
    constexpr std::size_t kSizes[] = {SIZE_MAX, SIZE_MAX / 2 + 1, std::size_t{1} << 62U};
    for (const std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        mem_reset_stat();
        void* block = nullptr;
        const std::string output = capture_stdout([&] { block = alloc_mem(size); });
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(output, "");
        // The counters are allocation calls, release calls and live blocks: a refused request
        // counts as a call but leaves no block.
        EXPECT_EQ(counters(), (Counters{1, 0, 0}));
        // The failed request leaves the tracker working.
        void* granted = alloc_mem(16);
        ASSERT_NE(granted, nullptr);
        EXPECT_TRUE(mem_is_allocated(granted));
        free_mem(granted);
        // The refused call stays in the count, so calls less releases is 1 here although no block
        // is live.
        EXPECT_EQ(counters(), (Counters{2, 1, 0}));
    }
}

TEST(BadInputTracker, AddressesItNeverHandedOutAreNotAllocated) {
    mem_reset_stat();
    // Cast to char so that `block + 1` below is one byte further on.
    auto* block = static_cast<char*>(alloc_mem(16));
    ASSERT_NE(block, nullptr);
    int on_the_stack = 0;
    // This address lies inside a live block, so the lookup has to match the exact address handed
    // out, not the range it covers.
    EXPECT_FALSE(mem_is_allocated(block + 1));
    EXPECT_FALSE(mem_is_allocated(&on_the_stack));
    // Checked last, to show that the two failed lookups did not disturb the record of the real
    // block.
    EXPECT_TRUE(mem_is_allocated(block));
    free_mem(block);
    EXPECT_EQ(counters(), (Counters{1, 1, 0}));
}

// Indices whose bit pattern is negative as int: compared as int with the size they would pass
// for in range.
struct NegativeIndex {
    const char* name;
    unsigned int index;
};
// As unsigned numbers these are 2147483648 and 4294967232, far past any size used here. Adding 64
// to the second wraps round to 0 in 32 bits, so index arithmetic done before the range check could
// land on a valid slot.
constexpr NegativeIndex kNegativeIndices[] = {
    {"INT_MIN as index", 0x80000000U},
    {"-64 as index", 0xFFFFFFC0U},
};

// `before` and `after` describe the source list. The right list has no field because the test
// expects it to stay empty in each case.
struct IndexCase {
    const char* label;
    Values before;
    // Runs the operation on `s` (and the empty `l`, `r` where it takes them) and returns its
    // result, 0 for operations without one.
    int (*operation)(IntList s, IntList l, IntList r, unsigned int index);
    int result;
    Values after;
    Values left_after;
};

// An index out of range is neutral for reads, removals and swaps, but means "at the end" for
// insert_at and split. The source values are never 0, so a result of 0 from get_at or remove_at
// cannot be a stored value.
const IndexCase kIndexCases[] = {
    {"get_at",
     {5, 6, 7},
     [](IntList s, IntList, IntList, unsigned int i) { return list_get_at(s, i); },
     0,
     {5, 6, 7},
     {}},
    {"remove_at",
     {5, 6, 7},
     [](IntList s, IntList, IntList, unsigned int i) { return list_remove_at(s, i); },
     0,
     {5, 6, 7},
     {}},
    {"remove_at on an empty list",
     {},
     [](IntList s, IntList, IntList, unsigned int i) { return list_remove_at(s, i); },
     0,
     {},
     {}},
    {"swap, first index",
     {5, 6, 7},
     [](IntList s, IntList, IntList, unsigned int i) {
         // The other index is valid, so the bad one alone has to stop the swap; the next case
         // mirrors this.
         list_swap(s, i, 0);
         return 0;
     },
     0,
     {5, 6, 7},
     {}},
    {"swap, second index",
     {5, 6, 7},
     [](IntList s, IntList, IntList, unsigned int i) {
         list_swap(s, 0, i);
         return 0;
     },
     0,
     {5, 6, 7},
     {}},
    {"insert_at appends",
     {5, 6, 7},
     [](IntList s, IntList, IntList, unsigned int i) {
         list_insert_at(s, i, 9);
         return 0;
     },
     0,
     {5, 6, 7, 9},
     {}},
    {"insert_at into a full buffer appends",
     Values(64, 5),
     [](IntList s, IntList, IntList, unsigned int i) {
         list_insert_at(s, i, 9);
         // With 64 values the buffer is full, so the append has to grow it first. Slot 64 is the
         // first one past the old end, and 9 differs from the fives around it.
         return list_get_at(s, 64);
     },
     9,
     [] {
         Values values(64, 5);
         values.push_back(9);
         return values;
     }(),
     {}},
    {"split sends every value left",
     {5, 6, 7},
     [](IntList s, IntList l, IntList r, unsigned int i) {
         list_split(s, l, r, i);
         // Returns the size of the right list, which must be 0: all three values lie before the
         // index and so go left.
         return list_get_size(r);
     },
     0,
     {},
     {5, 6, 7}},
};

TEST(BadInputList, IndicesNegativeAsIntAreOutOfRange) {
    for (const NegativeIndex& index : kNegativeIndices) {
        for (const IndexCase& c : kIndexCases) {
            SCOPED_TRACE(std::string(c.label) + ", " + index.name);
            mem_reset_stat();
            // The lists are built anew for each pair of index and operation, since some operations
            // change them.
            const TestList source(c.before);
            const TestList left;
            const TestList right;
            const int result = c.operation(source.get(), left.get(), right.get(), index.index);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(values_of(source.get()), c.after);
            EXPECT_EQ(values_of(left.get()), c.left_after);
            EXPECT_EQ(values_of(right.get()), Values{});
        }
    }
    // The lists have gone out of scope by now, so the tracker may count no live block.
    EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
}

// Search entry points at the bottom of the int range, where a length - 1 computed without the
// guard would overflow; the array sorts of kArraySorts are tried there too.
struct LengthCase {
    const char* label;
    int (*call)(int* array, int length);
};

// Both calls look for 3, which the test's array holds, so a result of -1 comes from the length and
// not from a missing value.
const LengthCase kSearchLengthCases[] = {
    {"linear_search_array", [](int* a, int n) { return linear_search_array(a, n, 3); }},
    {"binary_search_array",
     [](int* a, int n) { return binary_search_array(a, n, unrecognised_asc, 3); }},
};

// INT_MIN + 1 is the lowest length from which 1 can still be subtracted without overflow; it gives
// INT_MIN, which a later step could still take for a bound.
constexpr int kLowestLengths[] = {INT_MIN, INT_MIN + 1};

TEST(BadInputArrays, LengthsAtTheBottomOfTheIntRangeTouchNothing) {
    // Falling values, so an ascending sort that did any work would change them.
    const Values original = {5, 4, 3, 2, 1};
    for (const int length : kLowestLengths) {
        for (const ArraySort& sort : kArraySorts) {
            SCOPED_TRACE(std::string(sort.name) + " array sort, length " + std::to_string(length));
            Values values = original;
            reset_unrecognised_calls();
            sort.sort(values.data(), length, unrecognised_asc);
            EXPECT_EQ(values, original);
            // No call of the criterion means that the sort returned before comparing a single
            // pair.
            EXPECT_EQ(unrecognised_calls(), 0);
        }
        for (const LengthCase& c : kSearchLengthCases) {
            SCOPED_TRACE(std::string(c.label) + ", length " + std::to_string(length));
            Values values = original;
            reset_unrecognised_calls();
            // -1: nothing found.
            EXPECT_EQ(c.call(values.data(), length), -1);
            EXPECT_EQ(values, original);
            EXPECT_EQ(unrecognised_calls(), 0);
        }
    }
}

TEST(BadInputSearch, LimitedListSearchWithTheLowestLengthsFindsNothing) {
    // The value searched for, 10, is the head of this list, so a search that looked at even one
    // element could find it.
    const TestList list({10, 20, 30});
    for (const int length : kLowestLengths) {
        SCOPED_TRACE(length);
        reset_unrecognised_calls();
        EXPECT_EQ(binary_search_list_limited(list.get(), length, unrecognised_asc, 10), -1);
        EXPECT_EQ(unrecognised_calls(), 0);
    }
}

TEST(BadInputFrontEnd, RandomFillingOfNoListOrNoValuesAllocatesNothing) {
    struct Case {
        const char* label;
        // When false, null is passed instead, but the list is still built and must keep its three
        // values.
        bool valid_list;
        int item_count;
    };
    constexpr Case kCases[] = {
        {"no list", false, 16},
        {"no list, no values", false, INT_MIN},
        {"the lowest count empties", true, INT_MIN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        // Random filling gives values from 0 up, so a -7 still present was not written by it.
        const TestList list({-7, -7, -7});
        // Taken after the list is built, so its own allocations do not count. Equal counters
        // afterwards also rule out a release: emptying the list keeps its buffer.
        const Counters before = counters();
        init_list_random(c.valid_list ? list.get() : nullptr, c.item_count);
        EXPECT_EQ(counters(), before);
        EXPECT_EQ(values_of(list.get()), c.valid_list ? Values{} : (Values{-7, -7, -7}));
    }
}

} // namespace
