// list_fuzzer.cpp - differential fuzzing of the list: random operations on three lists and on a
// vector model that also predicts every tracker counter; the first difference aborts.
#include "allocator.h"
#include "list.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int LIST_COUNT = 3;
// Filling the tracker's table up to this many free slots refuses a growth in mid-operation.
constexpr int MAX_FREE_SLOTS_LEFT = 4;
constexpr int MAX_OPERATIONS = 200;
constexpr int MAX_BULK_VALUES = 150;
// Bulk inserts stop growing a list beyond this, so that one input stays quick.
constexpr std::size_t MAX_BULK_SIZE = 1500;

// What the list and the tracker should hold for one of the three lists.
struct ModelList {
    bool valid = false;
    bool record_tracked = false;
    bool buffer_tracked = false;
    std::size_t capacity = 0;
    std::vector<int> values;
};

// A block taken straight from the tracker to fill its table.
struct Filler {
    void* block;
    bool tracked;
};

struct Model {
    ModelList lists[LIST_COUNT];
    bool refusing = false;
    int alloc_calls = 0;
    int free_calls = 0;
    int blocks = 0;
};

Model model;
IntList lists[LIST_COUNT];
std::vector<Filler> fillers;
// The operations of the current input, printed when a difference is found.
std::string trace;

[[gnu::format(printf, 1, 2)]] void note(const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    trace += line;
    trace += '\n';
}

[[noreturn]] void fail(const char* what, long long expected, long long actual) {
    std::fprintf(stderr, "list differs from its model: %s: expected %lld, actual %lld\n%s", what,
                 expected, actual, trace.c_str());
    std::abort();
}

void expect_equal(const char* what, long long expected, long long actual) {
    if (expected != actual) {
        fail(what, expected, actual);
    }
}

// One allocation call: refused while refusal is on and while every slot of the table is taken.
bool model_alloc() {
    ++model.alloc_calls;
    if (model.refusing || model.blocks >= TRACKER_BLOCK_LIMIT) {
        return false;
    }
    ++model.blocks;
    return true;
}

// One growth step of 64 slots: the larger buffer is taken before the old one is given back.
bool model_grow(ModelList& m) {
    if (!model_alloc()) {
        return false;
    }
    if (m.capacity > 0) {
        ++model.free_calls;
        if (m.buffer_tracked) {
            --model.blocks;
        }
    }
    m.buffer_tracked = true;
    m.capacity += LIST_GROWTH_STEP;
    return true;
}

// Grows step by step until `needed` values fit; capacity gained before a refusal stays.
bool model_reserve(ModelList& m, std::size_t needed) {
    while (m.capacity < needed) {
        if (!model_grow(m)) {
            return false;
        }
    }
    return true;
}

void model_insert(ModelList& m, int value) {
    if (!m.valid) {
        return;
    }
    if (m.values.size() >= m.capacity && !model_grow(m)) {
        return;
    }
    m.values.push_back(value);
}

void model_insert_at(ModelList& m, unsigned int index, int value) {
    if (!m.valid) {
        return;
    }
    if (index >= m.values.size()) {
        model_insert(m, value);
        return;
    }
    if (m.values.size() >= m.capacity && !model_grow(m)) {
        return;
    }
    m.values.insert(m.values.begin() + index, value);
}

void model_release(ModelList& m) {
    if (!m.valid) {
        return;
    }
    if (m.capacity > 0) {
        ++model.free_calls;
        if (m.buffer_tracked) {
            --model.blocks;
        }
    }
    ++model.free_calls;
    if (m.record_tracked) {
        --model.blocks;
    }
    m = ModelList{};
}

void model_append(int to, int from) {
    ModelList& target = model.lists[to];
    ModelList& source = model.lists[from];
    if (!target.valid || !source.valid || to == from) {
        return;
    }
    if (!model_reserve(target, target.values.size() + source.values.size())) {
        return;
    }
    target.values.insert(target.values.end(), source.values.begin(), source.values.end());
    source.values.clear();
}

void model_split(int from, int to_left, int to_right, unsigned int split_idx) {
    ModelList& source = model.lists[from];
    ModelList& left = model.lists[to_left];
    ModelList& right = model.lists[to_right];
    if (!source.valid || !left.valid || !right.valid) {
        return;
    }
    const std::vector<int> values = source.values;
    const std::size_t head = std::min<std::size_t>(split_idx, values.size());
    const auto cut = values.begin() + static_cast<std::ptrdiff_t>(head);
    if (to_left == from && to_right == from) {
        return;
    }
    if (to_left == from) {
        if (!model_reserve(right, right.values.size() + (values.size() - head))) {
            return;
        }
        right.values.insert(right.values.end(), cut, values.end());
        source.values.resize(head);
        return;
    }
    if (to_right == from) {
        if (!model_reserve(left, left.values.size() + head)) {
            return;
        }
        left.values.insert(left.values.end(), values.begin(), cut);
        source.values.assign(cut, values.end());
        return;
    }
    if (to_left == to_right) {
        if (!model_reserve(left, left.values.size() + values.size())) {
            return;
        }
    } else if (!model_reserve(left, left.values.size() + head) ||
               !model_reserve(right, right.values.size() + (values.size() - head))) {
        return;
    }
    left.values.insert(left.values.end(), values.begin(), cut);
    right.values.insert(right.values.end(), cut, values.end());
    source.values.clear();
}

void model_transfer_head(int from, int to) {
    ModelList& source = model.lists[from];
    ModelList& target = model.lists[to];
    if (!source.valid || !target.valid || source.values.empty()) {
        return;
    }
    const int value = source.values.front();
    if (from == to) {
        std::rotate(source.values.begin(), source.values.begin() + 1, source.values.end());
        return;
    }
    if (target.values.size() >= target.capacity && !model_grow(target)) {
        return;
    }
    source.values.erase(source.values.begin());
    target.values.push_back(value);
}

void check_list(int slot) {
    const ModelList& m = model.lists[slot];
    const IntList list = lists[slot];
    const int size = static_cast<int>(m.values.size());
    expect_equal("list_is_valid", m.valid, list_is_valid(list));
    expect_equal("handle is null exactly when invalid", m.valid, list != nullptr);
    expect_equal("list_get_size", size, list_get_size(list));
    expect_equal("list_is_empty", size == 0, list_is_empty(list));
    expect_equal("mem_is_allocated of the record", m.record_tracked, mem_is_allocated(list));
    for (int i = 0; i < size; ++i) {
        expect_equal("list_get_at", m.values[static_cast<std::size_t>(i)],
                     list_get_at(list, static_cast<unsigned int>(i)));
    }
    expect_equal("list_get_at at the size", 0, list_get_at(list, static_cast<unsigned int>(size)));
    expect_equal("list_get_at at a wrapped -1", 0, list_get_at(list, UINT_MAX));
}

void check_all() {
    for (int slot = 0; slot < LIST_COUNT; ++slot) {
        check_list(slot);
    }
    expect_equal("mem_get_alloc_call_cnt", model.alloc_calls, mem_get_alloc_call_cnt());
    expect_equal("mem_get_free_call_cnt", model.free_calls, mem_get_free_call_cnt());
    expect_equal("mem_get_allocated_block_cnt", model.blocks, mem_get_allocated_block_cnt());
}

int pick_slot(FuzzedDataProvider& in) {
    return in.ConsumeIntegralInRange(0, LIST_COUNT - 1);
}

// Mostly a few small values, so that removals and searches hit; sometimes any int.
int pick_value(FuzzedDataProvider& in, const ModelList& m) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        if (!m.values.empty()) {
            return m.values[in.ConsumeIntegralInRange<std::size_t>(0, m.values.size() - 1)];
        }
        return 0;
    case 1:
        return in.ConsumeIntegral<int>();
    default:
        return in.ConsumeIntegralInRange(-4, 4);
    }
}

// Indices in range, at and just past the end, "negative" ones converted to unsigned, and extremes.
unsigned int pick_index(FuzzedDataProvider& in, const ModelList& m) {
    const auto size = static_cast<unsigned int>(m.values.size());
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return size == 0 ? 0U : in.ConsumeIntegralInRange(0U, size - 1);
    case 1:
        return size;
    case 2:
        return size + in.ConsumeIntegralInRange(1U, 3U);
    case 3:
        return static_cast<unsigned int>(-in.ConsumeIntegralInRange(1, 3));
    case 4:
        return in.PickValueInArray({0x7fffffffU, 0x80000000U, UINT_MAX});
    default:
        return in.ConsumeIntegral<unsigned int>();
    }
}

void do_obtain(int slot) {
    note("release %d, then obtain %d", slot, slot);
    list_release(&lists[slot]);
    model_release(model.lists[slot]);
    lists[slot] = list_obtain();
    if (model_alloc()) {
        ModelList& m = model.lists[slot];
        m.valid = true;
        m.record_tracked = true;
    }
}

void release_fillers() {
    for (const Filler& filler : fillers) {
        free_mem(filler.block);
        ++model.free_calls;
        if (filler.tracked) {
            --model.blocks;
        }
    }
    fillers.clear();
}

// Takes blocks from the tracker until only `free_slots` slots of its table are left.
void fill_table(int free_slots) {
    note("fill the tracker's table up to %d free slots", free_slots);
    mem_block_allocs(false);
    while (model.blocks < TRACKER_BLOCK_LIMIT - free_slots) {
        void* block = alloc_mem(1);
        ++model.alloc_calls;
        if (block == nullptr) {
            fail("filler allocation refused at block count", TRACKER_BLOCK_LIMIT - free_slots,
                 model.blocks);
        }
        ++model.blocks;
        fillers.push_back({block, true});
    }
    mem_block_allocs(model.refusing);
}

void do_release(int slot) {
    note("release %d", slot);
    list_release(&lists[slot]);
    model_release(model.lists[slot]);
}

// The capacity is not visible through the list's interface, so it is read through the tracker:
// inserts up to the capacity that the model predicts must not allocate, and one more must.
void probe_capacity(int slot) {
    ModelList& m = model.lists[slot];
    if (!m.valid) {
        return;
    }
    note("fill %d up to its capacity %zu", slot, m.capacity);
    while (m.values.size() < m.capacity) {
        const int value = static_cast<int>(m.values.size());
        list_insert(lists[slot], value);
        model_insert(m, value);
    }
    check_all();
    note("and one value more");
    list_insert(lists[slot], -1);
    model_insert(m, -1);
}

// Operations 0 to 14 are those of the list; the tracker's own, the table's filling and the
// capacity probe follow.
constexpr int LIST_OPERATIONS = 15;
constexpr int OPERATIONS = 22;

void run_operation(FuzzedDataProvider& in) {
    const int op = in.ConsumeIntegralInRange(0, OPERATIONS - 1);
    const int a = pick_slot(in);
    ModelList& m = model.lists[a];
    // Any list operation may run while the tracker refuses; the tracker's own operations set
    // the refusal themselves.
    const bool refuse_now = op < LIST_OPERATIONS && in.ConsumeIntegralInRange(0, 3) == 0;
    const bool refusing_before = model.refusing;
    if (refuse_now) {
        note("refusing:");
        mem_block_allocs(true);
        model.refusing = true;
    }
    switch (op) {
    case 0:
        do_obtain(a);
        break;
    case 1:
        do_release(a);
        break;
    case 2: {
        const int value = pick_value(in, m);
        note("insert %d into %d", value, a);
        list_insert(lists[a], value);
        model_insert(m, value);
        break;
    }
    case 3: {
        const unsigned int index = pick_index(in, m);
        const int value = pick_value(in, m);
        note("insert_at %u value %d into %d", index, value, a);
        list_insert_at(lists[a], index, value);
        model_insert_at(m, index, value);
        break;
    }
    case 4: {
        const int count = in.ConsumeIntegralInRange(1, MAX_BULK_VALUES);
        const int first = in.ConsumeIntegral<int>();
        note("insert %d values from %d into %d", count, first, a);
        for (int i = 0; i < count && m.values.size() < MAX_BULK_SIZE; ++i) {
            // Wrapping arithmetic on unsigned values; the sequence only has to differ.
            const auto value = static_cast<int>(static_cast<unsigned int>(first) + i);
            list_insert(lists[a], value);
            model_insert(m, value);
        }
        break;
    }
    case 5: {
        const int value = pick_value(in, m);
        note("remove %d from %d", value, a);
        list_remove(lists[a], value);
        if (m.valid) {
            const auto found = std::find(m.values.begin(), m.values.end(), value);
            if (found != m.values.end()) {
                m.values.erase(found);
            }
        }
        break;
    }
    case 6: {
        const int value = pick_value(in, m);
        note("remove_all %d from %d", value, a);
        list_remove_all(lists[a], value);
        m.values.erase(std::remove(m.values.begin(), m.values.end(), value), m.values.end());
        break;
    }
    case 7: {
        const unsigned int index = pick_index(in, m);
        note("remove_at %u from %d", index, a);
        const int removed = list_remove_at(lists[a], index);
        int expected = 0;
        if (index < m.values.size()) {
            expected = m.values[index];
            m.values.erase(m.values.begin() + index);
        }
        expect_equal("list_remove_at result", expected, removed);
        break;
    }
    case 8: {
        const int b = pick_slot(in);
        note("append %d to %d", b, a);
        list_append(lists[a], lists[b]);
        model_append(a, b);
        break;
    }
    case 9: {
        const unsigned int fst = pick_index(in, m);
        const unsigned int snd = pick_index(in, m);
        note("swap %u and %u in %d", fst, snd, a);
        list_swap(lists[a], fst, snd);
        if (fst < m.values.size() && snd < m.values.size()) {
            std::swap(m.values[fst], m.values[snd]);
        }
        break;
    }
    case 10: {
        const int left = pick_slot(in);
        const int right = pick_slot(in);
        const unsigned int index = pick_index(in, m);
        note("split %d at %u into %d and %d", a, index, left, right);
        list_split(lists[a], lists[left], lists[right], index);
        model_split(a, left, right, index);
        break;
    }
    case 11: {
        const int b = pick_slot(in);
        note("transfer_head from %d to %d", a, b);
        list_transfer_head(lists[a], lists[b]);
        model_transfer_head(a, b);
        break;
    }
    case 12:
        note("clear %d", a);
        list_clear(lists[a]);
        m.values.clear();
        break;
    case 13: {
        const unsigned int index = pick_index(in, m);
        note("get_at %u of %d", index, a);
        const int expected = index < m.values.size() ? m.values[index] : 0;
        expect_equal("list_get_at", expected, list_get_at(lists[a], index));
        break;
    }
    case 14: {
        const int value = pick_value(in, m);
        note("contains %d in %d", value, a);
        const bool expected = std::find(m.values.begin(), m.values.end(), value) != m.values.end();
        expect_equal("list_contains", expected, list_contains(lists[a], value));
        break;
    }
    case 15: {
        const bool block = in.ConsumeBool();
        note("mem_block_allocs %d", block);
        mem_block_allocs(block);
        model.refusing = block;
        break;
    }
    case 16:
        note("mem_reset_calls");
        mem_reset_calls();
        model.refusing = false;
        model.alloc_calls = 0;
        model.free_calls = 0;
        break;
    case 17:
        note("mem_reset_stat");
        mem_reset_stat();
        model.refusing = false;
        model.alloc_calls = 0;
        model.free_calls = 0;
        model.blocks = 0;
        for (ModelList& each : model.lists) {
            each.record_tracked = false;
            each.buffer_tracked = false;
        }
        for (Filler& filler : fillers) {
            filler.tracked = false;
        }
        break;
    case 18:
        note("release of a null address");
        list_release(nullptr);
        break;
    case 19:
        fill_table(in.ConsumeIntegralInRange(0, MAX_FREE_SLOTS_LEFT));
        break;
    case 20:
        note("release the table's fillers");
        release_fillers();
        break;
    case 21:
        probe_capacity(a);
        break;
    }
    if (refuse_now) {
        mem_block_allocs(refusing_before);
        model.refusing = refusing_before;
    }
}

} // namespace

// The tracker prints a line for every release of a block that a reset made it forget; those lines
// are expected here and would only bury libFuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::fputs("cannot silence standard output\n", stderr);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    mem_reset_stat();
    model = Model{};
    trace.clear();
    // Three valid lists to begin with; releases and refused obtains bring in the null handles.
    for (int slot = 0; slot < LIST_COUNT; ++slot) {
        do_obtain(slot);
    }
    // One input in eight runs with the table nearly full, so that growths fail in mid-operation.
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
        fill_table(in.ConsumeIntegralInRange(0, MAX_FREE_SLOTS_LEFT));
    }
    check_all();
    for (int n = 0; n < MAX_OPERATIONS && in.remaining_bytes() > 0; ++n) {
        run_operation(in);
        check_all();
    }
    // Every capacity as the model predicts, with refusal lifted.
    mem_block_allocs(false);
    model.refusing = false;
    for (int slot = 0; slot < LIST_COUNT; ++slot) {
        probe_capacity(slot);
        check_all();
    }
    for (int slot = 0; slot < LIST_COUNT; ++slot) {
        do_release(slot);
    }
    release_fillers();
    check_all();
    return 0;
}
