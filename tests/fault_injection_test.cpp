// fault_injection_test.cpp - every allocating list operation and every list sort with one
// tracker allocation refused, for each call the operation makes, and with every call from that
// one on refused: nothing crashes, no value is lost or duplicated, every list stays usable and
// the tracker's counters add up.
//
// The program is linked with alloc_mem wrapped; alloc_refusal.h turns the chosen calls into the
// tracker's own refusal.
#include "alloc_refusal.h"
#include "allocator.h"
#include "capture.h"
#include "list.h"
#include "sort_tables.h"
#include "sorting.h"
#include "sorting_criteria.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Cases tried and values lost or duplicated, over the whole run of this program.
struct Tally {
    int cases = 0;
    int values_lost = 0;
};
Tally tally;

class TallyReport : public ::testing::Environment {
  public:
    void TearDown() override {
        std::printf("fault injection: %d cases tried, %d values lost or duplicated\n", tally.cases,
                    tally.values_lost);
    }
};
const auto* const kTallyReport = ::testing::AddGlobalTestEnvironment(new TallyReport);

// Records this test's share of the tally as properties of the test.
class TestTally {
  public:
    TestTally() : start_(tally) {}
    ~TestTally() {
        ::testing::Test::RecordProperty("fault_injection_cases", tally.cases - start_.cases);
        ::testing::Test::RecordProperty("values_lost", tally.values_lost - start_.values_lost);
    }
    TestTally(const TestTally&) = delete;
    TestTally& operator=(const TestTally&) = delete;

  private:
    Tally start_;
};

using Schedule = RefusalSchedule;

// Every schedule for an operation that makes `calls` calls unrefused: each single call refused,
// and everything from each call on. An operation without calls still runs once with every call
// refused, to show that it needs none.
std::vector<Schedule> schedules_for(int calls) {
    std::vector<Schedule> schedules;
    for (int k = 1; k <= calls; ++k) {
        schedules.push_back({k, false});
        schedules.push_back({k, true});
    }
    if (calls == 0) {
        schedules.push_back({1, true});
    }
    return schedules;
}

// Runs `body` with the wrapper armed by `schedule`; checks that the tracker counted every call
// that reached it and that its live blocks moved by the granted blocks less the released ones,
// and returns what the body printed (the tracker's failure lines among it).
std::string run_armed(const Schedule& schedule, const std::function<void()>& body) {
    const Counters before = counters();
    arm_refusal(schedule);
    const std::string output = capture_stdout(body);
    disarm_refusal();
    const Counters after = counters();
    const RefusalTally seen = refusal_tally();
    EXPECT_EQ(after.alloc_calls - before.alloc_calls, seen.calls);
    EXPECT_EQ(after.live_blocks - before.live_blocks,
              seen.granted - (after.free_calls - before.free_calls));
    if (schedule.refuse_at > 0 && schedule.refuse_at <= seen.calls) {
        EXPECT_EQ(seen.refused, schedule.refuse_rest ? seen.calls - schedule.refuse_at + 1 : 1);
    }
    return output;
}

// Number of tracker calls that `body` makes when nothing is refused.
int calls_unrefused(const std::function<void()>& body) {
    run_armed({0, false}, body);
    return refusal_tally().calls;
}

// Values lost plus values duplicated between two collections of values, ignoring order;
// `optional` may be present in `after` or not.
int multiset_difference(Values before, Values after, const Values& optional = {}) {
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Values missing;
    Values extra;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(missing));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(extra));
    for (int value : optional) {
        auto found = std::find(extra.begin(), extra.end(), value);
        if (found != extra.end()) {
            extra.erase(found);
        }
    }
    return static_cast<int>(missing.size() + extra.size());
}

// What the public interface shows of a well-formed list.
void expect_well_formed(IntList list) {
    ASSERT_TRUE(list_is_valid(list));
    const int size = list_get_size(list);
    EXPECT_GE(size, 0);
    EXPECT_EQ(list_is_empty(list), size == 0);
    EXPECT_EQ(list_get_at(list, static_cast<unsigned int>(size)), 0);
    EXPECT_EQ(list_get_at(list, UINT_MAX), 0);
}

// The state of the distinct lists of a case and their capacities beforehand.
struct Snapshot {
    std::vector<Values> values;
    std::vector<int> capacities;
};

Values flatten(const std::vector<Values>& lists) {
    Values all;
    for (const Values& values : lists) {
        all.insert(all.end(), values.begin(), values.end());
    }
    return all;
}

constexpr int kFixtureSizes[] = {0, 1, 63, 64, 65, 130};
constexpr int kInserted = -1;

// One list operation over source, left and right; the lists it names may coincide.
struct ListCase {
    std::string label;
    Sizes sizes;
    std::function<void(IntList s, IntList l, IntList r)> operation;
    // Values the operation brings in from outside the lists; it may drop them when refused.
    Values added;
};

// The outcome of a run without refusal, which a refused run must either reach or not start.
std::vector<Values> unrefused_outcome(const ListCase& c) {
    const ListSet lists(c.sizes);
    c.operation(lists.s(), lists.l(), lists.r());
    return lists.values();
}

// One run of `c` under `schedule`: every list ends well formed, either exactly as it was or
// exactly as the unrefused run leaves it (no operation half-moves its values), with no value
// lost or duplicated, no capacity lost, nothing printed, and every block accounted for.
void check_list_case(const ListCase& c, const Schedule& schedule,
                     const std::vector<Values>& reference) {
    SCOPED_TRACE(c.label + ", " + describe(schedule));
    mem_reset_stat();
    {
        const ListSet lists(c.sizes);
        const std::vector<Values> before = lists.values();
        const std::vector<int> capacities_before = {grown_capacity(c.sizes.source),
                                                    grown_capacity(c.sizes.left),
                                                    grown_capacity(c.sizes.right)};
        const int live_before = mem_get_allocated_block_cnt();
        const std::string output =
            run_armed(schedule, [&] { c.operation(lists.s(), lists.l(), lists.r()); });
        EXPECT_EQ(output, "");
        const std::vector<Values> after = lists.values();

        const int lost = multiset_difference(flatten(before), flatten(after), c.added);
        EXPECT_EQ(lost, 0);
        ++tally.cases;
        tally.values_lost += lost;
        if (refusal_tally().refused == 0) {
            EXPECT_EQ(after, reference);
        } else {
            EXPECT_TRUE(after == before || after == reference)
                << "neither untouched nor complete: " << ::testing::PrintToString(after);
        }

        // Three records and the buffers they have: no block leaked, none released twice.
        const int live_after = mem_get_allocated_block_cnt();
        int buffers = 0;
        const IntList all[] = {lists.s(), lists.l(), lists.r()};
        for (std::size_t i = 0; i < std::size(all); ++i) {
            SCOPED_TRACE(i == 0 ? "source" : i == 1 ? "left" : "right");
            expect_well_formed(all[i]);
            // Measured unrefused, the capacity never shrinks, keeps its 64-slot steps and
            // holds the values; a list has a buffer exactly when its capacity is not 0.
            const int size = list_get_size(all[i]);
            const int capacity = capacity_of(all[i]);
            EXPECT_GE(capacity, capacities_before[i]);
            EXPECT_GE(capacity, size);
            EXPECT_EQ(capacity % 64, 0);
            buffers += capacity > 0 ? 1 : 0;
        }
        EXPECT_EQ(live_after, 3 + buffers);
        EXPECT_GE(live_after, live_before);
    }
    EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
    EXPECT_EQ(mem_get_free_call_cnt(), mem_get_alloc_call_cnt() - refusal_tally().refused);
}

void check_list_cases(const std::vector<ListCase>& cases) {
    const TestTally test_tally;
    for (const ListCase& c : cases) {
        mem_reset_stat();
        int calls = 0;
        {
            const ListSet lists(c.sizes);
            calls = calls_unrefused([&] { c.operation(lists.s(), lists.l(), lists.r()); });
        }
        const std::vector<Values> reference = unrefused_outcome(c);
        for (const Schedule& schedule : schedules_for(calls)) {
            check_list_case(c, schedule, reference);
        }
    }
}

std::string sizes_label(const char* operation, Sizes sizes) {
    return std::string(operation) + " (source " + std::to_string(sizes.source) + ", left " +
           std::to_string(sizes.left) + ", right " + std::to_string(sizes.right) + ")";
}

TEST(FaultInjection, ObtainReturnsAListOrNullAndKeepsNoBlockWhenRefused) {
    const TestTally test_tally;
    mem_reset_stat();
    IntList probe = nullptr;
    const int calls = calls_unrefused([&] { probe = list_obtain(); });
    list_release(&probe);
    ASSERT_EQ(calls, 1);
    for (const Schedule& schedule : schedules_for(calls)) {
        SCOPED_TRACE(describe(schedule));
        mem_reset_stat();
        IntList list = nullptr;
        const std::string output = run_armed(schedule, [&] { list = list_obtain(); });
        EXPECT_EQ(output, "");
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
        // Nothing to release, and the null handle is ignored by every operation.
        list_insert(list, 1);
        list_release(&list);
        EXPECT_EQ(mem_get_free_call_cnt(), 0);
        ++tally.cases;
    }
}

TEST(FaultInjection, InsertDropsTheValueOrStoresItAndKeepsTheList) {
    std::vector<ListCase> cases;
    for (int size : kFixtureSizes) {
        const Sizes sizes{size, 0, 0};
        cases.push_back({sizes_label("insert", sizes),
                         sizes,
                         [](IntList s, IntList, IntList) { list_insert(s, kInserted); },
                         {kInserted}});
    }
    check_list_cases(cases);
}

TEST(FaultInjection, InsertAtDropsTheValueOrStoresItAndKeepsTheList) {
    struct Position {
        const char* name;
        unsigned int (*index)(int size);
    };
    const Position kPositions[] = {
        {"insert_at head", [](int) { return 0U; }},
        {"insert_at middle", [](int size) { return static_cast<unsigned int>(size / 2); }},
        {"insert_at last slot",
         [](int size) { return static_cast<unsigned int>(size > 0 ? size - 1 : 0); }},
        {"insert_at size", [](int size) { return static_cast<unsigned int>(size); }},
        {"insert_at wrapped index", [](int) { return UINT_MAX; }},
    };
    std::vector<ListCase> cases;
    for (const Position& position : kPositions) {
        for (int size : kFixtureSizes) {
            const Sizes sizes{size, 0, 0};
            const unsigned int index = position.index(size);
            cases.push_back(
                {sizes_label(position.name, sizes),
                 sizes,
                 [index](IntList s, IntList, IntList) { list_insert_at(s, index, kInserted); },
                 {kInserted}});
        }
    }
    check_list_cases(cases);
}

TEST(FaultInjection, AppendMovesEveryValueOrNone) {
    std::vector<ListCase> cases;
    for (int source : kFixtureSizes) {
        for (int target : kFixtureSizes) {
            const Sizes sizes{source, target, 0};
            cases.push_back({sizes_label("append source to left", sizes),
                             sizes,
                             [](IntList s, IntList l, IntList) { list_append(l, s); },
                             {}});
        }
        const Sizes alone{source, 0, 0};
        cases.push_back({sizes_label("append to itself", alone),
                         alone,
                         [](IntList s, IntList, IntList) { list_append(s, s); },
                         {}});
    }
    check_list_cases(cases);
}

TEST(FaultInjection, SplitMovesEveryValueOrNone) {
    struct Role {
        const char* name;
        void (*split)(IntList s, IntList l, IntList r, unsigned int index);
    };
    const Role kRoles[] = {
        {"split into left and right",
         [](IntList s, IntList l, IntList r, unsigned int index) { list_split(s, l, r, index); }},
        {"split into one list",
         [](IntList s, IntList l, IntList, unsigned int index) { list_split(s, l, l, index); }},
        {"split keeping the head",
         [](IntList s, IntList, IntList r, unsigned int index) { list_split(s, s, r, index); }},
        {"split keeping the tail",
         [](IntList s, IntList l, IntList, unsigned int index) { list_split(s, l, s, index); }},
    };
    struct Index {
        const char* name;
        unsigned int (*index)(int size);
    };
    const Index kIndices[] = {
        {"at 0", [](int) { return 0U; }},
        {"in the middle", [](int size) { return static_cast<unsigned int>(size / 2); }},
        {"at a wrapped index", [](int) { return UINT_MAX; }},
    };
    std::vector<ListCase> cases;
    for (const Role& role : kRoles) {
        for (const Index& index : kIndices) {
            const std::string label = std::string(role.name) + " " + index.name;
            for (int source : kFixtureSizes) {
                for (int left : kFixtureSizes) {
                    for (int right : kFixtureSizes) {
                        const Sizes sizes{source, left, right};
                        const unsigned int at = index.index(source);
                        auto* split = role.split;
                        cases.push_back(
                            {sizes_label(label.c_str(), sizes),
                             sizes,
                             [split, at](IntList s, IntList l, IntList r) { split(s, l, r, at); },
                             {}});
                    }
                }
            }
        }
    }
    check_list_cases(cases);
}

TEST(FaultInjection, TransferHeadMovesTheValueOrNothing) {
    std::vector<ListCase> cases;
    for (int source : kFixtureSizes) {
        for (int target : kFixtureSizes) {
            const Sizes sizes{source, target, 0};
            cases.push_back({sizes_label("transfer_head to left", sizes),
                             sizes,
                             [](IntList s, IntList l, IntList) { list_transfer_head(s, l); },
                             {}});
        }
        const Sizes alone{source, 0, 0};
        cases.push_back({sizes_label("transfer_head to itself", alone),
                         alone,
                         [](IntList s, IntList, IntList) { list_transfer_head(s, s); },
                         {}});
    }
    check_list_cases(cases);
}

// The front end fills a list by single inserts: each refused call drops exactly one value.
TEST(FaultInjection, InitListRandomDropsOneValuePerRefusedCall) {
    const TestTally test_tally;
    for (int held : kFixtureSizes) {
        for (int item_count : kFixtureSizes) {
            mem_reset_stat();
            int calls = 0;
            {
                IntList list = make_list(run(1, held));
                calls = calls_unrefused([&] { init_list_random(list, item_count); });
                list_release(&list);
            }
            for (const Schedule& schedule : schedules_for(calls)) {
                SCOPED_TRACE("init_list_random " + std::to_string(item_count) + " into " +
                             std::to_string(held) + " values, " + describe(schedule));
                mem_reset_stat();
                IntList list = make_list(run(1, held));
                const std::string output =
                    run_armed(schedule, [&] { init_list_random(list, item_count); });
                EXPECT_EQ(output, "");
                expect_well_formed(list);
                const Values values = values_of(list);
                const int lost =
                    item_count - refusal_tally().refused - static_cast<int>(values.size());
                EXPECT_EQ(lost, 0);
                EXPECT_TRUE(std::all_of(values.begin(), values.end(),
                                        [](int value) { return value >= 0 && value <= 1048576; }));
                ++tally.cases;
                tally.values_lost += lost < 0 ? -lost : lost;
                const int size = list_get_size(list);
                const int capacity = capacity_of(list);
                EXPECT_GE(capacity, grown_capacity(held));
                EXPECT_GE(capacity, size);
                EXPECT_EQ(capacity % 64, 0);
                list_release(&list);
                EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
                EXPECT_EQ(mem_get_free_call_cnt(),
                          mem_get_alloc_call_cnt() - refusal_tally().refused);
            }
        }
    }
}

// The values a sort is tried on: sizes at the list's growth steps with repeats, so that equal
// values meet in every sort, and a few orders of their own.
struct SortInput {
    std::string label;
    Values values;
};

Values values_with_repeats(int count) {
    std::mt19937 generator(static_cast<unsigned int>(count) + 11U);
    std::uniform_int_distribution<int> distribution(-40, 40);
    Values values;
    for (int i = 0; i < count; ++i) {
        values.push_back(distribution(generator));
    }
    return values;
}

std::vector<SortInput> sort_inputs() {
    std::vector<SortInput> inputs;
    for (const int size : kFixtureSizes) {
        inputs.push_back(
            {std::to_string(size) + " values with repeats", values_with_repeats(size)});
    }
    std::mt19937 generator(6);
    std::uniform_int_distribution<int> distribution(-500, 500);
    Values random;
    for (int i = 0; i < 70; ++i) {
        random.push_back(distribution(generator));
    }
    Values falling;
    for (int i = 149; i >= 0; --i) {
        falling.push_back(i * 3 - 100);
    }
    inputs.push_back({"three values", {3, 1, 2}});
    inputs.push_back({"70 random values", random});
    inputs.push_back({"150 falling values", falling});
    return inputs;
}

struct SortParam {
    ListSort sort;
    Direction direction;
};

void PrintTo(const SortParam& param, std::ostream* os) {
    PrintTo(param.sort, os);
    *os << ", ";
    PrintTo(param.direction, os);
}

class FaultInjectionSort : public ::testing::TestWithParam<SortParam> {};

// Whatever is refused, a single call or every call from one on, the list ends with its own
// values in order and in the buffer it had, the
// temporary lists are all released, and nothing is printed.
TEST_P(FaultInjectionSort, SortsEveryValueWhateverIsRefused) {
    const TestTally test_tally;
    const SortParam& param = GetParam();
    for (const SortInput& input : sort_inputs()) {
        const Values& values = input.values;
        const int size = static_cast<int>(values.size());
        const Values expected = sorted_copy(values, param.direction.ascending);
        mem_reset_stat();
        int calls = 0;
        {
            IntList list = make_list(values);
            calls = calls_unrefused([&] { param.sort.sort(list, param.direction.criterion); });
            EXPECT_EQ(values_of(list), expected);
            list_release(&list);
        }
        for (const Schedule& schedule : schedules_for(calls)) {
            SCOPED_TRACE(input.label + ", " + describe(schedule));
            mem_reset_stat();
            IntList list = make_list(values);
            const Counters before = counters();
            const std::string output =
                run_armed(schedule, [&] { param.sort.sort(list, param.direction.criterion); });
            EXPECT_EQ(output, "");
            EXPECT_EQ(mem_get_allocated_block_cnt(), before.live_blocks);
            expect_well_formed(list);
            const Values after = values_of(list);
            EXPECT_EQ(after, expected);
            const int lost = multiset_difference(values, after);
            EXPECT_EQ(lost, 0);
            ++tally.cases;
            tally.values_lost += lost;
            EXPECT_EQ(capacity_of(list), grown_capacity(size));
            list_release(&list);
            EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
            EXPECT_EQ(mem_get_free_call_cnt(), mem_get_alloc_call_cnt() - refusal_tally().refused);
        }
    }
}

std::vector<SortParam> sort_params() {
    std::vector<SortParam> params;
    for (const ListSort& sort : kListSorts) {
        for (const Direction& direction : kDirections) {
            params.push_back({sort, direction});
        }
    }
    return params;
}

std::string sort_param_name(const ::testing::TestParamInfo<SortParam>& param_info) {
    return std::string(param_info.param.sort.name) + "_" + param_info.param.direction.name;
}

INSTANTIATE_TEST_SUITE_P(ListSorts, FaultInjectionSort, ::testing::ValuesIn(sort_params()),
                         sort_param_name);

} // namespace
