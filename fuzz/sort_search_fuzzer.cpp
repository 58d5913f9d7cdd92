// sort_search_fuzzer.cpp - every list and array sort against std::sort and std::stable_sort, and
// the binary and linear searches against their result conventions; the first difference aborts.
#include "allocator.h"
#include "binary_search.h"
#include "linear_search.h"
#include "list.h"
#include "sort_tables.h"
#include "sorting.h"
#include "sorting_criteria.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Past four growth steps of a list, and small enough for the quadratic sorts to stay quick.
constexpr int MAX_VALUES = 300;
constexpr int MAX_SEARCHES = 24;
// The most free slots of the tracker's table left to a sort, so that some of merge sort's
// temporary lists or growths are refused and others granted.
constexpr int MAX_FREE_SLOTS_LEFT = 24;
// Values that share their upper bits rank equal under the key criteria.
constexpr int KEY_SHIFT = 3;

// Calls of the criteria since the last reset, and whether a search broke the criterion's calling
// convention (the element first, the needle second, never two equal values).
int criterion_calls = 0;
bool searching = false;
int search_needle = 0;
bool search_calls_ok = true;
// State of the erratic criterion, seeded from each input.
std::uint32_t erratic_state = 1;

void note_call(int fst, int snd) {
    ++criterion_calls;
    if (searching && (snd != search_needle || fst == snd)) {
        search_calls_ok = false;
    }
}

int key_of(int value) {
    return value >> KEY_SHIFT;
}

bool key_in_asc_order(int fst, int snd) {
    return key_of(fst) <= key_of(snd);
}

bool key_in_desc_order(int fst, int snd) {
    return key_of(fst) >= key_of(snd);
}

bool counted_asc(int fst, int snd) {
    note_call(fst, snd);
    return is_in_asc_order(fst, snd);
}

bool counted_desc(int fst, int snd) {
    note_call(fst, snd);
    return is_in_desc_order(fst, snd);
}

bool counted_key_asc(int fst, int snd) {
    note_call(fst, snd);
    return key_in_asc_order(fst, snd);
}

bool counted_key_desc(int fst, int snd) {
    note_call(fst, snd);
    return key_in_desc_order(fst, snd);
}

// No order at all: any answer for any pair. The sorts must still end, stay in bounds and keep
// every value.
bool erratic(int fst, int snd) {
    note_call(fst, snd);
    erratic_state ^= erratic_state << 13;
    erratic_state ^= erratic_state >> 17;
    erratic_state ^= erratic_state << 5;
    return (erratic_state & 1U) != 0;
}

// `passed` is what the sorts and searches receive: the library's own two criteria as they are,
// since the library may recognise them, or a function that counts its calls (`counts`).
// `total`: equal rank means equal value, so even an unstable sort has one right result.
struct Criterion {
    const char* name;
    criterion_fn* passed;
    criterion_fn* plain; // null for the erratic criterion, which has no expected order
    bool counts;
    bool total;
};

constexpr Criterion CRITERIA[] = {
    {"is_in_asc_order", is_in_asc_order, is_in_asc_order, false, true},
    {"is_in_desc_order", is_in_desc_order, is_in_desc_order, false, true},
    {"counted ascending", counted_asc, is_in_asc_order, true, true},
    {"counted descending", counted_desc, is_in_desc_order, true, true},
    {"key ascending", counted_key_asc, key_in_asc_order, true, false},
    {"key descending", counted_key_desc, key_in_desc_order, true, false},
    {"erratic", erratic, nullptr, true, false},
};
constexpr int CRITERION_COUNT = static_cast<int>(std::size(CRITERIA));

enum class Expect {
    STABLE,   // exactly std::stable_sort's result
    ORDERED,  // ordered and a permutation; exactly std::sort's result for a total order
    UNCHANGED // the list as it was, and the criterion not called
};

constexpr Expect promise_of(bool stable) {
    return stable ? Expect::STABLE : Expect::ORDERED;
}

struct ListCase {
    const char* name;
    void (*sort)(IntList, criterion_fn*);
    Expect expect;
    bool allocates;
};

// The front end's dispatch, for the algorithms it knows and for others.
constexpr ListCase FRONT_END_SORTS[] = {
    {"sort_list BUBBLE_SORT", [](IntList l, criterion_fn* c) { sort_list(l, BUBBLE_SORT, c); },
     Expect::STABLE, false},
    {"sort_list INSERTION_SORT",
     [](IntList l, criterion_fn* c) { sort_list(l, INSERTION_SORT, c); }, Expect::STABLE, false},
    {"sort_list ALGORITHM_ENUM_END",
     [](IntList l, criterion_fn* c) { sort_list(l, ALGORITHM_ENUM_END, c); }, Expect::UNCHANGED,
     false},
    {"sort_list 3",
     [](IntList l, criterion_fn* c) { sort_list(l, static_cast<SortingAlgorithm>(3), c); },
     Expect::UNCHANGED, false},
};

// Every list form of the sort table, then the front end's dispatch.
constexpr auto LIST_SORTS = [] {
    std::array<ListCase, std::size(kSorts) + std::size(FRONT_END_SORTS)> cases{};
    std::size_t i = 0;
    for (const SortRow& row : kSorts) {
        cases[i++] = {row.list.function, row.list.sort, promise_of(row.list.stable),
                      row.list.uses_temporary_lists};
    }
    for (const ListCase& front_end : FRONT_END_SORTS) {
        cases[i++] = front_end;
    }
    return cases;
}();

// `quick`: fast enough on many times the values, which the larger partitions and runs need.
struct ArrayCase {
    const char* name;
    void (*sort)(int*, int, criterion_fn*);
    Expect expect;
    bool quick;
};

constexpr auto ARRAY_SORTS = [] {
    std::array<ArrayCase, std::size(kSorts)> cases{};
    for (std::size_t i = 0; i < std::size(kSorts); ++i) {
        const ArrayForm& form = kSorts[i].array;
        cases[i] = {form.function, form.sort, promise_of(form.stable),
                    form.growth.largest == kAnySize};
    }
    return cases;
}();
constexpr int MAX_COPIES = 16;

enum class Refusal { NONE, ALL, TABLE_NEARLY_FULL };

struct Input {
    const Criterion* criterion;
    Refusal refusal;
    int free_slots;
    Values values;
};

// What the current input is, printed with a difference.
std::string context;

[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "difference: %s: %s\n%s\n", what, detail, context.c_str());
    std::abort();
}

void expect_true(bool holds, const char* what, const char* detail) {
    if (!holds) {
        fail(what, detail);
    }
}

void expect_equal(long long expected, long long actual, const char* what, const char* detail) {
    if (expected != actual) {
        char line[96];
        std::snprintf(line, sizeof line, "expected %lld, actual %lld: ", expected, actual);
        fail(what, (std::string(line) + detail).c_str());
    }
}

// For a criterion that counts its calls: none since the count was last cleared.
void expect_no_calls(const Criterion& criterion, const char* what, const char* detail) {
    if (criterion.counts) {
        expect_equal(0, criterion_calls, what, detail);
    }
}

std::string describe(const Input& in) {
    constexpr const char* REFUSALS[] = {"none", "all", "table nearly full"};
    char head[128];
    std::snprintf(head, sizeof head,
                  "criterion %s, refusal %s (%d free slots), %zu values:", in.criterion->name,
                  REFUSALS[static_cast<int>(in.refusal)], in.free_slots, in.values.size());
    std::string text = head;
    for (const int value : in.values) {
        text += ' ' + std::to_string(value);
    }
    return text;
}

bool same_values(Values fst, Values snd) {
    std::sort(fst.begin(), fst.end());
    std::sort(snd.begin(), snd.end());
    return fst == snd;
}

// The strict order that std::sort needs: `fst` must stand before `snd`.
struct Before {
    criterion_fn* criterion;
    bool operator()(int fst, int snd) const {
        return !criterion(snd, fst);
    }
};

// Checks the result of a sort of `input` against the library's order promise.
void check_sorted(const char* name, const Criterion& criterion, Expect expect, const Values& input,
                  const Values& actual) {
    if (expect == Expect::UNCHANGED) {
        expect_true(actual == input, name, "an unknown algorithm changed the values");
        return;
    }
    expect_true(same_values(input, actual), name, "values lost, duplicated or changed");
    if (criterion.plain == nullptr) {
        return;
    }
    Values expected = input;
    std::stable_sort(expected.begin(), expected.end(), Before{criterion.plain});
    if (expect == Expect::STABLE || criterion.total) {
        expect_true(actual == expected, name, "differs from std::stable_sort / std::sort");
        return;
    }
    expect_true(std::is_sorted(actual.begin(), actual.end(), Before{criterion.plain}), name,
                "not ordered by the criterion");
}

IntList list_of(const Values& values) {
    IntList list = list_obtain();
    for (const int value : values) {
        list_insert(list, value);
    }
    if (list_get_size(list) != static_cast<int>(values.size())) {
        fail("setup", "could not build a list");
    }
    return list;
}

// Takes blocks from the tracker until only `free_slots` slots of its table are left.
std::vector<void*> fill_table(int free_slots) {
    std::vector<void*> blocks;
    while (mem_get_allocated_block_cnt() < TRACKER_BLOCK_LIMIT - free_slots) {
        void* block = alloc_mem(1);
        if (block == nullptr) {
            fail("setup", "a filler block was refused");
        }
        blocks.push_back(block);
    }
    return blocks;
}

void check_guards_of_list_sort(const ListCase& sort, const Criterion& criterion,
                               const Values& values) {
    // A null criterion: nothing changes and the tracker is not asked.
    IntList list = list_of(values);
    const Counters before = counters();
    sort.sort(list, nullptr);
    const Counters after = counters();
    expect_true(values_of(list) == values, sort.name, "a null criterion changed the list");
    expect_equal(before.alloc_calls, after.alloc_calls, sort.name, "null criterion: alloc calls");
    expect_equal(before.free_calls, after.free_calls, sort.name, "null criterion: free calls");
    list_release(&list);

    // A null list: the criterion is not called and no block is left behind.
    const int blocks = mem_get_allocated_block_cnt();
    criterion_calls = 0;
    sort.sort(nullptr, criterion.passed);
    expect_no_calls(criterion, sort.name, "null list: criterion calls");
    expect_equal(blocks, mem_get_allocated_block_cnt(), sort.name, "null list: live blocks");
}

void run_list_sorts(const Input& in) {
    const Criterion& criterion = *in.criterion;
    IntList lists[std::size(LIST_SORTS)];
    for (IntList& list : lists) {
        list = list_of(in.values);
    }
    if (in.refusal == Refusal::ALL) {
        mem_block_allocs(true);
    }
    const std::vector<void*> fillers =
        in.refusal == Refusal::TABLE_NEARLY_FULL ? fill_table(in.free_slots) : std::vector<void*>{};
    for (std::size_t i = 0; i < std::size(LIST_SORTS); ++i) {
        const ListCase& sort = LIST_SORTS[i];
        const Counters before = counters();
        criterion_calls = 0;
        sort.sort(lists[i], criterion.passed);
        const Counters after = counters();

        expect_true(list_is_valid(lists[i]) && mem_is_allocated(lists[i]), sort.name,
                    "the list's record is gone");
        expect_equal(before.live_blocks, after.live_blocks, sort.name,
                     "live blocks after the sort");
        if (!sort.allocates || in.refusal == Refusal::ALL) {
            expect_equal(before.free_calls, after.free_calls, sort.name, "free calls");
        }
        if (!sort.allocates) {
            expect_equal(before.alloc_calls, after.alloc_calls, sort.name, "alloc calls");
        }
        if (in.values.size() < 2 || sort.expect == Expect::UNCHANGED) {
            expect_no_calls(criterion, sort.name, "criterion calls for nothing to sort");
        }
        check_sorted(sort.name, criterion, sort.expect, in.values, values_of(lists[i]));
        // The sorted values stay in the buffer that the list had.
        const int size = static_cast<int>(in.values.size());
        expect_equal(grown_capacity(size), capacity_of(lists[i]), sort.name,
                     "capacity after the sort");
    }
    for (void* block : fillers) {
        free_mem(block);
    }
    mem_block_allocs(false);
    for (IntList& list : lists) {
        list_release(&list);
    }
    for (const ListCase& sort : LIST_SORTS) {
        check_guards_of_list_sort(sort, criterion, in.values);
    }
}

// The values `copies` times, every other copy reversed: long runs, repeats and organ pipes.
Values copied(const Values& values, int copies) {
    Values wide;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy % 2 == 0) {
            wide.insert(wide.end(), values.begin(), values.end());
        } else {
            wide.insert(wide.end(), values.rbegin(), values.rend());
        }
    }
    wide.shrink_to_fit();
    return wide;
}

void run_array_sorts(const Input& in, int prefix, int copies) {
    const Criterion& criterion = *in.criterion;
    const int size = static_cast<int>(in.values.size());
    const Values wide = copied(in.values, copies);
    for (const ArrayCase& sort : ARRAY_SORTS) {
        if (sort.quick) {
            Values sorted = wide;
            sort.sort(sorted.data(), static_cast<int>(sorted.size()), criterion.passed);
            check_sorted(sort.name, criterion, sort.expect, wide, sorted);
        }
    }
    const Values head(in.values.begin(), in.values.begin() + std::clamp(prefix, 0, size));
    for (const ArrayCase& sort : ARRAY_SORTS) {
        // Exactly as large as the values, so that a read or write past them is caught.
        Values whole = in.values;
        whole.shrink_to_fit();
        criterion_calls = 0;
        sort.sort(whole.data(), size, criterion.passed);
        if (size < 2) {
            expect_no_calls(criterion, sort.name, "criterion calls for nothing to sort");
        }
        check_sorted(sort.name, criterion, sort.expect, in.values, whole);

        // Only the first `prefix` values are sorted; a length below 1 sorts nothing.
        Values part = in.values;
        part.shrink_to_fit();
        criterion_calls = 0;
        sort.sort(part.data(), std::min(prefix, size), criterion.passed);
        if (std::min(prefix, size) < 2) {
            expect_no_calls(criterion, sort.name, "criterion calls for a short prefix");
        }
        check_sorted(sort.name, criterion, sort.expect, head,
                     Values(part.begin(), part.begin() + head.size()));
        expect_true(std::equal(part.begin() + static_cast<std::ptrdiff_t>(head.size()), part.end(),
                               in.values.begin() + static_cast<std::ptrdiff_t>(head.size())),
                    sort.name, "a value past the length changed");

        Values untouched = in.values;
        sort.sort(untouched.data(), size, nullptr);
        expect_true(untouched == in.values, sort.name, "a null criterion changed the array");
        criterion_calls = 0;
        sort.sort(nullptr, size, criterion.passed);
        expect_no_calls(criterion, sort.name, "null array: criterion calls");
    }
}

// The halving that the binary searches perform, for the exact index among equal values.
int halving(const Values& values, int length, criterion_fn* criterion, int needle) {
    int left = 0;
    int right = length - 1;
    while (left <= right) {
        const int mid = left + (right - left) / 2;
        const int mid_value = values[static_cast<std::size_t>(mid)];
        if (mid_value == needle) {
            return mid;
        }
        if (criterion(mid_value, needle)) {
            left = mid + 1;
        } else {
            right = mid - 1;
        }
    }
    return -left;
}

int floor_log2(int n) {
    int log = 0;
    while (n > 1) {
        n /= 2;
        ++log;
    }
    return log;
}

// Checks one binary search result over the first `length` values under the insertion-slot
// convention: a match, or the negated slot before which the needle keeps the order.
void check_search_result(const char* name, const Criterion& criterion, const Values& values,
                         int length, int needle, int result) {
    if (length <= 0) {
        expect_equal(-1, result, name, "empty range");
        expect_no_calls(criterion, name, "empty range: criterion calls");
        return;
    }
    if (criterion.counts) {
        expect_true(search_calls_ok, name,
                    "criterion called with the needle first or equal values");
        expect_true(criterion_calls <= floor_log2(length) + 1, name, "more probes than log2 + 1");
    }
    expect_true(result >= -length && result < length, name, "result out of range");
    const bool found = result >= 0 && values[static_cast<std::size_t>(result)] == needle;
    expect_true(result <= 0 || found, name, "a positive result that is no match");
    if (criterion.plain == nullptr) {
        return;
    }
    const auto first = values.begin();
    const auto last = first + length;
    expect_equal(halving(values, length, criterion.plain, needle), result, name,
                 "not the element the halving lands on");
    if (!found) {
        // Every value that may stand before the needle lies before its slot, the rest after it.
        const auto slot = std::count_if(first, last, [&criterion, needle](int value) {
            return criterion.plain(value, needle);
        });
        expect_equal(-slot, result, name, "not the insertion slot");
        if (criterion.total) {
            expect_true(std::find(first, last, needle) == last, name, "a present value not found");
        }
    }
}

// One search, read before the values so that the values cannot use up the input; positions in
// the values are taken modulo their number once they are known.
struct Search {
    int needle_kind;
    unsigned int position;
    int offset;
    int needle;
    int length_kind;
    int length;
};

Search pick_search(FuzzedDataProvider& data) {
    Search search{};
    search.needle_kind = data.ConsumeIntegralInRange(0, 4);
    switch (search.needle_kind) {
    case 0:
    case 1:
        // A stored value or a neighbour, which is often absent.
        search.position = data.ConsumeIntegral<std::uint16_t>();
        search.offset = data.ConsumeIntegralInRange(-1, 1);
        break;
    case 2:
        search.needle = data.PickValueInArray({INT_MIN, INT_MAX, 0, -1});
        break;
    default:
        search.needle = data.ConsumeIntegral<int>();
        break;
    }
    // Lengths within the values, at and past their end, none, negative and extreme.
    search.length_kind = data.ConsumeIntegralInRange(0, 5);
    switch (search.length_kind) {
    case 1:
        search.length = data.ConsumeIntegral<std::uint16_t>();
        break;
    case 2:
        search.length = data.ConsumeIntegralInRange(1, 3);
        break;
    case 3:
        search.length = -data.ConsumeIntegralInRange(1, 3);
        break;
    case 4:
        search.length = data.PickValueInArray({INT_MIN, INT_MAX, 0});
        break;
    case 5:
        search.length = data.ConsumeIntegral<int>();
        break;
    default:
        break;
    }
    return search;
}

int needle_of(const Search& search, const Values& values) {
    if (search.needle_kind > 1) {
        return search.needle;
    }
    if (values.empty()) {
        return search.offset;
    }
    const int value = values[search.position % values.size()];
    if ((value == INT_MIN && search.offset < 0) || (value == INT_MAX && search.offset > 0)) {
        return value;
    }
    return value + search.offset;
}

int length_of(const Search& search, int size) {
    switch (search.length_kind) {
    case 0:
        return size;
    case 1:
        return search.length % (size + 1);
    case 2:
        return size + search.length;
    default:
        return search.length;
    }
}

void run_searches(const std::vector<Search>& searches, const Input& in) {
    const Criterion& criterion = *in.criterion;
    // The searches need values ordered by the criterion; the erratic one gets them as they came.
    Values values = in.values;
    if (criterion.plain != nullptr) {
        std::stable_sort(values.begin(), values.end(), Before{criterion.plain});
    }
    values.shrink_to_fit();
    const int size = static_cast<int>(values.size());
    IntList list = list_of(values);
    for (const Search& search : searches) {
        const int needle = needle_of(search, values);
        const int length = length_of(search, size);
        const int clamped = std::min(length, size);
        searching = true;
        search_needle = needle;
        search_calls_ok = true;

        criterion_calls = 0;
        const int whole = binary_search_list(list, criterion.passed, needle);
        check_search_result("binary_search_list", criterion, values, size, needle, whole);

        criterion_calls = 0;
        const int limited = binary_search_list_limited(list, length, criterion.passed, needle);
        check_search_result("binary_search_list_limited", criterion, values, clamped, needle,
                            limited);

        // The array holds `size` values; a longer length would read past it, which the caller
        // must not ask for.
        criterion_calls = 0;
        const int in_array = binary_search_array(values.data(), clamped, criterion.passed, needle);
        check_search_result("binary_search_array", criterion, values, clamped, needle, in_array);
        if (criterion.plain != nullptr) {
            expect_equal(limited, in_array, "binary_search_array", "differs from the list search");
        }
        searching = false;

        const auto first_match = std::find(values.begin(), values.end(), needle);
        const int expected_linear =
            first_match == values.end() ? -1 : static_cast<int>(first_match - values.begin());
        expect_equal(expected_linear, linear_search_list(list, needle), "linear_search_list",
                     "not the first match");
        const auto prefix_end = values.begin() + std::max(clamped, 0);
        const auto prefix_match = std::find(values.begin(), prefix_end, needle);
        expect_equal(prefix_match == prefix_end ? -1
                                                : static_cast<int>(prefix_match - values.begin()),
                     linear_search_array(values.data(), clamped, needle), "linear_search_array",
                     "not the first match in the prefix");

        // Guards: no list, no array, no criterion.
        criterion_calls = 0;
        expect_equal(-1, binary_search_list(nullptr, criterion.passed, needle),
                     "binary_search_list", "null list");
        expect_equal(-1, binary_search_list_limited(nullptr, length, criterion.passed, needle),
                     "binary_search_list_limited", "null list");
        expect_equal(-1, binary_search_array(nullptr, length, criterion.passed, needle),
                     "binary_search_array", "null array");
        expect_no_calls(criterion, "binary searches", "criterion calls without a range");
        expect_equal(-1, binary_search_list(list, nullptr, needle), "binary_search_list",
                     "null criterion");
        expect_equal(-1, binary_search_list_limited(list, length, nullptr, needle),
                     "binary_search_list_limited", "null criterion");
        expect_equal(-1, binary_search_array(values.data(), clamped, nullptr, needle),
                     "binary_search_array", "null criterion");
        expect_equal(-1, linear_search_list(nullptr, needle), "linear_search_list", "null list");
        expect_equal(-1, linear_search_array(nullptr, length, needle), "linear_search_array",
                     "null array");
    }
    list_release(&list);
}

// Values in one of several shapes: any int, a few small ones with many repeats, or runs that are
// already ordered or reversed, which are the worst cases of the simple sorts.
Values pick_values(FuzzedDataProvider& data) {
    const int count = data.ConsumeIntegralInRange(0, MAX_VALUES);
    const int shape = data.ConsumeIntegralInRange(0, 3);
    Values values;
    int run = data.ConsumeIntegralInRange(-1000, 1000);
    for (int i = 0; i < count; ++i) {
        switch (shape) {
        case 0:
            values.push_back(data.ConsumeIntegral<int>());
            break;
        case 1:
            values.push_back(data.ConsumeIntegralInRange(-20, 20));
            break;
        case 2:
            run += data.ConsumeIntegralInRange(0, 9);
            values.push_back(run);
            break;
        default:
            run -= data.ConsumeIntegralInRange(0, 9);
            values.push_back(run);
            break;
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    mem_reset_stat();
    Input in;
    in.criterion = &CRITERIA[data.ConsumeIntegralInRange(0, CRITERION_COUNT - 1)];
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 2:
        in.refusal = Refusal::ALL;
        break;
    case 3:
        in.refusal = Refusal::TABLE_NEARLY_FULL;
        break;
    default:
        in.refusal = Refusal::NONE;
        break;
    }
    in.free_slots = data.ConsumeIntegralInRange(0, MAX_FREE_SLOTS_LEFT);
    erratic_state = data.ConsumeIntegral<std::uint32_t>() | 1U;
    const int prefix = data.ConsumeIntegralInRange(-2, MAX_VALUES);
    const int copies = data.ConsumeIntegralInRange(1, MAX_COPIES);
    std::vector<Search> searches(data.ConsumeIntegralInRange<std::size_t>(0, MAX_SEARCHES));
    for (Search& search : searches) {
        search = pick_search(data);
    }
    in.values = pick_values(data);
    context = describe(in);

    run_list_sorts(in);
    run_array_sorts(in, prefix, copies);
    run_searches(searches, in);
    expect_equal(0, mem_get_allocated_block_cnt(), "tracker", "live blocks at the end");
    return 0;
}
