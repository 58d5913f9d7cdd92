// sorting_front_end_test.cpp - the sorting front end: names, random filling and its seeding,
// printing, dispatch, and its suite's reports.
//
// Linked with the front end's sort seam: bubble_sort_list and insertion_sort_list record each call
// and hand it on to the real sort, so dispatch is seen as well as its result.
#include "allocator.h"
#include "capture.h"
#include "expected_report.h"
#include "front_end_sorts_seam.h"
#include "list.h"
#include "report_texts.h"
#include "sorting.h"
#include "sorting_criteria.h"
#include "test_lists.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A remainder by 1048577 runs from 0 to 1048576, so this has to stay one above MAX_RANDOM_VALUE.
// The modulus rebuilds the exact draws, while the maximum only bounds them; change both together.
constexpr int RANDOM_VALUE_MODULUS = 1048577;
constexpr int MAX_RANDOM_VALUE = 1048576;

TEST(AlgorithmName, NamesTheTwoAlgorithmsAndNothingElse) {
    struct Case {
        SortingAlgorithm algorithm;
        const char* name;
    };
    // 3 is the largest value the enumeration holds: its enumerators 0 to 2 fit in two bits.
    const Case kCases[] = {
        {BUBBLE_SORT, "Bubble Sort"},
        {FIRST_ALGORITHM, "Bubble Sort"},
        {INSERTION_SORT, "Insertion Sort"},
        {ALGORITHM_ENUM_END, "Unknown Algorithm"},
        {static_cast<SortingAlgorithm>(3), "Unknown Algorithm"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const char* name = get_algorithm_name(c.algorithm);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.name);
        // Comparing two char pointers with EXPECT_EQ compares addresses, not text: the second call
        // has to return the very same string, not an equal copy.
        EXPECT_EQ(get_algorithm_name(c.algorithm), name) << "a statically held text";
    }
}

// Both ends of the range count as inside. An empty vector passes too, so callers have to check the
// size separately.
bool all_in_random_range(const std::vector<int>& values) {
    for (const int value : values) {
        if (value < 0 || value > MAX_RANDOM_VALUE) {
            return false;
        }
    }
    return true;
}

TEST(InitListRandom, ReplacesTheContentsWithExactlyItemCountValuesInRange) {
    struct Case {
        const char* what;
        int held;
        int item_count;
        int size_after;
    };
    // The last number is the item count raised to at least 0: a count of -3 over five held values
    // expects an empty list, just as a count of 0 does.
    constexpr Case kCases[] = {
        {"empty list", 0, 16, 16},        {"fewer than held", 100, 10, 10},
        {"more than held", 10, 100, 100}, {"past a buffer", 64, 65, 65},
        {"zero empties", 5, 0, 0},        {"negative empties", 5, -3, 0},
        {"nothing to nothing", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Held values lie outside the random range, so any survivor shows.
        const TestList list(std::vector<int>(static_cast<std::size_t>(c.held), -7));
        init_list_random(list.get(), c.item_count);
        const std::vector<int> values = values_of(list.get());
        EXPECT_EQ(static_cast<int>(values.size()), c.size_after);
        EXPECT_TRUE(all_in_random_range(values));
    }
}

// Once seeded, the front end only draws: reseeding the generator here reproduces its values.
TEST(InitListRandom, TakesEachDrawModulo1048577) {
    const TestList list;
    // This call uses up the one-time seeding. Without it, a run of this test alone would seed
    // inside the measured call, override the 99 and draw other values than those expected.
    init_list_random(list.get(), 1);

    constexpr int kCount = 300;
    std::srand(99);
    init_list_random(list.get(), kCount);
    // The same seed restarts the same rand() sequence, so the loop below draws what the front end
    // drew. Nothing else may call rand() between a seeding and its draws, or the two sequences
    // shift against each other.
    std::srand(99);
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) {
        // One draw per value, in list order: a front end that drew twice for a value or filled
        // from the back would fail here although its values were in range.
        expected.push_back(std::rand() % RANDOM_VALUE_MODULUS);
    }
    EXPECT_EQ(values_of(list.get()), expected);
}

TEST(InitListRandom, RefillsWithinTheBufferTheListHas) {
    const TestList list(std::vector<int>(100, 1));
    // The counters are cleared only after the list is built, so its own allocations don't count.
    // The refill from 100 to 128 values then has to get by with the room that the list already
    // has.
    mem_reset_calls();
    init_list_random(list.get(), 128);
    EXPECT_EQ(mem_get_alloc_call_cnt(), 0);
    EXPECT_EQ(mem_get_free_call_cnt(), 0);
    EXPECT_EQ(list_get_size(list.get()), 128);
}

TEST(InitListRandom, SeedsFromTheClockAtTheFirstValidCallOnly) {
    // Seeding happens once per process, and other tests of this program may have used it up
    // already. A program of its own gives a fresh first call, whatever order the tests run in.
    const ProgramResult result = run_program(FRONT_END_SEED_PATH);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, "first: size=0 seeded_from_clock=1\n"
                             "later: size=6 continues_sequence=1\n");
}

TEST(PrintList, PrintsThePrefixVerbatimAndTheBracketedValues) {
    struct Case {
        const char* what;
        const char* prefix;
        int count;
        int values[4];
        const char* expected;
    };
    // The row with conversions in its prefix fails if the prefix is ever passed as a format
    // string, since %d, %s and %n would then be interpreted instead of printed.
    constexpr Case kCases[] = {
        {"no prefix", nullptr, 3, {3, 1, 2}, "[3, 1, 2]\n"},
        {"prefix", "values: ", 3, {3, 1, 2}, "values: [3, 1, 2]\n"},
        {"conversions in the prefix", "100% %d %s %n: ", 1, {7}, "100% %d %s %n: [7]\n"},
        {"empty prefix", "", 1, {42}, "[42]\n"},
        {"empty list", "empty ", 0, {}, "empty []\n"},
        {"empty list, no prefix", nullptr, 0, {}, "[]\n"},
        {"extremes", nullptr, 4, {INT_MIN, -1, 0, INT_MAX}, "[-2147483648, -1, 0, 2147483647]\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Only the first count values go into the list. The array has four places, and unused ones
        // are zero, so the empty rows depend on count and not on the array.
        const TestList list(std::vector<int>(c.values, c.values + c.count));
        EXPECT_EQ(capture_stdout([&] { print_list(c.prefix, list.get()); }), c.expected);
    }
}

TEST(PrintList, PrintsNothingForAnInvalidList) {
    // Not even the prefix may appear when the list is null, so the list has to be checked before
    // anything is printed.
    EXPECT_EQ(capture_stdout([] { print_list("lost ", nullptr); }), "");
    EXPECT_EQ(capture_stdout([] { print_list(nullptr, nullptr); }), "");
}

TEST(SortList, DispatchesToTheChosenSortWithTheCriterionUnchecked) {
    struct Case {
        const char* what;
        SortingAlgorithm algorithm;
        criterion_fn* criterion;
        const char* sort; // the sort called, or null for none
        std::vector<int> after;
    };
    // Both 3s make repeated values part of each dispatch case. Rows whose sort does nothing, for a
    // null criterion or an unknown algorithm, expect this same order back.
    const std::vector<int> before = {5, 3, 9, 1, 7, 3};
    const Case kCases[] = {
        {"bubble ascending", BUBBLE_SORT, is_in_asc_order, "bubble", {1, 3, 3, 5, 7, 9}},
        {"bubble descending", BUBBLE_SORT, is_in_desc_order, "bubble", {9, 7, 5, 3, 3, 1}},
        {"insertion ascending", INSERTION_SORT, is_in_asc_order, "insertion", {1, 3, 3, 5, 7, 9}},
        {"insertion descending", INSERTION_SORT, is_in_desc_order, "insertion", {9, 7, 5, 3, 3, 1}},
        {"bubble, null criterion", BUBBLE_SORT, nullptr, "bubble", before},
        {"insertion, null criterion", INSERTION_SORT, nullptr, "insertion", before},
        {"end of the enumeration", ALGORITHM_ENUM_END, is_in_asc_order, nullptr, before},
        {"value 3", static_cast<SortingAlgorithm>(3), is_in_asc_order, nullptr, before},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const TestList list(before);
        // The seam's record is shared by all cases, so calls of the previous case would otherwise
        // show up in this one.
        clear_sort_calls();
        sort_list(list.get(), c.algorithm, c.criterion);
        std::vector<SortCall> expected_calls;
        if (c.sort != nullptr) {
            // The expected call carries the list handle and the criterion as given, so a null
            // criterion has to reach the sort as null: refusing it is the sort's task, not the
            // dispatcher's.
            expected_calls.push_back({c.sort, list.get(), c.criterion});
        }
        // Whole sequences are compared, so a second call fails as much as a missing one or one to
        // the wrong sort.
        EXPECT_EQ(sort_calls(), expected_calls);
        EXPECT_EQ(values_of(list.get()), c.after);
    }
}

TEST(SortList, IgnoresAnInvalidList) {
    clear_sort_calls();
    sort_list(nullptr, BUBBLE_SORT, is_in_asc_order);
    sort_list(nullptr, INSERTION_SORT, is_in_asc_order);
    EXPECT_TRUE(sort_calls().empty());
}

// The file name that the suite's failure lines are expected to carry.
constexpr const char* SUITE_FILE = "test_sorting.cpp";

// The suite's tests as the expected report names them, in registration order: the algorithm
// names, the random filling, the ascending and the descending sort.
struct FrontEndTests {
    std::string name;
    std::string init;
    std::string asc;
    std::string desc;
};

FrontEndTests front_end_tests() {
    const std::vector<std::string> names = expected_test_names("test_sorting_");
    EXPECT_EQ(names.size(), 4U);
    // The check above is an EXPECT because a fatal assertion can't be used in a function that
    // returns a value. Returning empty names here keeps the indexing below within the vector; the
    // callers' report comparisons then run against empty names.
    if (names.size() != 4) {
        return {};
    }
    return {names[0], names[1], names[2], names[3]};
}

// Normally, and with every allocation refused: the list tests then end without an assertion.
TEST(FrontEndSuite, PassesInRegistrationOrderAlsoWithoutAList) {
    // The bindings follow the order in which FrontEndTests declares its fields, so reordering the
    // fields would silently swap the names here.
    const auto [name_test, init_test, asc_test, desc_test] = front_end_tests();
    const std::string expected =
        report_texts::report(report_texts::passing(name_test) + report_texts::passing(init_test) +
                                 report_texts::passing(asc_test) + report_texts::passing(desc_test),
                             4, 0);
    // Both runs are held to one expected report. The trace shows the number of arguments: 1 is the
    // normal run, 2 the one with refused allocations.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"front_end"}, std::vector<std::string>{"front_end", "refuse"}}) {
        SCOPED_TRACE(args.size());
        const ProgramResult result = report_texts::run_normalized(SEARCH_SUITES_PATH, args);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.output, expected);
    }
}

// Against a front end that names nothing, fills one value too few in no order and sorts nothing.
TEST(FrontEndSuite, EachTestFailsWithItsMessages) {
    using report_texts::failing;
    using report_texts::failure;
    const auto [name_test, init_test, asc_test, desc_test] = front_end_tests();
    // The markers in angle brackets stand before the message that follows from them, so the text
    // also fixes which front-end calls a test makes and with which arguments. The name test has
    // two messages because its first failure doesn't end it.
    const std::string lines =
        failing(name_test,
                "<get_algorithm_name 0>" +
                    failure(SUITE_FILE, name_test, "Expected name for bubble sort algorithm") +
                    "<get_algorithm_name 1>" +
                    failure(SUITE_FILE, name_test, "Expected name for insertion sort algorithm")) +
        failing(init_test,
                "<init_list_random 16>" +
                    failure(SUITE_FILE, init_test,
                            "Expected that the list was initialized with a number of values")) +
        failing(asc_test, "<init_list_random 16><sort_list 0 asc>" +
                              failure(SUITE_FILE, asc_test,
                                      "Expected that all elements are in ascending order")) +
        failing(desc_test, "<init_list_random 16><sort_list 1 desc>" +
                               failure(SUITE_FILE, desc_test,
                                       "Expected that all elements are in descending order"));
    const ProgramResult result =
        report_texts::run_normalized(SEARCH_SUITES_FAULTY_PATH, {"front_end"});
    // Failed suite tests show in the report only: the program is expected to exit with 0 even
    // though all four fail.
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report_texts::report(lines, 4, 4));
}

} // namespace
