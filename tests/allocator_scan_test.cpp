// allocator_scan_test.cpp - the tracker's scan of its table, which passes over a block of slots
// unless both 32-bit words of the pointer sought stand in it, against tables planted with
// pointers whose words match in part.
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

// The table holds `planted` (a later value for a slot replacing an earlier one) and nothing else.
void plant(const std::vector<Planted>& planted) {
    mem_reset_stat();
    for (const Planted& p : planted) {
        mem_stat.mem_block_cnt += mem_stat.mem_blocks[p.slot] == nullptr ? 1 : 0;
        mem_stat.mem_blocks[p.slot] = const_cast<void*>(p.value);
    }
}

TEST(TrackerScan, FindsTheLowestSlotWhateverTheOtherSlotsWordsMatch) {
    static_assert(sizeof(void*) == 2 * sizeof(std::uint32_t),
                  "planted values need 64-bit pointers");
    const void* const sought = made_of(0x5555, 0x1234'5670);
    const void* const same_low = made_of(0x7777, 0x1234'5670);
    const void* const same_high = made_of(0x5555, 0x40);
    const void* const low_zero = made_of(0x5555, 0);
    const void* const high_zero = made_of(0, 0x20);
    struct Case {
        const char* what;
        int front;                // slots from 0 that hold distinct pointers with this high word:
        std::uint32_t front_high; // their low words are never 0 nor that of `sought`
        std::vector<Planted> planted; // then these, over the front
        const void* p;                // null: the lowest empty slot
        int slot;                     // MAX_MEM_BLOCKS: none
    };
    const Case kCases[] = {
        {"at slot 0", 0, 0, {{0, sought}}, sought, 0},
        {"at the last slot", 0, 0, {{1023, sought}}, sought, 1023},
        {"absent from an empty table", 0, 0, {}, sought, MAX_MEM_BLOCKS},
        {"behind the same low word", 0, 0, {{3, same_low}, {40, sought}}, sought, 40},
        {"behind a block with its low word and its high word in two slots",
         0,
         0,
         {{3, same_low}, {5, same_high}, {40, sought}},
         sought,
         40},
        {"behind both words in two slots of its own block",
         0,
         0,
         {{33, same_low}, {35, same_high}, {40, sought}},
         sought,
         40},
        {"absent, its words in two slots",
         0,
         0,
         {{3, same_low}, {5, same_high}},
         sought,
         MAX_MEM_BLOCKS},
        {"twice, the lower slot first", 0, 0, {{900, sought}, {17, sought}}, sought, 17},
        {"empty behind a low word of 0", 0, 0, {{0, low_zero}, {1, sought}}, nullptr, 2},
        {"empty behind a full block with a low word of 0 and a high word of 0",
         16,
         0x5555,
         {{0, low_zero}, {2, high_zero}},
         nullptr,
         16},
        {"empty behind pointers below 4 GiB", 1000, 0, {}, nullptr, 1000},
        {"empty behind 1000 pointers", 1000, 0x5555, {}, nullptr, 1000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Planted> planted;
        for (int slot = 0; slot < c.front; ++slot) {
            planted.push_back(
                {slot, made_of(c.front_high, 0x1000 + static_cast<std::uint32_t>(slot) * 16)});
        }
        planted.insert(planted.end(), c.planted.begin(), c.planted.end());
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
