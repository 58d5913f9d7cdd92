// array_backed_list.cpp - the list record and its operations over one contiguous buffer.
#include "list.h"

#include "allocator.h"

#include <algorithm>
#include <climits>
#include <cstring>

// The values stand in one run of `size` slots from `values`, anywhere inside the buffer, so that
// the head can leave without moving the values behind it.
struct IntListData {
    int* buffer;
    int* values;
    int capacity;
    int size;
};

namespace {

constexpr int CAPACITY_INCREMENT = 64;
// The largest capacity that is a multiple of the growth step and still fits the int fields.
constexpr int MAX_CAPACITY = INT_MAX / CAPACITY_INCREMENT * CAPACITY_INCREMENT;

std::size_t bytes(long long slots) {
    return static_cast<std::size_t>(slots) * sizeof(int);
}

// Free slots after the last value.
int free_after(IntList list) {
    return list->capacity - static_cast<int>(list->values - list->buffer) - list->size;
}

// Grows the buffer by one step, copying the stored values to the front of the new buffer. A
// refused request leaves the list exactly as it was; the result says whether the list grew.
bool increase_buffer(IntList list) {
    if (list->capacity > MAX_CAPACITY - CAPACITY_INCREMENT) {
        return false;
    }
    const int new_capacity = list->capacity + CAPACITY_INCREMENT;
    auto* grown = static_cast<int*>(alloc_mem(bytes(new_capacity)));
    if (grown == nullptr) {
        return false;
    }
    if (list->buffer != nullptr) {
        if (list->size > 0) {
            std::memcpy(grown, list->values, bytes(list->size));
        }
        free_mem(list->buffer);
    }
    list->buffer = grown;
    list->values = grown;
    list->capacity = new_capacity;
    return true;
}

// Makes room for `count` more values after the last one: grows in the steps single inserts
// would take, only while the values outnumber the slots, and otherwise moves the values to the
// front of the buffer. Stops at the first refused step; capacity gained until then stays.
bool room_at_end(IntList list, long long count) {
    const long long needed = list->size + count;
    if (needed > MAX_CAPACITY) {
        return false;
    }
    while (list->capacity < needed) {
        if (!increase_buffer(list)) {
            return false;
        }
    }
    if (free_after(list) < count) {
        std::memmove(list->buffer, list->values, bytes(list->size));
        list->values = list->buffer;
    }
    return true;
}

// room_at_end for one value, with the common case, a free slot after the last value, inline.
bool room_for_one_at_end(IntList list) {
    return list->values + list->size != list->buffer + list->capacity || room_at_end(list, 1);
}

// Appends `count` values at the end of `list`, which has room for them there.
void put_values(IntList list, const int* values, int count) {
    if (count > 0) {
        std::memcpy(list->values + list->size, values, bytes(count));
        list->size += count;
    }
}

// Drops the first `count` values; an emptied list starts again at the front of its buffer.
void drop_head(IntList list, int count) {
    list->size -= count;
    list->values = list->size == 0 ? list->buffer : list->values + count;
}

// Keeps the first `count` values; an emptied list starts again at the front of its buffer.
void truncate(IntList list, int count) {
    list->size = count;
    if (count == 0) {
        list->values = list->buffer;
    }
}

// Closes the gap of one slot at `index` by moving the shorter side of the list over it.
void erase_slot(IntList list, int index) {
    const int after = list->size - index - 1;
    // Removals at either end, the most common ones, move nothing.
    if (index < after) {
        if (index > 0) {
            std::memmove(list->values + 1, list->values, bytes(index));
        }
        drop_head(list, 1);
    } else {
        if (after > 0) {
            std::memmove(list->values + index, list->values + index + 1, bytes(after));
        }
        truncate(list, list->size - 1);
    }
}

bool in_range(IntList list, unsigned int index) {
    return index < static_cast<unsigned int>(list->size);
}

} // namespace

IntList list_obtain() {
    auto* list = static_cast<IntListData*>(alloc_mem(sizeof(IntListData)));
    if (list == nullptr) {
        return nullptr;
    }
    list->buffer = nullptr;
    list->values = nullptr;
    list->capacity = 0;
    list->size = 0;
    return list;
}

void list_release(IntList* p_list) {
    if (p_list == nullptr || *p_list == nullptr) {
        return;
    }
    IntList list = *p_list;
    if (list->buffer != nullptr) {
        free_mem(list->buffer);
    }
    free_mem(list);
    *p_list = nullptr;
}

// The handle type comes from the interface; it cannot be made a pointer to const here.
// cppcheck-suppress constParameter
bool list_is_valid(IntList list) {
    return list != nullptr;
}

bool list_is_empty(IntList list) {
    return !list_is_valid(list) || list->size == 0;
}

int list_get_size(IntList list) {
    return list_is_valid(list) ? list->size : 0;
}

bool list_contains(IntList list, int value) {
    if (!list_is_valid(list)) {
        return false;
    }
    int* end = list->values + list->size;
    return std::find(list->values, end, value) != end;
}

int list_get_at(IntList list, unsigned int index) {
    if (!list_is_valid(list) || !in_range(list, index)) {
        return 0;
    }
    return list->values[index];
}

void list_insert(IntList list, int value) {
    if (!list_is_valid(list) || !room_for_one_at_end(list)) {
        return;
    }
    list->values[list->size++] = value;
}

void list_insert_at(IntList list, unsigned int index, int value) {
    if (!list_is_valid(list)) {
        return;
    }
    if (!in_range(list, index)) {
        list_insert(list, value);
        return;
    }
    if (list->size >= list->capacity && !increase_buffer(list)) {
        return;
    }
    // The values before `index` move toward the front when they are fewer than those after it,
    // or when no slot is free after the last value; otherwise the later ones move back.
    const int before = static_cast<int>(index);
    const int after = list->size - before;
    if (list->values != list->buffer && (before < after || free_after(list) == 0)) {
        std::memmove(list->values - 1, list->values, bytes(before));
        --list->values;
    } else {
        std::memmove(list->values + before + 1, list->values + before, bytes(after));
    }
    list->values[before] = value;
    ++list->size;
}

void list_remove(IntList list, int value) {
    if (!list_is_valid(list)) {
        return;
    }
    int* end = list->values + list->size;
    int* found = std::find(list->values, end, value);
    if (found != end) {
        erase_slot(list, static_cast<int>(found - list->values));
    }
}

void list_remove_all(IntList list, int value) {
    if (!list_is_valid(list) || list->size == 0) {
        return;
    }
    // One compacting pass leaves the same values in the same order as removing them one by one.
    int* end = std::remove(list->values, list->values + list->size, value);
    truncate(list, static_cast<int>(end - list->values));
}

int list_remove_at(IntList list, unsigned int index) {
    if (!list_is_valid(list) || !in_range(list, index)) {
        return 0;
    }
    const int value = list->values[index];
    erase_slot(list, static_cast<int>(index));
    return value;
}

void list_append(IntList list, IntList list_to_append) {
    if (!list_is_valid(list) || !list_is_valid(list_to_append) || list == list_to_append) {
        return;
    }
    const int count = list_to_append->size;
    if (!room_at_end(list, count)) {
        return;
    }
    put_values(list, list_to_append->values, count);
    truncate(list_to_append, 0);
}

void list_swap(IntList list, unsigned int fst_idx, unsigned int snd_idx) {
    if (!list_is_valid(list) || !in_range(list, fst_idx) || !in_range(list, snd_idx)) {
        return;
    }
    std::swap(list->values[fst_idx], list->values[snd_idx]);
}

void list_split(IntList list, IntList left, IntList right, unsigned int split_idx) {
    if (!list_is_valid(list) || !list_is_valid(left) || !list_is_valid(right)) {
        return;
    }
    const int size = list->size;
    const int head = in_range(list, split_idx) ? static_cast<int>(split_idx) : size;
    const int tail = size - head;
    if (left == list && right == list) {
        return;
    }
    if (left == list) {
        // The head stays where it is; only the tail moves on.
        if (!room_at_end(right, tail)) {
            return;
        }
        put_values(right, list->values + head, tail);
        truncate(list, head);
        return;
    }
    if (right == list) {
        // The head moves on; the tail becomes the whole list where it stands.
        if (!room_at_end(left, head)) {
            return;
        }
        put_values(left, list->values, head);
        drop_head(list, head);
        return;
    }
    if (left == right) {
        if (!room_at_end(left, size)) {
            return;
        }
    } else if (!room_at_end(left, head) || !room_at_end(right, tail)) {
        return;
    }
    put_values(left, list->values, head);
    put_values(right, list->values + head, tail);
    truncate(list, 0);
}

void list_transfer_head(IntList list, IntList target_list) {
    if (!list_is_valid(list) || !list_is_valid(target_list) || list->size == 0) {
        return;
    }
    const int value = list->values[0];
    if (list == target_list) {
        // The head's slot is free now, so the list has room for the value without growing.
        drop_head(list, 1);
        room_for_one_at_end(list);
    } else {
        if (!room_for_one_at_end(target_list)) {
            return;
        }
        drop_head(list, 1);
    }
    target_list->values[target_list->size++] = value;
}

void list_clear(IntList list) {
    if (list_is_valid(list)) {
        truncate(list, 0);
    }
}
