// pattern_defeating_sort.h - private: the array quick sort's engine for orders compared inline: a
// pattern-defeating quick sort over a range of ints. `Less` is a strict order with a value
// `Less::LAST` that no value must precede, as AscendingLess and DescendingLess of known_order.h.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

// The array sort for the two known orders: pattern-defeating quick sort. A ninther or
// median-of-three pivot, a branch-free block partition, one pass over runs of values equal to
// the previous pivot, sorting networks for short ranges, an insertion-sort finish for ranges
// that a partition found already in order, and heap sort for ranges that keep partitioning
// badly, so that no input is quadratic. Ordered and strictly reversed arrays take one pass.
namespace pdq {

// Ranges up to this length are finished by a sorting network.
constexpr std::ptrdiff_t SMALL_LIMIT = 32;
// Parts shorter than this are not worth breaking patterns in.
constexpr std::ptrdiff_t PATTERN_BREAK_LIMIT = 24;
// Ranges longer than this take the ninther as pivot.
constexpr std::ptrdiff_t NINTHER_LIMIT = 128;
// Values a partial insertion sort may move before it gives up.
constexpr std::ptrdiff_t PARTIAL_MOVE_LIMIT = 8;
// Values classified at a time by the block partition; its offsets (up to 128) fit in one byte.
constexpr std::ptrdiff_t BLOCK = 128;

// Insertion sort that gives up, returning false, once it has moved more than a few values.
template <typename Less> bool partial_insertion_sort(int* first, const int* last, Less less) {
    if (first == last) {
        return true;
    }
    std::ptrdiff_t moved = 0;
    for (int* current = first + 1; current != last; ++current) {
        const int value = *current;
        int* hole = current;
        if (less(value, *(hole - 1))) {
            do {
                *hole = *(hole - 1);
                --hole;
            } while (hole != first && less(value, *(hole - 1)));
            *hole = value;
            moved += current - hole;
            if (moved > PARTIAL_MOVE_LIMIT) {
                return false;
            }
        }
    }
    return true;
}

// Sorting networks for up to 32 values: bitonic merges in which every comparator sends the
// value that goes first to the lower position, so no comparison branches.
template <int N> constexpr int network_size() {
    int count = 0;
    for (int k = 2; k <= N; k *= 2) {
        count += N / 2 * (1 + (k >= 4 ? std::countr_zero(static_cast<unsigned int>(k)) - 1 : 0));
    }
    return count;
}

template <int N> constexpr std::array<std::array<int, 2>, network_size<N>()> network() {
    std::array<std::array<int, 2>, network_size<N>()> pairs{};
    int count = 0;
    for (int k = 2; k <= N; k *= 2) {
        // The lower half of every block of k meets the upper half in reverse...
        for (int i = 0; i < N; ++i) {
            if ((i & (k / 2)) == 0) {
                pairs[static_cast<std::size_t>(count++)] = {i, i ^ (k - 1)};
            }
        }
        // ...and the halves are cleaned down to neighbours.
        for (int j = k / 4; j > 0; j /= 2) {
            for (int i = 0; i < N; ++i) {
                if ((i & j) == 0) {
                    pairs[static_cast<std::size_t>(count++)] = {i, i ^ j};
                }
            }
        }
    }
    return pairs;
}

// Outside UndefinedBehaviorSanitizer like the network below, which GCC could not inline it into
// otherwise (it inlines nothing across a difference in sanitizer attributes).
template <typename Less>
__attribute__((no_sanitize("undefined"))) void compare_exchange(int& a, int& b, Less less) {
    const int x = a;
    const int y = b;
    const bool exchange = less(y, x);
    a = exchange ? y : x;
    b = exchange ? x : y;
}

// Left out of UndefinedBehaviorSanitizer's instrumentation: its hundreds of unrolled exchanges
// index a local array by constants that the network's construction keeps in range, so the checks
// can find nothing, yet they overflow GCC's variable tracking on this one function and made it
// most of the sanitizer build's compile time. AddressSanitizer still watches every access.
template <int N, typename Less, std::size_t... I>
__attribute__((no_sanitize("undefined"))) void apply_network(std::array<int, N>& values, Less less,
                                                             std::index_sequence<I...>) {
    constexpr auto pairs = network<N>();
    (compare_exchange(values[pairs[I][0]], values[pairs[I][1]], less), ...);
}

template <int N, typename Less> void network_sort(int* first, std::ptrdiff_t size, Less less) {
    std::array<int, N> values;
    std::copy(first, first + size, values.begin());
    // Padding that sorts behind every value and is cut off again.
    std::fill(values.begin() + size, values.end(), Less::LAST);
    apply_network<N>(values, less, std::make_index_sequence<network_size<N>()>());
    std::copy(values.begin(), values.begin() + size, first);
}

// Sorts a range of at most 32 values.
template <typename Less> void small_sort(int* first, const int* last, Less less) {
    const std::ptrdiff_t size = last - first;
    if (size <= 1) {
        return;
    }
    if (size <= 4) {
        network_sort<4>(first, size, less);
    } else if (size <= 8) {
        network_sort<8>(first, size, less);
    } else if (size <= 16) {
        network_sort<16>(first, size, less);
    } else {
        network_sort<32>(first, size, less);
    }
}

template <typename Less> void sort2(int* a, int* b, Less less) {
    if (less(*b, *a)) {
        std::iter_swap(a, b);
    }
}

// Orders *a, *b, *c.
template <typename Less> void sort3(int* a, int* b, int* c, Less less) {
    sort2(a, b, less);
    sort2(b, c, less);
    sort2(a, b, less);
}

// Offsets of misplaced values in the two blocks being partitioned: in the left block those not
// before the pivot (counted from its start), in the right block those before it (counted back
// from its end, one-based). Offsets from `*_start` on are still to be paired.
struct Blocks {
    unsigned char left[BLOCK];
    unsigned char right[BLOCK];
    std::ptrdiff_t left_count = 0;
    std::ptrdiff_t right_count = 0;
    std::ptrdiff_t left_start = 0;
    std::ptrdiff_t right_start = 0;
};

// Records the misplaced values of the `size` values from `first`, without branching on them.
template <typename Less>
void classify_left(Blocks& blocks, const int* first, std::ptrdiff_t size, int pivot, Less less) {
    blocks.left_start = 0;
    blocks.left_count = 0;
    for (std::ptrdiff_t i = 0; i < size; ++i) {
        blocks.left[blocks.left_count] = static_cast<unsigned char>(i);
        blocks.left_count += static_cast<std::ptrdiff_t>(!less(first[i], pivot));
    }
}

// The same for the `size` values before `last`.
template <typename Less>
void classify_right(Blocks& blocks, const int* last, std::ptrdiff_t size, int pivot, Less less) {
    blocks.right_start = 0;
    blocks.right_count = 0;
    for (std::ptrdiff_t i = 1; i <= size; ++i) {
        blocks.right[blocks.right_count] = static_cast<unsigned char>(i);
        blocks.right_count += static_cast<std::ptrdiff_t>(less(*(last - i), pivot));
    }
}

// Exchanges as many misplaced values of the two blocks as can be paired; with unequal counts a
// cyclic permutation does it with fewer moves than swaps.
inline void swap_pairs(Blocks& blocks, int* first, int* last) {
    const std::ptrdiff_t count = std::min(blocks.left_count, blocks.right_count);
    const unsigned char* left = blocks.left + blocks.left_start;
    const unsigned char* right = blocks.right + blocks.right_start;
    if (blocks.left_count == blocks.right_count) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            std::iter_swap(first + left[i], last - right[i]);
        }
    } else if (count > 0) {
        int* l = first + left[0];
        int* r = last - right[0];
        const int saved = *l;
        *l = *r;
        for (std::ptrdiff_t i = 1; i < count; ++i) {
            l = first + left[i];
            *r = *l;
            r = last - right[i];
            *l = *r;
        }
        *r = saved;
    }
    blocks.left_count -= count;
    blocks.right_count -= count;
    blocks.left_start += count;
    blocks.right_start += count;
}

// Partitions what lies between `first` and `last` (fewer than two blocks, one of which may still
// hold unpaired offsets) and returns where the values before the pivot end.
template <typename Less>
int* finish_blocks(Blocks& blocks, int* first, int* last, int pivot, Less less) {
    const bool pending = blocks.left_count != 0 || blocks.right_count != 0;
    const std::ptrdiff_t unknown = (last - first) - (pending ? BLOCK : 0);
    std::ptrdiff_t left_size = BLOCK;
    std::ptrdiff_t right_size = BLOCK;
    if (blocks.right_count != 0) {
        left_size = unknown;
    } else if (blocks.left_count != 0) {
        right_size = unknown;
    } else {
        left_size = unknown / 2;
        right_size = unknown - left_size;
    }
    if (unknown != 0 && blocks.left_count == 0) {
        classify_left(blocks, first, left_size, pivot, less);
    }
    if (unknown != 0 && blocks.right_count == 0) {
        classify_right(blocks, last, right_size, pivot, less);
    }
    swap_pairs(blocks, first, last);
    if (blocks.left_count == 0) {
        first += left_size;
    }
    if (blocks.right_count == 0) {
        last -= right_size;
    }
    // The misplaced values of a block that found no partners move to its far end.
    if (blocks.left_count > 0) {
        while (blocks.left_count > 0) {
            --blocks.left_count;
            std::iter_swap(first + blocks.left[blocks.left_start + blocks.left_count], --last);
        }
        return last;
    }
    while (blocks.right_count > 0) {
        --blocks.right_count;
        std::iter_swap(last - blocks.right[blocks.right_start + blocks.right_count], first);
        ++first;
    }
    return first;
}

// Block partition of [first, last): classifies a block from each end without branching on the
// values, then exchanges the misplaced ones in pairs. Returns where the values before the pivot
// end.
template <typename Less> int* partition_blocks(int* first, int* last, int pivot, Less less) {
    Blocks blocks;
    while (last - first > 2 * BLOCK) {
        if (blocks.left_count == 0) {
            classify_left(blocks, first, BLOCK, pivot, less);
        }
        if (blocks.right_count == 0) {
            classify_right(blocks, last, BLOCK, pivot, less);
        }
        swap_pairs(blocks, first, last);
        if (blocks.left_count == 0) {
            first += BLOCK;
        }
        if (blocks.right_count == 0) {
            last -= BLOCK;
        }
    }
    return finish_blocks(blocks, first, last, pivot, less);
}

struct Partition {
    int* pivot;
    bool was_partitioned;
};

// Partitions [begin, end) around the pivot at *begin: values that must precede it to its left,
// the rest (equal ones included) to its right. Needs a value not before the pivot to its right,
// which the pivot choice leaves. Returns where the pivot went and whether nothing had to move.
template <typename Less> Partition partition_right(int* begin, int* end, Less less) {
    const int pivot = *begin;
    int* first = begin;
    int* last = end;
    while (less(*++first, pivot)) {
    }
    if (first - 1 == begin) {
        while (first < last && !less(*--last, pivot)) {
        }
    } else {
        while (!less(*--last, pivot)) {
        }
    }
    const bool was_partitioned = first >= last;
    if (!was_partitioned) {
        std::iter_swap(first, last);
        first = partition_blocks(first + 1, last, pivot, less);
    }
    int* pivot_position = first - 1;
    *begin = *pivot_position;
    *pivot_position = pivot;
    return {pivot_position, was_partitioned};
}

// Partitions [begin, end) around the pivot at *begin when it equals the previous pivot: values
// equal to it go to its left, where they are final. Returns the pivot's new place.
template <typename Less> int* partition_left(int* begin, int* end, Less less) {
    const int pivot = *begin;
    int* first = begin;
    int* last = end;
    while (less(pivot, *--last)) {
    }
    if (last + 1 == end) {
        while (first < last && !less(pivot, *++first)) {
        }
    } else {
        while (!less(pivot, *++first)) {
        }
    }
    while (first < last) {
        std::iter_swap(first, last);
        while (less(pivot, *--last)) {
        }
        while (!less(pivot, *++first)) {
        }
    }
    *begin = *last;
    *last = pivot;
    return last;
}

// Swaps a few values of a part that a partition left very short, so that an input built to
// defeat the pivot choice does not do so twice.
inline void break_patterns(int* first, int* last) {
    const std::ptrdiff_t size = last - first;
    if (size >= PATTERN_BREAK_LIMIT) {
        std::iter_swap(first, first + size / 4);
        std::iter_swap(last - 1, last - size / 4);
        if (size > NINTHER_LIMIT) {
            std::iter_swap(first + 1, first + (size / 4 + 1));
            std::iter_swap(first + 2, first + (size / 4 + 2));
            std::iter_swap(last - 2, last - (size / 4 + 1));
            std::iter_swap(last - 3, last - (size / 4 + 2));
        }
    }
}

// Sorts [begin, end). `leftmost` is false when begin[-1] holds a value that may stand before
// every value of the range (an earlier pivot). `bad_allowed` counts the lopsided partitions
// left before the range is handed to heap sort.
template <typename Less>
void sort_range(int* begin, int* end, Less less, int bad_allowed, bool leftmost) {
    for (;;) {
        const std::ptrdiff_t size = end - begin;
        if (size <= SMALL_LIMIT) {
            small_sort(begin, end, less);
            return;
        }
        // The pivot ends up in *begin.
        const std::ptrdiff_t half = size / 2;
        if (size > NINTHER_LIMIT) {
            sort3(begin, begin + half, end - 1, less);
            sort3(begin + 1, begin + (half - 1), end - 2, less);
            sort3(begin + 2, begin + (half + 1), end - 3, less);
            sort3(begin + (half - 1), begin + half, begin + (half + 1), less);
            std::iter_swap(begin, begin + half);
        } else {
            sort3(begin + half, begin, end - 1, less);
        }
        // A pivot equal to the previous one: every value equal to it is final after one pass.
        if (!leftmost && !less(*(begin - 1), *begin)) {
            begin = partition_left(begin, end, less) + 1;
            continue;
        }
        const Partition parts = partition_right(begin, end, less);
        int* pivot = parts.pivot;
        const std::ptrdiff_t left_size = pivot - begin;
        const std::ptrdiff_t right_size = end - (pivot + 1);
        if (left_size < size / 8 || right_size < size / 8) {
            if (--bad_allowed == 0) {
                std::make_heap(begin, end, less);
                std::sort_heap(begin, end, less);
                return;
            }
            break_patterns(begin, pivot);
            break_patterns(pivot + 1, end);
        } else if (parts.was_partitioned && partial_insertion_sort(begin, pivot, less) &&
                   partial_insertion_sort(pivot + 1, end, less)) {
            return;
        }
        // The smaller part by recursion, the larger by the loop: the depth stays logarithmic.
        if (left_size < right_size) {
            sort_range(begin, pivot, less, bad_allowed, leftmost);
            begin = pivot + 1;
            leftmost = false;
        } else {
            sort_range(pivot + 1, end, less, bad_allowed, false);
            end = pivot;
        }
    }
}

template <typename Less> void sort(int* array, int length, Less less) {
    int* end = array + length;
    // Ordered and strictly reversed input cost one pass.
    int* run = array + 1;
    while (run != end && !less(*run, *(run - 1))) {
        ++run;
    }
    if (run == end) {
        return;
    }
    if (run == array + 1) {
        while (run != end && less(*run, *(run - 1))) {
            ++run;
        }
        if (run == end) {
            std::reverse(array, end);
            return;
        }
    }
    int bad_allowed = 1;
    for (int n = length; n > 1; n /= 2) {
        ++bad_allowed;
    }
    sort_range(array, end, less, bad_allowed, true);
}

} // namespace pdq
