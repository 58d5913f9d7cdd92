// allocator_scan_test.cpp - the tracker's scan of its table, which passes over a block of slots
// when no 32-bit word in it matches the low word of the pointer sought, against tables planted
// with pointers whose words match in part.
//
// The tracker's source is compiled into this test, so that the table can be planted directly;
// the planted values are never handed to the heap, and every test ends with mem_reset_stat.
#include "allocator.cpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::uintptr_t WORD = std::uintptr_t{1} << 32;

// A pointer value made of two 32-bit words; never dereferenced.
const void* made_of(std::uint32_t high, std::uint32_t low) {
    return reinterpret_cast<const void*>(std::uintptr_t{high} * WORD + low);
}

struct Planted {
    int slot;
    const void* value;
};

// The table holds `planted` and nothing else.
void plant(const std::vector<Planted>& planted) {
    mem_reset_stat();
    for (const Planted& p : planted) {
        mem_stat.mem_blocks[p.slot] = const_cast<void*>(p.value);
        ++mem_stat.mem_block_cnt;
    }
}

TEST(TrackerScan, FindsTheLowestSlotWhateverTheOtherSlotsWordsMatch) {
    static_assert(sizeof(void*) == 2 * sizeof(std::uint32_t),
                  "planted values need 64-bit pointers");
    const void* const sought = made_of(0x5555, 0x1234'5670);
    const void* const same_low = made_of(0x7777, 0x1234'5670);
    const void* const low_as_high = made_of(0x1234'5670, 0x0000'0010);
    const void* const low_zero = made_of(0x5555, 0);
    struct Case {
        const char* what;
        std::vector<Planted> planted;
        int front;     // slots from 0 that hold a pointer whose low word is 0, before `planted`
        const void* p; // null: the lowest empty slot
        int slot;      // MAX_MEM_BLOCKS: none
    };
    const Case kCases[] = {
        {"at slot 0", {{0, sought}}, 0, sought, 0},
        {"at the last slot", {{1023, sought}}, 0, sought, 1023},
        {"absent from an empty table", {}, 0, sought, MAX_MEM_BLOCKS},
        {"the same low word in an earlier block", {{3, same_low}, {40, sought}}, 0, sought, 40},
        {"the same low word earlier in its block", {{33, same_low}, {40, sought}}, 0, sought, 40},
        {"its low word as an earlier high word", {{5, low_as_high}, {700, sought}}, 0, sought, 700},
        {"only partial matches", {{5, low_as_high}, {6, same_low}}, 0, sought, MAX_MEM_BLOCKS},
        {"twice, the lower slot first", {{900, sought}, {17, sought}}, 0, sought, 17},
        {"empty behind a low word of 0", {{1, sought}}, 1, nullptr, 2},
        {"empty behind a whole block of low words of 0", {}, 16, nullptr, 16},
        {"empty after 1000 slots", {}, 1000, nullptr, 1000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Planted> planted = c.planted;
        for (int slot = 0; slot < c.front; ++slot) {
            planted.push_back({slot, low_zero});
        }
        plant(planted);
        EXPECT_EQ(first_slot_holding(c.p), c.slot);
        if (c.p != nullptr) {
            EXPECT_EQ(mem_is_allocated(const_cast<void*>(c.p)), c.slot != MAX_MEM_BLOCKS);
        }
    }
    mem_reset_stat();
}

TEST(TrackerScan, AFullTableHasNoEmptySlot) {
    std::vector<Planted> planted;
    for (int slot = 0; slot < MAX_MEM_BLOCKS; ++slot) {
        planted.push_back({slot, made_of(0x5555, static_cast<std::uint32_t>(slot) * 16)});
    }
    plant(planted);
    EXPECT_EQ(first_slot_holding(nullptr), MAX_MEM_BLOCKS);
    EXPECT_EQ(first_slot_holding(planted[1023].value), 1023);
    mem_reset_stat();
}

} // namespace
