// list_test.cpp - the array-backed list: contents, index edges, tracker calls and refused growth.
//
// A list's capacity is not visible; it is read through the tracker instead: capacity_of counts
// the values that still fit before an insert asks the tracker for a larger buffer. Every test
// starts with mem_reset_stat and releases its lists through list_release.
#include "allocator.h"
#include "list.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using ListOperation = void (*)(IntList s, IntList l, IntList r);

// Counters lists allocation calls, free calls and live blocks, in that order. The counts here are
// absolute since the reset, so each expectation builds on the ones before it and a new call in the
// middle shifts all that follow.
TEST(ListLifecycle, ObtainAndReleaseMakeExactlyTheirTrackerCalls) {
    mem_reset_stat();
    IntList list = list_obtain();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(mem_is_allocated(list));
    EXPECT_TRUE(list_is_valid(list));
    EXPECT_TRUE(list_is_empty(list));
    EXPECT_EQ(counters(), (Counters{1, 0, 1}));

    // Releasing takes the address of the handle so that it can set it to null. That makes the
    // second release a no-op: the counters stay at one allocation and one free instead of showing
    // the same block given back twice.
    list_release(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(counters(), (Counters{1, 1, 0}));
    list_release(&list);
    list_release(nullptr);
    EXPECT_EQ(counters(), (Counters{1, 1, 0}));

    // The list and its buffer are separate blocks, and the buffer is taken only with the first
    // value. Obtain and insert therefore raise the allocation calls from 1 to 3 and leave two live
    // blocks, and the release below has to give back both.
    IntList buffered = list_obtain();
    list_insert(buffered, 5);
    EXPECT_EQ(counters(), (Counters{3, 1, 2}));
    list_release(&buffered);
    EXPECT_EQ(buffered, nullptr);
    EXPECT_EQ(counters(), (Counters{3, 3, 0}));

    // A refused request still counts as an allocation call, 3 to 4, but adds no live block. The
    // refusal tests further down rely on this to see that an operation asked at all.
    mem_block_allocs(true);
    EXPECT_EQ(list_obtain(), nullptr);
    EXPECT_EQ(counters(), (Counters{4, 3, 0}));
    // Refusal is still on here and no mem_block_allocs(false) follows, so the tests after this one
    // rely on the reset to end it.
    mem_reset_stat();
}

// Checks the counters on both sides of each growth step, so that growing one value early or one
// value late is noticed. The counts are absolute, which also means that reading the values between
// steps must make no tracker calls.
TEST(ListLifecycle, GrowsIn64SlotStepsAndKeepsTheValuesInOrder) {
    mem_reset_stat();
    IntList list = list_obtain();
    struct Step {
        int size; // values inserted so far
        Counters after;
    };
    // One value already costs two blocks, the list and its first 64 slots. Value 65 takes a larger
    // buffer and gives the old one back, so the counts go from {2, 0, 2} to {3, 1, 2} while the
    // live blocks stay at two; value 129 does the same again. The sizes must ascend, because the
    // loop only adds values.
    constexpr Step kSteps[] = {
        {1, {2, 0, 2}},   {64, {2, 0, 2}},  {65, {3, 1, 2}},
        {128, {3, 1, 2}}, {129, {4, 2, 2}}, {192, {4, 2, 2}},
    };
    // Runs on across the steps, so a step inserts just the difference to the one before: from 1 to
    // 64 that is 63 values. Value number i is 7 * i, which lets the expected contents be rebuilt
    // from the size alone.
    int inserted = 0;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.size);
        while (inserted < step.size) {
            list_insert(list, 7 * inserted++);
        }
        EXPECT_EQ(counters(), step.after);
        Values expected;
        for (int i = 0; i < step.size; ++i) {
            expected.push_back(7 * i);
        }
        EXPECT_EQ(values_of(list), expected);
    }
    list_release(&list);
    EXPECT_EQ(counters(), (Counters{4, 4, 0}));
}

// One row gives the starting sizes of source, left and right, the operation on them, the tracker
// calls it may make and the sizes it must leave. The change is counted from the point where the
// three lists are already built.
struct AccountingCase {
    const char* label;
    Sizes sizes;
    ListOperation operation;
    Counters change;
    Sizes sizes_after;
};

// Growth goes one 64-slot step at a time, and each step is its own allocation. For the split of
// 150 values at 70, left goes 0 to 64 to 128 slots for 70 values, two allocations and one free;
// right holds 60 and receives 80, so it goes 64 to 128 to 192 for 140 values, two allocations and
// two frees. Together that is {4, 3, 1}. The lambdas capture nothing, as they must to convert to
// the plain function pointer.
constexpr AccountingCase kAccountingCases[] = {
    {"insert, first value",
     {0, 0, 0},
     [](IntList s, IntList, IntList) { list_insert(s, 1); },
     {1, 0, 1},
     {1, 0, 0}},
    {"insert_at, first value",
     {0, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 0, 1); },
     {1, 0, 1},
     {1, 0, 0}},
    {"insert with room",
     {63, 0, 0},
     [](IntList s, IntList, IntList) { list_insert(s, 1); },
     {0, 0, 0},
     {64, 0, 0}},
    {"insert_at with room",
     {1, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 0, 1); },
     {0, 0, 0},
     {2, 0, 0}},
    {"insert into a full buffer",
     {64, 0, 0},
     [](IntList s, IntList, IntList) { list_insert(s, 1); },
     {1, 1, 0},
     {65, 0, 0}},
    {"insert_at into a full buffer",
     {128, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 10, 1); },
     {1, 1, 0},
     {129, 0, 0}},
    {"inserts after clear reuse the buffer",
     {64, 0, 0},
     [](IntList s, IntList, IntList) {
         // Clearing drops the values but not the buffer: all 64 inserts that follow fit without a
         // single tracker call.
         list_clear(s);
         for (int i = 0; i < 64; ++i) {
             list_insert(s, i);
         }
     },
     {0, 0, 0},
     {64, 0, 0}},
    {"removals, swap, queries",
     {64, 0, 0},
     [](IntList s, IntList, IntList) {
         // Three removals bring 64 values down to the expected 61. The swap and the queries are
         // here for their tracker calls alone, so their results are dropped.
         list_remove(s, 3);
         list_remove_all(s, 4);
         list_remove_at(s, 0);
         list_swap(s, 0, 1);
         list_contains(s, 9);
         list_get_at(s, 5);
         list_is_empty(s);
         list_get_size(s);
     },
     {0, 0, 0},
     {61, 0, 0}},
    {"append to a list without buffer",
     {0, 100, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {2, 1, 1},
     {100, 0, 0}},
    {"append across two steps",
     {30, 100, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {2, 2, 0},
     {130, 0, 0}},
    {"append that just fits",
     {30, 34, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {0, 0, 0},
     {64, 0, 0}},
    {"append one past the buffer",
     {30, 35, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {1, 1, 0},
     {65, 0, 0}},
    {"append an empty list",
     {30, 0, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {0, 0, 0},
     {30, 0, 0}},
    {"split into two lists",
     {150, 0, 60},
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 70); },
     {4, 3, 1},
     {0, 70, 140}},
    {"split into one list twice",
     {100, 0, 0},
     [](IntList s, IntList l, IntList) { list_split(s, l, l, 30); },
     {2, 1, 1},
     {0, 100, 0}},
    {"transfer to a list without buffer",
     {3, 0, 0},
     [](IntList s, IntList l, IntList) { list_transfer_head(s, l); },
     {1, 0, 1},
     {2, 1, 0}},
    {"transfer to a full buffer",
     {3, 64, 0},
     [](IntList s, IntList l, IntList) { list_transfer_head(s, l); },
     {1, 1, 0},
     {2, 65, 0}},
};

// Compares sizes, not contents, for all three lists, so a list that a row's operation does not
// touch must also come out with its starting size. The contents are left to the ListEdits and
// ListBulk tests.
TEST(ListAccounting, EachOperationMakesExactlyItsTrackerCalls) {
    for (const AccountingCase& c : kAccountingCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const ListSet lists(c.sizes);
        // Taken after the lists are built, so that the blocks they needed for their starting
        // values do not count towards the operation.
        const Counters before = counters();
        c.operation(lists.s(), lists.l(), lists.r());
        EXPECT_EQ(counters() - before, c.change);
        EXPECT_EQ(list_get_size(lists.s()), c.sizes_after.source);
        EXPECT_EQ(list_get_size(lists.l()), c.sizes_after.left);
        EXPECT_EQ(list_get_size(lists.r()), c.sizes_after.right);
    }
}

// Zero is the answer for an index outside the values, so a caller cannot tell it from a stored
// zero. The large indices matter because the parameter is unsigned: 1u << 31, UINT_MAX and the
// converted -2 would turn negative in a signed comparison and pass a plain "less than size" check.
TEST(ListAccess, GetAtReturnsZeroOutsideTheValues) {
    struct Case {
        Values values;
        unsigned int index;
        int expected;
    };
    const Case kCases[] = {
        {{}, 0, 0},        {{5, 6, 7}, 0, 5},        {{5, 6, 7}, 2, 7},
        {{5, 6, 7}, 3, 0}, {{5, 6, 7}, UINT_MAX, 0}, {{5, 6, 7}, static_cast<unsigned>(-2), 0},
        {{-9}, 0, -9},     {{5, 6, 7}, 1u << 31, 0},
    };
    mem_reset_stat();
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.values) + " at " + std::to_string(c.index));
        const TestList list(c.values);
        EXPECT_EQ(list_get_at(list.get(), c.index), c.expected);
        // A read outside the values must not change the list either, so the contents are compared
        // after each lookup.
        EXPECT_EQ(values_of(list.get()), c.values);
    }
}

TEST(ListAccess, ContainsLooksAtStoredValuesOnly) {
    mem_reset_stat();
    const TestList list({4, 8, 15});
    // The last value is removed on purpose: no later value has to close the gap, so nothing is
    // written over its slot. A search that ran over the slots instead of the stored values would
    // still find 15.
    list_remove_at(list.get(), 2);
    EXPECT_TRUE(list_contains(list.get(), 4));
    EXPECT_TRUE(list_contains(list.get(), 8));
    EXPECT_FALSE(list_contains(list.get(), 15)); // still in the buffer, no longer a value
    EXPECT_FALSE(list_contains(list.get(), 0));
    const TestList empty;
    EXPECT_FALSE(list_contains(empty.get(), 0));
}

// An edit of a single list, with its full contents before and after. An edit that changes nothing
// is written as a row whose two value lists are equal.
struct EditCase {
    const char* label;
    Values before;
    void (*edit)(IntList list);
    Values after;
};

// An insert index at or past the size appends, so 3, 99 and UINT_MAX give the same result on three
// values, while a swap with one index outside the values does nothing. Appending a list to itself
// must not double it, and splitting it into itself must not lose or reorder values. The table is
// const rather than constexpr because its rows hold vectors with values on the heap.
const EditCase kEditCases[] = {
    {"insert_at end", {11, 12, 13}, [](IntList l) { list_insert_at(l, 3, 31); }, {11, 12, 13, 31}},
    {"insert_at far past end",
     {11, 12, 13},
     [](IntList l) { list_insert_at(l, 99, 31); },
     {11, 12, 13, 31}},
    {"insert_at wrapped index",
     {11, 12, 13},
     [](IntList l) { list_insert_at(l, UINT_MAX, 31); },
     {11, 12, 13, 31}},
    {"insert_at head", {11, 12, 13}, [](IntList l) { list_insert_at(l, 0, 31); }, {31, 11, 12, 13}},
    {"insert_at 1", {11, 12, 13}, [](IntList l) { list_insert_at(l, 1, 31); }, {11, 31, 12, 13}},
    {"insert_at last slot",
     {11, 12, 13},
     [](IntList l) { list_insert_at(l, 2, 31); },
     {11, 12, 31, 13}},
    {"insert_at into empty", {}, [](IntList l) { list_insert_at(l, 0, 31); }, {31}},
    {"remove first occurrence",
     {11, 12, 11, 11},
     [](IntList l) { list_remove(l, 11); },
     {12, 11, 11}},
    {"remove last value", {11, 12}, [](IntList l) { list_remove(l, 12); }, {11}},
    {"remove absent", {11, 12}, [](IntList l) { list_remove(l, 13); }, {11, 12}},
    {"remove from empty", {}, [](IntList l) { list_remove(l, 0); }, {}},
    {"remove_all run", {21, 22, 22, 22, 23}, [](IntList l) { list_remove_all(l, 22); }, {21, 23}},
    {"remove_all scattered",
     {22, 23, 22, 24, 22},
     [](IntList l) { list_remove_all(l, 22); },
     {23, 24}},
    {"remove_all every value", {22, 22, 22}, [](IntList l) { list_remove_all(l, 22); }, {}},
    {"remove_all absent", {21, 23}, [](IntList l) { list_remove_all(l, 22); }, {21, 23}},
    {"swap ends", {1, 2, 3}, [](IntList l) { list_swap(l, 0, 2); }, {3, 2, 1}},
    {"swap with itself", {1, 2, 3}, [](IntList l) { list_swap(l, 1, 1); }, {1, 2, 3}},
    {"swap index at size", {1, 2, 3}, [](IntList l) { list_swap(l, 0, 3); }, {1, 2, 3}},
    {"swap wrapped index", {1, 2, 3}, [](IntList l) { list_swap(l, UINT_MAX, 0); }, {1, 2, 3}},
    {"clear", {1, 2, 3}, [](IntList l) { list_clear(l); }, {}},
    {"transfer_head to itself", {1, 2, 3}, [](IntList l) { list_transfer_head(l, l); }, {2, 3, 1}},
    {"transfer_head to itself, one value", {1}, [](IntList l) { list_transfer_head(l, l); }, {1}},
    {"transfer_head from empty to itself", {}, [](IntList l) { list_transfer_head(l, l); }, {}},
    {"append to itself", {1, 2, 3}, [](IntList l) { list_append(l, l); }, {1, 2, 3}},
    {"split into itself", {1, 2, 3}, [](IntList l) { list_split(l, l, l, 1); }, {1, 2, 3}},
};

TEST(ListEdits, ChangeTheValuesAsExpectedWithoutTrackerCalls) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const TestList list(c.before);
        const Counters before = counters();
        c.edit(list.get());
        EXPECT_EQ(values_of(list.get()), c.after);
        // Only the first value of a list allocates.
        const bool first_value = c.before.empty() && !c.after.empty();
        // Only "insert_at into empty" goes from no values to some, so it alone expects {1, 0, 1}.
        // The other rows that start empty also end empty and must not take a buffer. Rows that
        // start with values already have their 64 slots and stay far below them.
        EXPECT_EQ(counters() - before, (first_value ? Counters{1, 0, 1} : Counters{0, 0, 0}));
    }
}

// The returned value alone does not show whether something was removed: {0} at 0 and {} at 0 both
// return 0. The contents afterwards tell the cases apart, which is why both are checked.
TEST(ListEdits, RemoveAtReturnsTheValueOrZeroAndNoChange) {
    struct Case {
        Values before;
        unsigned int index;
        int removed;
        Values after;
    };
    const Case kCases[] = {
        {{41, 42, 43}, 1, 42, {41, 43}},
        {{41, 42, 43}, 0, 41, {42, 43}},
        {{41, 42, 43}, 2, 43, {41, 42}},
        {{41, 42, 43}, 3, 0, {41, 42, 43}},
        {{41, 42, 43}, UINT_MAX, 0, {41, 42, 43}},
        {{0}, 0, 0, {}},
        {{}, 0, 0, {}},
    };
    mem_reset_stat();
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.before) + " at " + std::to_string(c.index));
        const TestList list(c.before);
        EXPECT_EQ(list_remove_at(list.get(), c.index), c.removed);
        EXPECT_EQ(values_of(list.get()), c.after);
    }
}

// Source [1..5], left [10], right [20]; the operation names the roles each list plays.
struct BulkCase {
    const char* label;
    ListOperation operation;
    // These three are the expected contents after the operation; the starting contents are the
    // same for all rows and are set up in the test.
    Values source;
    Values left;
    Values right;
};

// A split appends the first `index` values to left and the rest to right, behind what those lists
// hold: at 2, [1..5] gives left {10, 1, 2} and right {20, 3, 4, 5}. An index past the size counts
// as the size, so right gets nothing. When the source is also a target it keeps its own part in
// order and does not receive it a second time; when both targets are one list, the two parts
// arrive there one after the other.
const BulkCase kBulkCases[] = {
    {"split in the middle",
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 2); },
     {},
     {10, 1, 2},
     {20, 3, 4, 5}},
    {"split at 0",
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 0); },
     {},
     {10},
     {20, 1, 2, 3, 4, 5}},
    {"split at size",
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 5); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"split past size",
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 99); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"split at a wrapped index",
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, UINT_MAX); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"split into one list twice",
     [](IntList s, IntList l, IntList) { list_split(s, l, l, 2); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"split keeping the head",
     [](IntList s, IntList, IntList r) { list_split(s, s, r, 2); },
     {1, 2},
     {10},
     {20, 3, 4, 5}},
    {"split keeping the head, at 0",
     [](IntList s, IntList, IntList r) { list_split(s, s, r, 0); },
     {},
     {10},
     {20, 1, 2, 3, 4, 5}},
    {"split keeping the head, past size",
     [](IntList s, IntList, IntList r) { list_split(s, s, r, 99); },
     {1, 2, 3, 4, 5},
     {10},
     {20}},
    {"split keeping the tail",
     [](IntList s, IntList l, IntList) { list_split(s, l, s, 2); },
     {3, 4, 5},
     {10, 1, 2},
     {20}},
    {"split keeping the tail, at 0",
     [](IntList s, IntList l, IntList) { list_split(s, l, s, 0); },
     {1, 2, 3, 4, 5},
     {10},
     {20}},
    {"split keeping the tail, at size",
     [](IntList s, IntList l, IntList) { list_split(s, l, s, 5); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"split into itself",
     [](IntList s, IntList, IntList) { list_split(s, s, s, 2); },
     {1, 2, 3, 4, 5},
     {10},
     {20}},
    {"append",
     [](IntList s, IntList l, IntList) { list_append(l, s); },
     {},
     {10, 1, 2, 3, 4, 5},
     {20}},
    {"append to itself",
     [](IntList s, IntList, IntList) { list_append(s, s); },
     {1, 2, 3, 4, 5},
     {10},
     {20}},
    {"transfer head",
     [](IntList s, IntList l, IntList) { list_transfer_head(s, l); },
     {2, 3, 4, 5},
     {10, 1},
     {20}},
    {"transfer head to itself",
     [](IntList s, IntList, IntList) { list_transfer_head(s, s); },
     {2, 3, 4, 5, 1},
     {10},
     {20}},
};

// The three starting lists have distinct values, so a lost, doubled or misplaced value shows up in
// one of the comparisons. The longest result has six values, well within the 64 slots each list
// already has, hence no tracker calls for any row.
TEST(ListBulk, MovesValuesBetweenListsAndAcrossRolesWithoutLosingAny) {
    for (const BulkCase& c : kBulkCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const TestList source({1, 2, 3, 4, 5});
        const TestList left({10});
        const TestList right({20});
        const Counters before = counters();
        c.operation(source.get(), left.get(), right.get());
        EXPECT_EQ(values_of(source.get()), c.source);
        EXPECT_EQ(values_of(left.get()), c.left);
        EXPECT_EQ(values_of(right.get()), c.right);
        EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
        // Emptied lists keep their buffers.
        EXPECT_EQ(capacity_of(source.get()), 64);
        EXPECT_EQ(capacity_of(left.get()), 64);
    }
}

// Here the sources are valid lists without values; null lists are left to the ListInvalid tests.
// The target is checked for its old contents and the counters for no growth, since nothing arrives
// that would need room.
TEST(ListBulk, EmptyOrMissingSourcesChangeNothing) {
    mem_reset_stat();
    const TestList target({1, 2});
    const TestList empty;
    const Counters before = counters();
    list_append(target.get(), empty.get());
    // The empty list has no head to hand over. Removing at index 0 of an empty list returns 0, so
    // a transfer that passed on that result unchecked would add a 0 to the target.
    list_transfer_head(empty.get(), target.get());
    list_split(empty.get(), target.get(), target.get(), 0);
    EXPECT_EQ(values_of(target.get()), (Values{1, 2}));
    EXPECT_EQ(values_of(empty.get()), Values{});
    EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
}

// A null list answers like an empty one, except that it is not valid. No list is built in this
// test, so the counters can be compared with zero directly.
TEST(ListInvalid, TheNullListGivesNeutralResults) {
    struct Case {
        const char* label;
        // One signature for all queries: the three that answer yes or no are cast to int so that
        // they fit the same table.
        int (*query)();
        int expected;
    };
    constexpr Case kCases[] = {
        {"list_is_valid", [] { return static_cast<int>(list_is_valid(nullptr)); }, 0},
        {"list_is_empty", [] { return static_cast<int>(list_is_empty(nullptr)); }, 1},
        {"list_get_size", [] { return list_get_size(nullptr); }, 0},
        {"list_contains", [] { return static_cast<int>(list_contains(nullptr, 0)); }, 0},
        {"list_get_at", [] { return list_get_at(nullptr, 0); }, 0},
        {"list_remove_at", [] { return list_remove_at(nullptr, 0); }, 0},
    };
    mem_reset_stat();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.query(), c.expected);
    }
    EXPECT_EQ(counters(), (Counters{0, 0, 0}));
}

// The valid list is there to show side effects. It must keep {1, 2, 3} even when it is the source,
// a target or both, so an operation has to check all its lists before it moves a value.
TEST(ListInvalid, OperationsWithANullListChangeNothing) {
    struct Case {
        const char* label;
        void (*operation)(IntList valid);
    };
    // In the splits with one null target the valid list is both the source and the other target.
    // With index 1, a split that only skipped the null left would drop the value 1 and leave {2,
    // 3}; the whole operation has to be turned down instead.
    constexpr Case kCases[] = {
        {"insert", [](IntList) { list_insert(nullptr, 1); }},
        {"insert_at", [](IntList) { list_insert_at(nullptr, 0, 1); }},
        {"remove", [](IntList) { list_remove(nullptr, 1); }},
        {"remove_all", [](IntList) { list_remove_all(nullptr, 1); }},
        {"swap", [](IntList) { list_swap(nullptr, 0, 1); }},
        {"clear", [](IntList) { list_clear(nullptr); }},
        {"release of a null address", [](IntList) { list_release(nullptr); }},
        {"release of a null handle",
         [](IntList) {
             // Release has two null cases: no address at all, as in the row above, and a good
             // address that holds a null handle, as here.
             IntList missing = nullptr;
             list_release(&missing);
         }},
        {"append a null list", [](IntList v) { list_append(v, nullptr); }},
        {"append to a null list", [](IntList v) { list_append(nullptr, v); }},
        {"split a null list", [](IntList v) { list_split(nullptr, v, v, 1); }},
        {"split into a null left", [](IntList v) { list_split(v, nullptr, v, 1); }},
        {"split into a null right", [](IntList v) { list_split(v, v, nullptr, 1); }},
        {"transfer from a null list", [](IntList v) { list_transfer_head(nullptr, v); }},
        {"transfer to a null list", [](IntList v) { list_transfer_head(v, nullptr); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const TestList valid({1, 2, 3});
        const Counters before = counters();
        c.operation(valid.get());
        EXPECT_EQ(values_of(valid.get()), (Values{1, 2, 3}));
        EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
    }
}

// Refused growth: with refusal on, the operation asks for one buffer, is refused, and leaves
// every list with the values and the capacity it had.
struct RefusalCase {
    const char* label;
    Sizes sizes;
    ListOperation operation;
};

// The sizes are chosen so that just one request is made before the operation gives up. In "split,
// right cannot grow" left has room for its 5 values and right does not, so room for both must be
// secured before any value moves. In "split into one list that cannot grow" the first part fits,
// 60 + 2 = 62, but both together need 70, so the parts have to be counted as one.
constexpr RefusalCase kRefusalCases[] = {
    {"insert into a full buffer",
     {64, 0, 0},
     [](IntList s, IntList, IntList) { list_insert(s, -1); }},
    {"insert, first value", {0, 0, 0}, [](IntList s, IntList, IntList) { list_insert(s, -1); }},
    {"insert_at head of a full buffer",
     {64, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 0, -1); }},
    {"insert_at middle of a full buffer",
     {128, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 10, -1); }},
    {"insert_at past the end of a full buffer",
     {64, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 99, -1); }},
    {"insert_at, first value",
     {0, 0, 0},
     [](IntList s, IntList, IntList) { list_insert_at(s, 0, -1); }},
    {"append to a full buffer",
     {64, 10, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); }},
    {"append to a list without buffer",
     {0, 10, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); }},
    {"split, left cannot grow",
     {10, 64, 0},
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 5); }},
    {"split, right cannot grow",
     {10, 10, 64},
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 5); }},
    {"split into one list that cannot grow",
     {10, 60, 0},
     [](IntList s, IntList l, IntList) { list_split(s, l, l, 2); }},
    {"split keeping the head, right cannot grow",
     {70, 0, 64},
     [](IntList s, IntList, IntList r) { list_split(s, s, r, 5); }},
    {"split keeping the tail, left cannot grow",
     {70, 64, 0},
     [](IntList s, IntList l, IntList) { list_split(s, l, s, 5); }},
    {"transfer to a full buffer",
     {3, 64, 0},
     [](IntList s, IntList l, IntList) { list_transfer_head(s, l); }},
    {"transfer to a list without buffer",
     {3, 0, 0},
     [](IntList s, IntList l, IntList) { list_transfer_head(s, l); }},
};

TEST(ListRefusedGrowth, LeavesEveryListAsItWas) {
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const ListSet lists(c.sizes);
        const Values source = values_of(lists.s());
        const Values left = values_of(lists.l());
        const Values right = values_of(lists.r());
        const Counters before = counters();

        // Refusal is on just for the operation: the lists above needed their buffers granted, and
        // the checks below should run against a tracker that works normally again.
        mem_block_allocs(true);
        c.operation(lists.s(), lists.l(), lists.r());
        mem_block_allocs(false);

        // One allocation call, no free and no new live block is the mark of a single refused
        // request. A second allocation call would mean that the operation went on asking after the
        // refusal.
        EXPECT_EQ(counters() - before, (Counters{1, 0, 0}));
        EXPECT_EQ(values_of(lists.s()), source);
        EXPECT_EQ(values_of(lists.l()), left);
        EXPECT_EQ(values_of(lists.r()), right);
        // Equal values would not reveal a buffer that was lost or swapped, so the capacity is
        // compared as well. It follows from the starting size in steps of 64: 64 values have 64
        // slots, 70 have 128.
        EXPECT_EQ(capacity_of(lists.s()), grown_capacity(c.sizes.source));
        EXPECT_EQ(capacity_of(lists.l()), grown_capacity(c.sizes.left));
        EXPECT_EQ(capacity_of(lists.r()), grown_capacity(c.sizes.right));
    }
}

// The buffer is full, yet the head leaves its slot before it needs one at the end, so the list has
// to treat this as a rotation and not ask for room first. The counters show the two blocks from
// building the list; a refused request would have made the allocation calls 3.
TEST(ListRefusedGrowth, TransferToItselfNeedsNoGrowth) {
    mem_reset_stat();
    const TestList list(run(1, 64));
    mem_block_allocs(true);
    list_transfer_head(list.get(), list.get());
    mem_block_allocs(false);
    EXPECT_EQ(values_of(list.get()), concat(run(2, 63), {1}));
    EXPECT_EQ(counters(), (Counters{2, 0, 2}));
}

// Takes every free slot of the tracker's block table but `left_free`, so that the next growth
// that keeps its old buffer while it asks for a new one is refused. Gives the slots back at the
// end of its scope.
class TableFiller {
  public:
    // The count includes blocks that are already live, so lists that need a buffer of their own
    // must be built before the filler. Refusal must be off here: the loop ends only when the count
    // rises, and a refused request adds no block.
    explicit TableFiller(int left_free) {
        while (mem_get_allocated_block_cnt() < TRACKER_BLOCK_LIMIT - left_free) {
            blocks_.push_back(alloc_mem(1));
        }
    }
    // These frees go through the tracker and show in its counters, so a test has to compare its
    // counters before the filler goes out of scope.
    ~TableFiller() {
        for (void* block : blocks_) {
            free_mem(block);
        }
    }
    // The destructor frees the blocks it lists, so a copy would give the same blocks back a second
    // time.
    TableFiller(const TableFiller&) = delete;
    TableFiller& operator=(const TableFiller&) = delete;

  private:
    std::vector<void*> blocks_;
};

// With one free slot in the block table, a list without buffer gets its first 64 slots and its
// second step is refused; a list with a buffer swaps old for new and can grow any further.
struct PartialCase {
    const char* label;
    Sizes sizes;
    ListOperation operation;
    Counters change;
    Sizes capacities; // afterwards, as read through the tracker
};

// In each row the first request takes the last free slot and the second is refused, which gives
// {2, 0, 1}. Appending 100 values to a list without buffer gets 64 slots; going on to 128 needs a
// new block while the old one is still held, and no slot is left for it. In "split grows left
// before right" the two requests come from different lists: left gets its 64 slots and right stays
// at 64.
constexpr PartialCase kPartialCases[] = {
    {"append that needs two steps",
     {0, 100, 0},
     [](IntList s, IntList l, IntList) { list_append(s, l); },
     {2, 0, 1},
     {64, 128, 0}},
    {"split grows left before right",
     {10, 0, 64},
     [](IntList s, IntList l, IntList r) { list_split(s, l, r, 5); },
     {2, 0, 1},
     {64, 64, 64}},
    {"split into one list that needs two steps",
     {100, 0, 0},
     [](IntList s, IntList l, IntList) { list_split(s, l, l, 5); },
     {2, 0, 1},
     {128, 64, 0}},
    {"split keeping the head",
     {100, 0, 0},
     [](IntList s, IntList, IntList r) { list_split(s, s, r, 10); },
     {2, 0, 1},
     {128, 0, 64}},
    {"split keeping the tail",
     {100, 0, 0},
     [](IntList s, IntList l, IntList) { list_split(s, l, s, 90); },
     {2, 0, 1},
     {128, 64, 0}},
};

// A refused step undoes no earlier step: the capacity gained stays, but no value moves. After the
// refused append of 100 values the source is still empty and now owns 64 slots.
TEST(ListRefusedGrowth, StopsAtTheFirstRefusedStepKeepingTheCapacityGained) {
    for (const PartialCase& c : kPartialCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        const ListSet lists(c.sizes);
        const Values source = values_of(lists.s());
        const Values left = values_of(lists.l());
        const Values right = values_of(lists.r());
        {
            // The inner scope gives the table slots back before capacity_of runs, since that needs
            // the tracker to answer requests for larger buffers. The snapshot of the counters
            // comes after the filler is built, and the comparison before it is destroyed, so its
            // own calls count in neither.
            const TableFiller filler(1);
            const Counters before = counters();
            c.operation(lists.s(), lists.l(), lists.r());
            EXPECT_EQ(counters() - before, c.change);
        }
        EXPECT_EQ(values_of(lists.s()), source);
        EXPECT_EQ(values_of(lists.l()), left);
        EXPECT_EQ(values_of(lists.r()), right);
        EXPECT_EQ(capacity_of(lists.s()), c.capacities.source);
        EXPECT_EQ(capacity_of(lists.l()), c.capacities.left);
        EXPECT_EQ(capacity_of(lists.r()), c.capacities.right);
    }
}

} // namespace
