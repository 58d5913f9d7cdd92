// array_backed_list.cpp - the list record and its operations over one contiguous buffer.
#include "list.h"

#include "allocator.h"

#include <algorithm>
#include <climits>
#include <cstring>

struct IntListData {
    int* buffer;
    int capacity;
    int size;
};

namespace {

constexpr int CAPACITY_INCREMENT = 64;
// The largest capacity that is a multiple of the growth step and still fits the int fields.
constexpr long long MAX_CAPACITY = INT_MAX / CAPACITY_INCREMENT * CAPACITY_INCREMENT;

// Grows the buffer by `additional_capacity` slots, copying the stored values. A refused request
// leaves the list exactly as it was; the result says whether the list grew.
bool increase_buffer(IntList list, unsigned int additional_capacity) {
    if (list->capacity > MAX_CAPACITY - additional_capacity) {
        return false;
    }
    const int new_capacity = list->capacity + static_cast<int>(additional_capacity);
    auto* grown =
        static_cast<int*>(alloc_mem(static_cast<std::size_t>(new_capacity) * sizeof(int)));
    if (grown == nullptr) {
        return false;
    }
    if (list->buffer != nullptr) {
        std::memcpy(grown, list->buffer, static_cast<std::size_t>(list->size) * sizeof(int));
        free_mem(list->buffer);
    }
    list->buffer = grown;
    list->capacity = new_capacity;
    return true;
}

// Grows in CAPACITY_INCREMENT steps, the steps single inserts would take, until `needed` slots
// fit. Stops at the first refused step; capacity gained until then stays.
bool reserve(IntList list, long long needed) {
    if (needed > MAX_CAPACITY) {
        return false;
    }
    while (list->capacity < needed) {
        if (!increase_buffer(list, CAPACITY_INCREMENT)) {
            return false;
        }
    }
    return true;
}

// Appends `count` values at the end of `list`, which has room for them.
void put_values(IntList list, const int* values, int count) {
    if (count > 0) {
        std::memcpy(list->buffer + list->size, values,
                    static_cast<std::size_t>(count) * sizeof(int));
        list->size += count;
    }
}

// Closes the gap of one slot at `index`.
void erase_slot(IntList list, int index) {
    std::memmove(list->buffer + index, list->buffer + index + 1,
                 static_cast<std::size_t>(list->size - index - 1) * sizeof(int));
    --list->size;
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
    int* end = list->buffer + list->size;
    return std::find(list->buffer, end, value) != end;
}

int list_get_at(IntList list, unsigned int index) {
    if (!list_is_valid(list) || !in_range(list, index)) {
        return 0;
    }
    return list->buffer[index];
}

void list_insert(IntList list, int value) {
    if (!list_is_valid(list)) {
        return;
    }
    if (list->size >= list->capacity && !increase_buffer(list, CAPACITY_INCREMENT)) {
        return;
    }
    list->buffer[list->size++] = value;
}

void list_insert_at(IntList list, unsigned int index, int value) {
    if (!list_is_valid(list)) {
        return;
    }
    if (!in_range(list, index)) {
        list_insert(list, value);
        return;
    }
    if (list->size >= list->capacity && !increase_buffer(list, CAPACITY_INCREMENT)) {
        return;
    }
    std::memmove(list->buffer + index + 1, list->buffer + index,
                 static_cast<std::size_t>(list->size - static_cast<int>(index)) * sizeof(int));
    list->buffer[index] = value;
    ++list->size;
}

void list_remove(IntList list, int value) {
    if (!list_is_valid(list)) {
        return;
    }
    int* end = list->buffer + list->size;
    int* found = std::find(list->buffer, end, value);
    if (found != end) {
        erase_slot(list, static_cast<int>(found - list->buffer));
    }
}

void list_remove_all(IntList list, int value) {
    if (!list_is_valid(list) || list->size == 0) {
        return;
    }
    // One compacting pass leaves the same values in the same order as removing them one by one.
    int* end = std::remove(list->buffer, list->buffer + list->size, value);
    list->size = static_cast<int>(end - list->buffer);
}

int list_remove_at(IntList list, unsigned int index) {
    if (!list_is_valid(list) || !in_range(list, index)) {
        return 0;
    }
    const int value = list->buffer[index];
    erase_slot(list, static_cast<int>(index));
    return value;
}

void list_append(IntList list, IntList list_to_append) {
    if (!list_is_valid(list) || !list_is_valid(list_to_append) || list == list_to_append) {
        return;
    }
    const int count = list_to_append->size;
    if (!reserve(list, static_cast<long long>(list->size) + count)) {
        return;
    }
    put_values(list, list_to_append->buffer, count);
    list_to_append->size = 0;
}

void list_swap(IntList list, unsigned int fst_idx, unsigned int snd_idx) {
    if (!list_is_valid(list) || !in_range(list, fst_idx) || !in_range(list, snd_idx)) {
        return;
    }
    std::swap(list->buffer[fst_idx], list->buffer[snd_idx]);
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
        if (!reserve(right, static_cast<long long>(right->size) + tail)) {
            return;
        }
        put_values(right, list->buffer + head, tail);
        list->size = head;
        return;
    }
    if (right == list) {
        // The head moves on; the tail becomes the whole list.
        if (!reserve(left, static_cast<long long>(left->size) + head)) {
            return;
        }
        put_values(left, list->buffer, head);
        if (head > 0 && tail > 0) {
            std::memmove(list->buffer, list->buffer + head,
                         static_cast<std::size_t>(tail) * sizeof(int));
        }
        list->size = tail;
        return;
    }
    if (left == right) {
        if (!reserve(left, static_cast<long long>(left->size) + size)) {
            return;
        }
    } else if (!reserve(left, static_cast<long long>(left->size) + head) ||
               !reserve(right, static_cast<long long>(right->size) + tail)) {
        return;
    }
    put_values(left, list->buffer, head);
    put_values(right, list->buffer + head, tail);
    list_clear(list);
}

void list_transfer_head(IntList list, IntList target_list) {
    if (!list_is_valid(list) || !list_is_valid(target_list) || list->size == 0) {
        return;
    }
    const int value = list->buffer[0];
    if (list == target_list) {
        erase_slot(list, 0);
        list->buffer[list->size++] = value;
        return;
    }
    if (target_list->size >= target_list->capacity &&
        !increase_buffer(target_list, CAPACITY_INCREMENT)) {
        return;
    }
    erase_slot(list, 0);
    target_list->buffer[target_list->size++] = value;
}

void list_clear(IntList list) {
    if (list_is_valid(list)) {
        list->size = 0;
    }
}
