// test_list.cpp - the list suite: lifecycle, insertion and removal, access and bulk operations.
//
// Every test that obtains a list starts with a complete tracker reset, so the tracker counts that
// it asserts are counts since the start of the test; they prove exactly when the list allocates
// and frees.
#include "test_list.h"

#include "allocator.h"
#include "list.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

namespace {

// The list's growth step; the many-values test fills three buffers' worth.
constexpr int CAPACITY_INCREMENT = 64;

// Obtains a list without resetting the tracker and checks that it is valid, empty, tracked and
// cost exactly one allocation call. Returns the list also when a check failed.
IntList _assert_new_valid_list(TestCase* tc) {
    // Calls are compared as a difference, because a test may already hold a list when this runs.
    // Straight after a reset the count goes from 0 to 1; for a second list in the same test it
    // goes from 1 to 2.
    const int start_alloc_cnt = mem_get_alloc_call_cnt();
    const int exp_alloc_cnt = start_alloc_cnt + 1;
    IntList list = list_obtain();
    assert_true(list != nullptr, tc, format_msg("Expected non-null list"), __FILE__, __LINE__);
    assert_true(list_is_valid(list), tc, format_msg("Expected a valid list"), __FILE__, __LINE__);
    assert_true(list_is_empty(list), tc, format_msg("Expected an empty list"), __FILE__, __LINE__);
    // Exactly one call also means that a new list owns its record and nothing else: the value
    // buffer comes with the first insert, which the tests below see as the second call.
    assert_true(
        mem_get_alloc_call_cnt() == exp_alloc_cnt, tc,
        format_msg("Expected mem_alloc being called exactly once, but was called %d time(s)",
                   mem_get_alloc_call_cnt() - start_alloc_cnt),
        __FILE__, __LINE__);
    assert_true(mem_is_allocated(list), tc,
                format_msg("Expected obtained list1 is allocated using mem_alloc"), __FILE__,
                __LINE__);
    return list;
}

// The usual opening step of a test. The reset comes before the list is obtained so that the record
// counts as allocation 1. Further lists of the same test come from _assert_new_valid_list instead:
// a second reset would wipe the count of the first list and falsify the totals checked later.
IntList _assert_reset_and_new_valid_list(TestCase* tc) {
    mem_reset_stat();
    return _assert_new_valid_list(tc);
}

// Releases the list behind `p_list` (never null) and checks that the handle became null, that
// nothing was allocated and that the test's release calls stay within `exp_free_cnt`.
void _assert_free_valid_list(TestCase* tc, IntList* p_list, int exp_free_cnt) {
    assert_true(p_list != nullptr && list_is_valid(*p_list), tc,
                format_msg("Expected a valid list"), __FILE__, __LINE__);
    // Read right before the release, so that the comparison below covers what list_release does
    // and not the allocations the test made earlier.
    const int exp_alloc_cnt = mem_get_alloc_call_cnt();
    // Callers always pass the address of a handle variable; only the two checks of the handle
    // itself also guard the address.
    // cppcheck-suppress nullPointerRedundantCheck
    assert_true(mem_is_allocated(*p_list), tc,
                format_msg("Expected that list to release was allocated using mem_alloc"), __FILE__,
                __LINE__);
    // Takes the address of the handle because the release writes null back into the caller's
    // variable; this is why the tests pass &list and not list.
    list_release(p_list);
    assert_true(p_list != nullptr && *p_list == nullptr, tc,
                format_msg("Expected that list was set to 0"), __FILE__, __LINE__);
    assert_true(mem_get_alloc_call_cnt() == exp_alloc_cnt, tc,
                format_msg("Expected mem_alloc being NOT called, but was called %d time(s)",
                           mem_get_alloc_call_cnt() - exp_alloc_cnt),
                __FILE__, __LINE__);
    // The tracker counts free calls since the reset, not since this release, so the limit is a
    // running total for the whole test. One filled list needs two calls, for buffer and record; a
    // test with two lists passes the same 4 to both releases. Being an upper bound, it also lets a
    // list pass that never got a buffer and needs fewer calls.
    assert_true(
        exp_free_cnt >= mem_get_free_call_cnt(), tc,
        format_msg("Expected mem_free being called less than %d time(s), but was called %d time(s)",
                   exp_free_cnt, mem_get_free_call_cnt()),
        __FILE__, __LINE__);
    assert_false(mem_is_allocated(*p_list), tc,
                 format_msg("Expected that released list is not allocated anymore after release"),
                 __FILE__, __LINE__);
}

// Checks the tracker's counts since its last reset: live blocks first, then both call counts.
void _assert_mem_status_ext(TestCase* tc, int exp_alloc_call_cnt, int exp_free_call_cnt,
                            int exp_block_cnt) {
    // In the calls below the three numbers hang together, live blocks being allocations minus
    // frees: 1, 0, 1 for a list without a buffer, 2, 0, 2 for a filled one and 4, 2, 2 after two
    // growths. The check belongs before the release of the list, which adds to the free count.
    assert_true(mem_get_allocated_block_cnt() == exp_block_cnt, tc,
                format_msg("Expected %d allocated memory block(s), but is %d", exp_block_cnt,
                           mem_get_allocated_block_cnt()),
                __FILE__, __LINE__);
    assert_true(mem_get_alloc_call_cnt() == exp_alloc_call_cnt, tc,
                format_msg("Expected %d mem_alloc() call(s), but is %d", exp_alloc_call_cnt,
                           mem_get_alloc_call_cnt()),
                __FILE__, __LINE__);
    assert_true(mem_get_free_call_cnt() == exp_free_call_cnt, tc,
                format_msg("Expected %d mem_free() call(s), but is %d", exp_free_call_cnt,
                           mem_get_free_call_cnt()),
                __FILE__, __LINE__);
}

// The handle is passed by value, yet the values reach the caller's list, since both copies point
// to the same record. Values go in as written, so on an empty list the braces read as its contents
// from index 0. Up to 64 of them fit the first buffer; more would change the allocation counts the
// tests expect.
void insert_values(IntList list, std::initializer_list<int> values) {
    for (const int value : values) {
        list_insert(list, value);
    }
}

// Checks that positions `first_pos` onwards still hold `exp_vals` after a positional insert.
void _assert_original_order(TestCase* tc, IntList list, int first_pos,
                            std::initializer_list<int> exp_vals) {
    // Moves in step with exp_vals: with first_pos 2 and {12, 13}, index 2 is compared with 12 and
    // index 3 with 13. first_pos must not be negative, because the cast below would turn -1 into
    // the largest unsigned value.
    int pos = first_pos;
    for (const int exp_val : exp_vals) {
        const int actual = list_get_at(list, static_cast<unsigned int>(pos));
        assert_true(actual == exp_val, tc,
                    format_msg("Original order of list items is disturbed: #%d: exp.: %d, act. %d",
                               pos, exp_val, actual),
                    __FILE__, __LINE__);
        ++pos;
    }
}

// The frame of a swap test: fills a new list with `values`, swaps the two positions and checks
// every position against `exp_vals`.
template <std::size_t N>
void check_swap(TestCase* tc, const std::array<int, N>& values, unsigned int fst_idx,
                unsigned int snd_idx, const std::array<int, N>& exp_vals) {
    // Both arrays share the one N, so a test whose expected array has a different length does not
    // compile. N has to lie between 1 and 64 for the counts below: with no value there would be no
    // buffer, and with 65 the list would have to grow.
    IntList list = _assert_reset_and_new_valid_list(tc);
    for (const int value : values) {
        list_insert(list, value);
    }
    _assert_mem_status_ext(tc, 2, 0, 2);
    // Out-of-range indices are passed on as they are. The tests for them give exp_vals equal to
    // values, so the loop below then shows that nothing was moved.
    list_swap(list, fst_idx, snd_idx);
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const int actual = list_get_at(list, static_cast<unsigned int>(i));
        const int expected = exp_vals.at(static_cast<std::size_t>(i));
        assert_true(
            actual == expected, tc,
            format_msg("Order of list items is wrong: #%d: exp.: %d, act. %d", i, expected, actual),
            __FILE__, __LINE__);
    }
    _assert_free_valid_list(tc, &list, 2);
}

// The insert_at tests at and after the end: `index` 3 and 99 both append to [11, 12, 13].
void check_insert_at_end(TestCase* tc, unsigned int index) {
    // Both indices meet a list of size 3: 3 is the first position behind the last value, 99 lies
    // far beyond it. Each has to give [11, 12, 13, 31], with the new value at index 3 and no gap
    // before it.
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {11, 12, 13});
    list_insert_at(list, index, 31);
    // The fourth value still fits into the first buffer of 64 slots, so the positional insert must
    // not cause a third allocation call.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_original_order(tc, list, 0, {11, 12, 13});
    assert_true(list_get_at(list, 3) == 31, tc,
                format_msg("Expected value was inserted before at the end of the list"), __FILE__,
                __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

} // namespace

// ---- list_obtain ----

void test_list_obtain__shall_allocate_a_list(TestCase* tc) {
    // Checks the allocation by hand and does not ask list_is_valid or list_is_empty, so a failure
    // here points at list_obtain or the tracker rather than at those queries.
    const int exp_alloc_cnt = 1;
    mem_reset_stat();
    IntList list = list_obtain();
    assert_true(list != nullptr, tc, format_msg("Expected non-null list"), __FILE__, __LINE__);
    assert_true(mem_get_alloc_call_cnt() == exp_alloc_cnt, tc,
                format_msg("Expected mem_alloc being called exactly %d time(s)", exp_alloc_cnt),
                __FILE__, __LINE__);
    assert_true(mem_is_allocated(list), tc,
                format_msg("Expected obtained list is allocated using mem_alloc"), __FILE__,
                __LINE__);
    if (list != nullptr) {
        // Frees the record through the C library, which keeps this test independent of
        // list_release. That is enough because nothing was inserted and the record is the list's
        // single block; a filled list would lose its buffer here. It relies on mem_alloc handing
        // out memory that std::free accepts.
        std::free(list);
    }
}

void test_list_obtain__shall_allocate_a_fresh_list(TestCase* tc) {
    // The helper does the actual testing: non-null, valid, empty, tracked and one allocation call.
    // What remains for the body is the cleanup.
    IntList list = _assert_reset_and_new_valid_list(tc);
    if (list != nullptr) {
        std::free(list);
    }
}

void test_list_obtain__shall_allocate_a_different_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    // list1 is still alive at this point, which gives the comparison its meaning: after a release
    // the allocator might hand out the same address again. The helper without the reset is needed
    // so that the count runs on from 1 to 2.
    IntList list2 = _assert_new_valid_list(tc);
    assert_true(list1 != list2, tc, format_msg("Expected different lists"), __FILE__, __LINE__);
    if (list1 != nullptr) {
        std::free(list1);
    }
    if (list2 != nullptr) {
        std::free(list2);
    }
}

// Leaves the tracker refusing allocations; the next test's reset ends the refusal.
void test_list_obtain_failed__shall_not_allocate_a_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    const int exp_alloc_cnt = 1;
    // Clears the call left over from obtaining list1. Without this step the check below would
    // count 2 calls instead of the 1 it expects.
    mem_reset_calls();
    // Switched on after list1 exists, because from here on allocation requests are refused. A
    // refused request still counts as a call, so the expected count is 1 although list_obtain
    // returns null.
    mem_block_allocs(true);
    IntList list = list_obtain();
    assert_true(list == nullptr, tc, format_msg("Expected null list"), __FILE__, __LINE__);
    assert_true(mem_get_alloc_call_cnt() == exp_alloc_cnt, tc,
                format_msg("Expected mem_alloc being called exactly %d time(s)", exp_alloc_cnt),
                __FILE__, __LINE__);
    if (list != nullptr) {
        std::free(list);
    }
    // list1 holds no values, so freeing its record is the whole cleanup.
    std::free(list1);
}

// ---- list_get_size ----

void test_list_get_size__shall_be_0_for_newly_obtained_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    assert_true(list_get_size(list) == 0, tc, format_msg("Expected that size of new list is 0"),
                __FILE__, __LINE__);
    // Asking for the size must leave the tracker alone: one call and one block, which is the
    // record, and still no buffer.
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_size__shall_reflect_number_of_values_after_adding_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The size is read after each single insert, so a counter that lags behind or jumps is caught
    // at the step where it happens and not hidden by a correct final number.
    list_insert(list, 71);
    assert_true(list_get_size(list) == 1, tc,
                format_msg("Expected that size of list is 1 after adding first value"), __FILE__,
                __LINE__);
    list_insert(list, 72);
    assert_true(list_get_size(list) == 2, tc,
                format_msg("Expected that size of list is 2 after adding second value"), __FILE__,
                __LINE__);
    list_insert(list, 73);
    assert_true(list_get_size(list) == 3, tc,
                format_msg("Expected that size of list is 3 after adding third value"), __FILE__,
                __LINE__);
    // Two calls for three values: one for the record, one for the buffer that the inserts share.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_size__shall_reflect_number_of_values_after_removing_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {81, 82, 83});
    // The indices refer to the list as it has become. Removing index 0 of [81, 82, 83] leaves [82,
    // 83]; removing index 1 then takes out 83 and leaves [82]; the final index 0 empties the list.
    list_remove_at(list, 0);
    assert_true(list_get_size(list) == 2, tc,
                format_msg("Expected that size of list is 2 after removing first value"), __FILE__,
                __LINE__);
    list_remove_at(list, 1);
    assert_true(list_get_size(list) == 1, tc,
                format_msg("Expected that size of list is 1 after removing second value"), __FILE__,
                __LINE__);
    list_remove_at(list, 0);
    assert_true(list_get_size(list) == 0, tc,
                format_msg("Expected that size of list is 0 after removing third value"), __FILE__,
                __LINE__);
    // Removing every value gives no memory back: the buffer is still allocated and no free call
    // was made. A list that shrank its buffer would fail here.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_size__shall_be_0_after_clear(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {81, 82, 83});
    // Clearing brings the size to 0 but keeps the buffer, as the counts 2, 0, 2 below demand, so a
    // cleared list can be refilled without another allocation.
    list_clear(list);
    assert_true(list_get_size(list) == 0, tc,
                format_msg("Expected that size of list is 0 after clearing the list"), __FILE__,
                __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_size__shall_be_0_for_invalid_list(TestCase* tc) {
    // tmp is not the list under test. Obtaining it resets the tracker and gives the counts a known
    // base of 1, 0, 1, which the call on null has to leave unchanged. Several tests below use a
    // tmp in the same way.
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    assert_true(list_get_size(nullptr) == 0, tc,
                format_msg("Expected that size of invalid list is 0"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_release ----

void test_list_release__shall_release_a_valid_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Releases a record whose buffer was never allocated, so the release has to cope with the
    // absent buffer.
    _assert_free_valid_list(tc, &list, 2);
    assert_true(list == nullptr, tc, format_msg("Expected that list is set to 0"), __FILE__,
                __LINE__);
}

void test_list_release__shall_release_a_valid_filled_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The values force a buffer into being, so this release needs the full limit of 2: one free
    // call for the buffer and one for the record.
    insert_values(list, {11, 12});
    _assert_free_valid_list(tc, &list, 2);
    assert_true(list == nullptr, tc, format_msg("Expected that list is set to 0"), __FILE__,
                __LINE__);
}

void test_list_release__shall_ignore_release_of_an_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // tmp's record is the one live block, so the value is 1. A wrong release would show as a
    // smaller block count or as a free call.
    const int block_cnt = mem_get_allocated_block_cnt();

    // Two kinds of null are tried. Here there is no handle variable at all, so list_release has to
    // test the address before it reads the handle behind it.
    IntList* p_list = nullptr;
    list_release(p_list);
    assert_true(mem_get_allocated_block_cnt() == block_cnt, tc,
                format_msg("Expected unchanged memory allocation"), __FILE__, __LINE__);
    assert_true(mem_get_free_call_cnt() == 0, tc,
                format_msg("Expected NO mem_free() call, but was called %d time(s)",
                           mem_get_free_call_cnt()),
                __FILE__, __LINE__);

    // The second kind: the address is good, but the variable holds null. Nothing is there to
    // release, so the free count has to stay at 0 here too.
    IntList list = nullptr;
    p_list = &list;
    list_release(p_list);
    assert_true(mem_get_allocated_block_cnt() == block_cnt, tc,
                format_msg("Expected unchanged memory allocation"), __FILE__, __LINE__);
    assert_true(mem_get_free_call_cnt() == 0, tc,
                format_msg("Expected NO mem_free() call, but was called %d time(s)",
                           mem_get_free_call_cnt()),
                __FILE__, __LINE__);

    // tmp goes last, because its release is a real one and its free call would upset the checks
    // for 0 calls above.
    list_release(&tmp);
}

// ---- list_is_valid ----

void test_list_is_valid__shall_be_true_for_valid_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    assert_true(list_is_valid(list), tc, format_msg("Expected list to be valid"), __FILE__,
                __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_is_valid__shall_be_false_for_invalid_list(TestCase* tc) {
    // Needs no tracker reset, since it neither obtains a list nor reads a count.
    assert_false(list_is_valid(nullptr), tc, format_msg("Expected list to be invalid"), __FILE__,
                 __LINE__);
}

// ---- list_is_empty ----

void test_list_is_empty__shall_be_true__for_newly_obtained_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    assert_true(list_is_empty(list), tc, format_msg("Expected that new list IS empty"), __FILE__,
                __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_is_empty__shall_be_false__after_adding_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // One value is the smallest list that is not empty, so this is the boundary to the test
    // before.
    list_insert(list, 61);
    assert_false(list_is_empty(list), tc, format_msg("Expected that list with values IS NOT empty"),
                 __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_is_empty__shall_be_true__after_clear(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The list holds three values before it is cleared, so the answer afterwards cannot come from
    // a list that had been empty all along.
    insert_values(list, {51, 52, 53});
    list_clear(list);
    assert_true(list_is_empty(list), tc, format_msg("Expected that list IS empty after list_clear"),
                __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_is_empty__shall_be_true_for_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // Null counts as invalid and also as empty. This fits its size of 0 and the false that
    // list_contains gives for it; a change to one of these answers should keep the others in line.
    assert_true(list_is_empty(nullptr), tc, format_msg("Expected that invalid list IS empty"),
                __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_insert ----

void test_list_insert__shall_add_one_value_to_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 11);
    // The first insert brings the second allocation call, because the buffer is created on demand
    // and not by list_obtain.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_insert__shall_add_multiple_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 11);
    // The counts are checked after each insert to tie the buffer to the first one: the second and
    // third value have to find room in it, so the numbers must not change any more.
    _assert_mem_status_ext(tc, 2, 0, 2);
    list_insert(list, 12);
    _assert_mem_status_ext(tc, 2, 0, 2);
    list_insert(list, 13);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

// Three full buffers: the record and buffers of 64, 128 and 192 slots are allocated, the two
// smaller buffers released on growth.
void test_list_insert__shall_add_many_values(TestCase* tc) {
    // 3 * 64 = 192 values at indices 0 to 191, which fill the third buffer to its last slot. One
    // more value would call for another buffer and break the counts below.
    constexpr int value_cnt = 3 * CAPACITY_INCREMENT;
    IntList list = _assert_reset_and_new_valid_list(tc);
    for (int i = 0; i < value_cnt; ++i) {
        // Gives 1, 11, 21 and so on up to 1911. No value occurs twice and none is 0, so a lost,
        // shifted or zeroed slot cannot pass for the right one.
        list_insert(list, i * 10 + 1);
    }
    bool inserted_all = true;
    // Ends at the first mismatch and carries the outcome in the flag, so the 192 comparisons lead
    // to a single assertion.
    for (int i = 0; i < value_cnt && inserted_all; ++i) {
        inserted_all = list_get_at(list, static_cast<unsigned int>(i)) == i * 10 + 1;
    }
    assert_true(inserted_all, tc,
                format_msg("Values are missing or in wrong order when inserting more values than "
                           "CAPACITY_INCREMENT"),
                __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 4, 2, 2);
    // The limit is 4 and not 2, because growing has already used two free calls. The release adds
    // one for the last buffer and one for the record: 2 + 2 = 4.
    _assert_free_valid_list(tc, &list, 4);
}

void test_list_insert__shall_ignore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // The insert on null has to return without effect. The release helper then confirms that tmp
    // is still a valid list and that its free calls stay within 2.
    list_insert(nullptr, 11);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_remove ----

void test_list_remove__shall_not_remove_from_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // A list without a buffer has nothing to search. The removal must not create a buffer either,
    // so the counts stay at the record alone.
    list_remove(list, 11);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_remove_only_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 11);
    list_remove(list, 11);
    // The list has lost its last value, yet its buffer stays: two blocks are live and no free call
    // is expected.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_remove_one_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Removing 11 once takes out the value at index 0, and 12 moves up to take its place. Had a
    // later 11 gone instead, index 0 would still hold 11 and the check below would fail.
    insert_values(list, {11, 12, 11, 11});
    list_remove(list, 11);
    assert_true(list_get_at(list, 0) == 12, tc,
                format_msg("Expected that the fist occurrance was removed"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_remove_first_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // 11 is at index 0, so both remaining values have to move up. The counts below require this to
    // happen inside the existing buffer, without a new block.
    insert_values(list, {11, 12, 13});
    list_remove(list, 11);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_remove_value_in_the_middle(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The match lies between two other values: one stays where it is, one has to close the gap,
    // again within the same buffer.
    insert_values(list, {11, 12, 13});
    list_remove(list, 12);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_remove_value_at_the_end(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The last value has nothing behind it to move up. This is the edge case for the shifting
    // loop, which must not reach past the used slots.
    insert_values(list, {11, 12, 13});
    list_remove(list, 13);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_not_remove_missing_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {11, 12, 13});
    // 14 does not occur, so the search runs through all three values without a match, and no
    // memory may change hands.
    list_remove(list, 14);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove__shall_ignore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    list_remove(nullptr, 11);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_remove_all ----

void test_list_remove_all__shall_not_remove_from_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // With no buffer there is nothing to scan, and the call must not allocate one.
    list_remove_all(list, 21);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_remove_only_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 21);
    list_remove_all(list, 21);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_remove_all_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Every value matches, and the matches are neighbours. A loop that moved on by one index after
    // each removal would skip the value that has just moved up: it would end at [21] instead of an
    // empty list.
    insert_values(list, {21, 21, 21});
    list_remove_all(list, 21);
    assert_true(list_is_empty(list), tc,
                format_msg("Expected list is empty after removal of all nodes"), __FILE__,
                __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_remove_one_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The single match sits between two equal values that are not to be removed.
    insert_values(list, {21, 22, 21});
    list_remove_all(list, 22);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_remove_all_values_in_a_row(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // A run of three matches with other values on both sides, so the values to keep lie before and
    // behind the gap. The counts require the gap to be closed within the existing buffer.
    insert_values(list, {21, 22, 22, 22, 23});
    list_remove_all(list, 22);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_remove_all_distributed_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The matches sit at the first, the third and the last position, with one value to keep
    // between each pair. So both ends of the list and repeated gaps are covered in one call.
    insert_values(list, {22, 23, 22, 24, 22});
    list_remove_all(list, 22);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_not_remove_missing_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {22, 23, 22, 24, 22});
    // 21 does not occur in the list, although it is just below the smallest stored value. Nothing
    // matches, and the buffer has to stay in place.
    list_remove_all(list, 21);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_all__shall_ignore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    list_remove_all(nullptr, 21);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_insert_at ----

void test_list_insert_at__shall_insert_single_value_in_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Index 0 equals the size here, so this is an insert at the beginning and at the end at once.
    // It has to create the buffer just as list_insert does, which explains the second allocation
    // call.
    list_insert_at(list, 0, 31);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_insert_at__shall_insert_value_at_the_beginning(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {11, 12, 13});
    list_insert_at(list, 0, 31);
    _assert_mem_status_ext(tc, 2, 0, 2);
    assert_true(list_get_at(list, 0) == 31, tc,
                format_msg("Expected value was inserted at the beginning of the list"), __FILE__,
                __LINE__);
    // The old values are expected one position higher: 11 at index 1, 12 at index 2 and 13 at
    // index 3. Shifting them in the wrong direction would overwrite some of them with copies of a
    // neighbour.
    _assert_original_order(tc, list, 1, {11, 12, 13});
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_insert_at__shall_insert_value_in_the_middle(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {11, 12, 13});
    list_insert_at(list, 1, 31);
    _assert_mem_status_ext(tc, 2, 0, 2);
    // The order is checked in two parts around the new value, because only the values from the
    // insert position on move: [11, 12, 13] has to become [11, 31, 12, 13].
    _assert_original_order(tc, list, 0, {11});
    assert_true(list_get_at(list, 1) == 31, tc,
                format_msg("Expected value was inserted in the middle of the list"), __FILE__,
                __LINE__);
    _assert_original_order(tc, list, 2, {12, 13});
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_insert_at__shall_insert_value_at_the_end(TestCase* tc) {
    check_insert_at_end(tc, 3);
}

void test_list_insert_at__shall_insert_value_after_the_end(TestCase* tc) {
    check_insert_at_end(tc, 99);
}

void test_list_insert_at__shall_ignore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    list_insert_at(nullptr, 2, 31);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_remove_at ----

void test_list_remove_at__shall_not_remove_from_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Index 0 is already past the end of an empty list, so nothing may be removed and no buffer
    // may appear.
    list_remove_at(list, 0);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_at__shall_remove_value_at_the_beginning(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {41, 42, 43});
    // The removed value is the return value, so both halves are checked: 41 comes back, and 42 has
    // moved from index 1 to index 0.
    const int val = list_remove_at(list, 0);
    _assert_mem_status_ext(tc, 2, 0, 2);
    assert_true(list_get_at(list, 0) == 42, tc,
                format_msg("Expected value was removed form the beginning of the list"), __FILE__,
                __LINE__);
    assert_true(val == 41, tc, format_msg("Expected value %d was removed, but got %d", 41, val),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_at__shall_remove_value_in_the_middle(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {41, 42, 43});
    // 42 comes back and 43 moves from index 2 to index 1, while the value before the gap is not
    // concerned.
    const int val = list_remove_at(list, 1);
    _assert_mem_status_ext(tc, 2, 0, 2);
    assert_true(list_get_at(list, 1) == 43, tc,
                format_msg("Expected value was removed form the middle of the list"), __FILE__,
                __LINE__);
    assert_true(val == 42, tc, format_msg("Expected value %d was removed, but got %d", 42, val),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_at__shall_remove_value_at_the_end(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {41, 42, 43});
    // Index 2 is the highest valid one for three values. Nothing has to move up, so index 1 still
    // holds 42 afterwards.
    const int val = list_remove_at(list, 2);
    _assert_mem_status_ext(tc, 2, 0, 2);
    assert_true(list_get_at(list, 1) == 42, tc,
                format_msg("Expected value was removed form the end of the list"), __FILE__,
                __LINE__);
    assert_true(val == 43, tc, format_msg("Expected value %d was removed, but got %d", 43, val),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_at__shall_not_remove_value_after_the_end(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {41, 42, 43});
    // Index 3 equals the size and is thus the first invalid one. The result 0 stands for nothing
    // removed; it is unmistakable here because the stored values are 41 to 43. A caller that
    // stores zeros cannot tell the two cases apart by the result.
    const int val = list_remove_at(list, 3);
    _assert_mem_status_ext(tc, 2, 0, 2);
    assert_true(val == 0, tc, format_msg("Expected that no value (0) was removed, but got %d", val),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_remove_at__shall_ignore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // Null gives the same 0 as an index past the end, so the result does not tell a caller which
    // of the two happened.
    const int val = list_remove_at(nullptr, 0);
    assert_true(val == 0, tc, format_msg("Expected that no value (0) was removed, but got %d", val),
                __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_clear ----

void test_list_clear__shall_clear_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // Clearing a list that has no buffer yet must neither fail nor create one.
    list_clear(list);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_clear__shall_clear_list_with_one_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 51);
    list_clear(list);
    // After a clear the tracker still shows two live blocks. Giving the buffer back is left to
    // list_release, whose limit of 2 below covers buffer and record.
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_clear__shall_clear_list_with_multiple_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {51, 52, 53});
    // Three values are dropped in one call, and the free count has to stay at 0 just as with a
    // single value.
    list_clear(list);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_clear__shall_ingore_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    list_clear(nullptr);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_contains ----

void test_list_contains__shall_be_false_for_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // The lookup meets a list without a buffer. It has to answer from the size alone and leave the
    // counts at the record.
    assert_false(list_contains(list, 91), tc,
                 format_msg("Expected that empty list does not contain any value"), __FILE__,
                 __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_contains__shall_be_true_for_one_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 91);
    assert_true(list_contains(list, 91), tc,
                format_msg("Expected that list does contain the value"), __FILE__, __LINE__);
    // After the second insert, 91 is asked for again to show that the new value has not displaced
    // the old one, and 92 covers a match at the last index.
    list_insert(list, 92);
    assert_true(list_contains(list, 91), tc,
                format_msg("Expected that list does contain the value"), __FILE__, __LINE__);
    assert_true(list_contains(list, 92), tc,
                format_msg("Expected that list does contain the value"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_contains__shall_be_true_for_multiple_values(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 91);
    assert_true(list_contains(list, 91), tc,
                format_msg("Expected that list does contain the value"), __FILE__, __LINE__);
    // The same value is stored twice, since the list accepts duplicates; the lookup has to stay
    // true with more than one match.
    list_insert(list, 91);
    assert_true(list_contains(list, 91), tc,
                format_msg("Expected that list does contain the value"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_contains__shall_be_false_form_missing_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    list_insert(list, 91);
    // 94 is looked up in a list of one and then of two values. In both cases the search has to
    // stop behind the last used slot, although the buffer has room for 64.
    assert_false(list_contains(list, 94), tc,
                 format_msg("Expected that list does NOT contain the value"), __FILE__, __LINE__);
    list_insert(list, 92);
    assert_false(list_contains(list, 94), tc,
                 format_msg("Expected that list does NOT contain the value"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_contains__shall_be_false_for_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // Looks for 0 on purpose-neutral ground: list_get_at gives 0 for a null list, and this must
    // not be mistaken for a stored 0.
    assert_false(list_contains(nullptr, 0), tc,
                 format_msg("Expected that invalid list does not contain any value"), __FILE__,
                 __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_swap ----

void test_list_swap__shall_swap_same_value(TestCase* tc) {
    // The initialisers deduce std::array<int, 4>, so N in check_swap is 4. With the same index
    // twice the value must survive; a swap by XOR or by adding and subtracting in place would turn
    // it into 0.
    constexpr std::array values{51, 52, 53, 54};
    constexpr std::array exp_vals{51, 52, 53, 54};
    check_swap(tc, values, 2, 2, exp_vals);
}

void test_list_swap__shall_swap_two_neighbor_value(TestCase* tc) {
    constexpr std::array values{51, 52, 53, 54};
    constexpr std::array exp_vals{51, 53, 52, 54};
    // The higher index comes first, so the order of the two arguments must not matter: 52 and 53
    // change places either way.
    check_swap(tc, values, 2, 1, exp_vals);
}

void test_list_swap__shall_swap_the_first_and_the_last_value(TestCase* tc) {
    constexpr std::array values{51, 52, 53};
    constexpr std::array exp_vals{53, 52, 51};
    // Swaps the two ends, index 0 and index 2 of three values; the 52 in the middle has to stay.
    check_swap(tc, values, 0, 2, exp_vals);
}

void test_list_swap__shall_ignore_swap_of_index_out_of_bounds_1(TestCase* tc) {
    constexpr std::array values{51, 52, 53};
    constexpr std::array exp_vals{51, 52, 53};
    // Just the first index is bad: 3 equals the size, so it is the first position without a value.
    // The valid index 2 must keep its 53, which rules out a half-done swap.
    check_swap(tc, values, 3, 2, exp_vals);
}

void test_list_swap__shall_ignore_swap_of_index_out_of_bounds_2(TestCase* tc) {
    constexpr std::array values{51, 52, 53};
    constexpr std::array exp_vals{51, 52, 53};
    // The mirror case: the first index is good and the second is not, so a range check on the
    // first argument alone would not be enough.
    check_swap(tc, values, 1, 3, exp_vals);
}

void test_list_swap__shall_ignore_swap_of_index_out_of_bounds_3(TestCase* tc) {
    constexpr std::array values{51, 52, 53};
    constexpr std::array exp_vals{51, 52, 53};
    // Both indices are outside the list. The slots exist in the 64-slot buffer, so the limit that
    // counts is the size and not the capacity.
    check_swap(tc, values, 3, 4, exp_vals);
}

void test_list_swap__shall_ignore_invalid_lists(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    list_swap(nullptr, 3, 5);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_get_at ----

void test_list_get_at__shall_return_0_for_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // An empty list has no buffer to read from, so even index 0 has to be caught by a range check
    // and answered with 0.
    assert_true(list_get_at(list, 0) == 0, tc,
                format_msg("Expected that empty list provides always 0"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 1) == 0, tc,
                format_msg("Expected that empty list provides always 0"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_at__shall_return_single_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    // 101 differs from the 0 that stands for no value, so a refused read cannot pass as a success.
    list_insert(list, 101);
    assert_true(list_get_at(list, 0) == 101, tc,
                format_msg("Expected that list provides the value"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_at__shall_return_first_value(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {101, 102, 103});
    assert_true(list_get_at(list, 0) == 101, tc,
                format_msg("Expected that list provides the value"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_at__shall_return_values_in_added_order(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    insert_values(list, {101, 102, 103});
    assert_true(list_get_at(list, 0) == 101, tc,
                format_msg("Expected that list provides the first value"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 1) == 102, tc,
                format_msg("Expected that list provides the second value"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 2) == 103, tc,
                format_msg("Expected that list provides the third value"), __FILE__, __LINE__);
    // Inserting 104 at index 1 moves 102 and 103 up by one. The second round of reads therefore
    // expects [101, 104, 102, 103], with index 0 unchanged.
    list_insert_at(list, 1, 104);
    assert_true(list_get_at(list, 0) == 101, tc,
                format_msg("Expected that list provides the first value"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 1) == 104, tc,
                format_msg("Expected that list provides the new second value"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 2) == 102, tc,
                format_msg("Expected that list provides the new third value"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 3) == 103, tc,
                format_msg("Expected that list provides the new forth value"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 2, 0, 2);
    _assert_free_valid_list(tc, &list, 2);
}

void test_list_get_at__shall_return_0_for_invalid_list(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // Null gives the same 0 as an empty list, so callers that store zeros have to check validity
    // or size themselves.
    assert_true(list_get_at(nullptr, 0) == 0, tc,
                format_msg("Expected that invalid list provides always 0"), __FILE__, __LINE__);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_append ----

void test_list_append__shall_append_empty_list_to_empty_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    IntList list2 = _assert_new_valid_list(tc);
    // Neither list has a buffer at this moment, so the append has no source values to copy and no
    // target slots to copy to.
    list_append(list1, list2);
    assert_true(list_is_empty(list1), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    // The 4 is the total for two lists, each with a record and possibly a buffer. Both releases
    // get the same number because the free count runs on from the first to the second.
    _assert_free_valid_list(tc, &list1, 4);
    _assert_free_valid_list(tc, &list2, 4);
}

void test_list_append__shall_append_filled_list_to_empty_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    IntList list2 = _assert_new_valid_list(tc);
    insert_values(list2, {111, 112, 113});
    // list1 has no buffer yet and takes over [111, 112, 113] in their order. list2 is emptied by
    // this but not released: its handle stays valid, so both lists have to be released below.
    list_append(list1, list2);
    assert_true(list_get_at(list1, 0) == 111, tc,
                format_msg("Expected that list provides the first value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 1) == 112, tc,
                format_msg("Expected that list provides the second value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 2) == 113, tc,
                format_msg("Expected that list provides the third value"), __FILE__, __LINE__);
    assert_true(list_get_size(list1) == 3, tc,
                format_msg("Expected that size of appended list as the size of the resulting list"),
                __FILE__, __LINE__);
    assert_true(list_get_size(list2) == 0, tc,
                format_msg("Expected that the appended list is empty"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list1, 4);
    _assert_free_valid_list(tc, &list2, 4);
}

void test_list_append__shall_append_empty_list_to_filled_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    IntList list2 = _assert_new_valid_list(tc);
    insert_values(list1, {121, 122, 123});
    // The appended list is empty and without a buffer. list1 has to keep its three values and
    // their positions.
    list_append(list1, list2);
    assert_true(list_get_at(list1, 0) == 121, tc,
                format_msg("Expected that list provides the first value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 1) == 122, tc,
                format_msg("Expected that list provides the second value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 2) == 123, tc,
                format_msg("Expected that list provides the third value"), __FILE__, __LINE__);
    assert_true(list_get_size(list1) == 3, tc,
                format_msg("Expected that size of original list as the size of the resulting list"),
                __FILE__, __LINE__);
    assert_true(list_get_size(list2) == 0, tc,
                format_msg("Expected that the appended list is empty"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list1, 4);
    _assert_free_valid_list(tc, &list2, 4);
}

void test_list_append__shall_append_filled_list_to_filled_list(TestCase* tc) {
    IntList list1 = _assert_reset_and_new_valid_list(tc);
    IntList list2 = _assert_new_valid_list(tc);
    insert_values(list1, {131, 132, 133});
    insert_values(list2, {141, 142, 143});
    // The target's own values stay in front, and those of list2 follow from index 3 on: [131, 132,
    // 133, 141, 142, 143].
    list_append(list1, list2);
    assert_true(list_get_at(list1, 0) == 131, tc,
                format_msg("Expected that list provides the first value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 1) == 132, tc,
                format_msg("Expected that list provides the second value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 2) == 133, tc,
                format_msg("Expected that list provides the third value"), __FILE__, __LINE__);
    assert_true(list_get_at(list1, 3) == 141, tc,
                format_msg("Expected that list provides the first value of appended list"),
                __FILE__, __LINE__);
    assert_true(list_get_at(list1, 4) == 142, tc,
                format_msg("Expected that list provides the second value of appended list"),
                __FILE__, __LINE__);
    assert_true(list_get_at(list1, 5) == 143, tc,
                format_msg("Expected that list provides the third value of appended list"),
                __FILE__, __LINE__);
    assert_true(list_get_size(list1) == 6, tc,
                format_msg("Expected that size of list is the size of both lists"), __FILE__,
                __LINE__);
    // The values are moved, not shared: the size grows from 3 to 6 on one side and drops from 3 to
    // 0 on the other.
    assert_true(list_get_size(list2) == 0, tc,
                format_msg("Expected that the appended list is empty"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list1, 4);
    _assert_free_valid_list(tc, &list2, 4);
}

void test_list_append__shall_ignore_invalid_lists(TestCase* tc) {
    IntList tmp = _assert_reset_and_new_valid_list(tc);
    // Null is tried as target, as source and as both. The counts are checked after each call, so a
    // stray allocation or release can be traced to its combination.
    list_append(nullptr, tmp);
    _assert_mem_status_ext(tc, 1, 0, 1);
    list_append(tmp, nullptr);
    _assert_mem_status_ext(tc, 1, 0, 1);
    list_append(nullptr, nullptr);
    _assert_mem_status_ext(tc, 1, 0, 1);
    _assert_free_valid_list(tc, &tmp, 2);
}

// ---- list_split ----

void test_list_split__shall_split_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    // Position 0 equals the size of the empty list, so there is nothing to hand out and all three
    // lists stay empty.
    list_split(list, left, right, 0);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_is_empty(left), tc, format_msg("Expected that empty left sublist "), __FILE__,
                __LINE__);
    assert_true(list_is_empty(right), tc, format_msg("Expected that empty right sublist "),
                __FILE__, __LINE__);
    // A limit of 4 is enough for three lists here, because no value was inserted and a release has
    // just the record to free. The split tests with values use 6 instead, for three records and up
    // to three buffers.
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &left, 4);
    _assert_free_valid_list(tc, &right, 4);
}

void test_list_split__shall_split_list_with_one_item_at_left(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    list_insert(list, 141);
    // The position names the first item that goes to the right. With position 0 no item lies
    // before it, so 141 goes to the right list and the left one stays empty.
    list_split(list, left, right, 0);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_is_empty(left), tc, format_msg("Expected that empty left sublist "), __FILE__,
                __LINE__);
    assert_true(list_get_size(right) == 1, tc,
                format_msg("Expected that right sublist has one item"), __FILE__, __LINE__);
    assert_true(list_get_at(right, 0) == 141, tc,
                format_msg("Expected that right sublist got the item"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 6);
    _assert_free_valid_list(tc, &left, 6);
    _assert_free_valid_list(tc, &right, 6);
}

void test_list_split__shall_split_list_with_one_item_at_right(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    list_insert(list, 151);
    // Position 1 equals the size, so the single item lies before it and goes to the left list; the
    // right one gets nothing.
    list_split(list, left, right, 1);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_get_size(left) == 1, tc, format_msg("Expected that left sublist has one item"),
                __FILE__, __LINE__);
    assert_true(list_get_at(left, 0) == 151, tc,
                format_msg("Expected that left sublist got the item"), __FILE__, __LINE__);
    assert_true(list_is_empty(right), tc, format_msg("Expected that empty right sublist "),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 6);
    _assert_free_valid_list(tc, &left, 6);
    _assert_free_valid_list(tc, &right, 6);
}

void test_list_split__shall_split_list_in_the_middle(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    insert_values(list, {161, 162, 163, 164, 165});
    // Position 2 sends indices 0 and 1 to the left and the rest to the right: [161, 162] and [163,
    // 164, 165]. The item at the position itself opens the right list, and the order within each
    // part is kept.
    list_split(list, left, right, 2);
    // The source is drained by the split, as with list_append, but its handle stays valid and
    // still has to be released.
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_get_size(left) == 2, tc,
                format_msg("Expected that left sublist has two items"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 0) == 161, tc,
                format_msg("Expected that left sublist got the 1st item"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 1) == 162, tc,
                format_msg("Expected that left sublist got the 2nd item"), __FILE__, __LINE__);
    assert_true(list_get_size(right) == 3, tc,
                format_msg("Expected that right sublist has three items"), __FILE__, __LINE__);
    assert_true(list_get_at(right, 0) == 163, tc,
                format_msg("Expected that right sublist got the 3rd item"), __FILE__, __LINE__);
    assert_true(list_get_at(right, 1) == 164, tc,
                format_msg("Expected that right sublist got the 4th item"), __FILE__, __LINE__);
    assert_true(list_get_at(right, 2) == 165, tc,
                format_msg("Expected that right sublist got the 5th item"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 6);
    _assert_free_valid_list(tc, &left, 6);
    _assert_free_valid_list(tc, &right, 6);
}

void test_list_split__shall_split_list_at_size(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    insert_values(list, {171, 172, 173, 174, 175});
    // 5 is the size and the highest position that makes sense for five values. The left list takes
    // all of them, and the right one stays empty.
    list_split(list, left, right, 5);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_get_size(left) == 5, tc,
                format_msg("Expected that left sublist has all items"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 0) == 171, tc,
                format_msg("Expected that left sublist got the 1st item"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 1) == 172, tc,
                format_msg("Expected that left sublist got the 2nd item"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 2) == 173, tc,
                format_msg("Expected that left sublist got the 3rd item"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 3) == 174, tc,
                format_msg("Expected that left sublist got the 4th item"), __FILE__, __LINE__);
    assert_true(list_get_at(left, 4) == 175, tc,
                format_msg("Expected that left sublist got the 5th item"), __FILE__, __LINE__);
    assert_true(list_is_empty(right), tc, format_msg("Expected that empty right sublist "),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 6);
    _assert_free_valid_list(tc, &left, 6);
    _assert_free_valid_list(tc, &right, 6);
}

void test_list_split__shall_ignore_invalid_lists(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList left = _assert_new_valid_list(tc);
    IntList right = _assert_new_valid_list(tc);
    // One argument is null in each of the three calls: first the source, then the left, then the
    // right target. A check of the source alone would not cover the other two.
    list_split(nullptr, left, right, 1);
    list_split(list, nullptr, right, 1);
    list_split(list, left, nullptr, 1);
    // The releases begin by asking whether each list is still valid, so they also show that the
    // refused splits left the three lists usable.
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &left, 4);
    _assert_free_valid_list(tc, &right, 4);
}

// ---- list_transfer_head ----

void test_list_transfer_head__shall_transfer_from_empty_list(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList target = _assert_new_valid_list(tc);
    // With no head to move, the call has to do nothing; in particular it must not add a 0 to the
    // target, which is what reading an empty list would yield.
    list_transfer_head(list, target);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_is_empty(target), tc, format_msg("Expected that empty left sublist "),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &target, 4);
}

void test_list_transfer_head__shall_transfer_the_only_item(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList target = _assert_new_valid_list(tc);
    list_insert(list, 181);
    // Moves the first and last value at once: the source ends up empty, and the target needs its
    // first buffer to take 181.
    list_transfer_head(list, target);
    assert_true(list_is_empty(list), tc, format_msg("Expected that empty list "), __FILE__,
                __LINE__);
    assert_true(list_get_size(target) == 1, tc,
                format_msg("Expected that target list has one item "), __FILE__, __LINE__);
    assert_true(list_get_at(target, 0) == 181, tc,
                format_msg("Expected that target list got the 1st item"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &target, 4);
}

void test_list_transfer_head__shall_transfer_one_item(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList target = _assert_new_valid_list(tc);
    insert_values(list, {191, 192});
    // Only the head moves: [191, 192] becomes [192], with the rest moved up to index 0, and the
    // target holds [191].
    list_transfer_head(list, target);
    assert_true(list_get_size(list) == 1, tc, format_msg("Expected that list has one item "),
                __FILE__, __LINE__);
    assert_true(list_get_size(target) == 1, tc,
                format_msg("Expected that target list has one item "), __FILE__, __LINE__);
    assert_true(list_get_at(target, 0) == 191, tc,
                format_msg("Expected that target list got the 1st item"), __FILE__, __LINE__);
    assert_true(list_get_at(list, 0) == 192, tc,
                format_msg("Expected that list kept the other item"), __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &target, 4);
}

void test_list_transfer_head__shall_transfer_multiple_items_one_by_one(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList target = _assert_new_valid_list(tc);
    insert_values(list, {201, 202, 203, 204, 205});
    // Each call takes the current head and adds it at the target's end, so three calls carry over
    // 201, 202 and 203 in their old order. Adding at the front would give 203, 202, 201.
    list_transfer_head(list, target);
    list_transfer_head(list, target);
    list_transfer_head(list, target);
    assert_true(list_get_size(list) == 2, tc, format_msg("Expected that list has two items left "),
                __FILE__, __LINE__);
    assert_true(list_get_size(target) == 3, tc,
                format_msg("Expected that target list has three items "), __FILE__, __LINE__);
    assert_true(list_get_at(target, 0) == 201, tc,
                format_msg("Expected that target list got the 1st item"), __FILE__, __LINE__);
    assert_true(list_get_at(target, 1) == 202, tc,
                format_msg("Expected that target list got the 2nd item"), __FILE__, __LINE__);
    assert_true(list_get_at(target, 2) == 203, tc,
                format_msg("Expected that target list got the 3rd item"), __FILE__, __LINE__);
    // After three transfers the remaining values have moved up by three: 204 from index 3 to 0 and
    // 205 from index 4 to 1.
    assert_true(list_get_at(list, 0) == 204, tc, format_msg("Expected that list kept the 4th item"),
                __FILE__, __LINE__);
    assert_true(list_get_at(list, 1) == 205, tc, format_msg("Expected that list kept the 5th item"),
                __FILE__, __LINE__);
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &target, 4);
}

void test_list_transfer_head__shall_ignore_invalid_lists(TestCase* tc) {
    IntList list = _assert_reset_and_new_valid_list(tc);
    IntList target = _assert_new_valid_list(tc);
    // Each side is null once while the other is valid. Both lists are empty at this time, so the
    // releases below have just two records to free and stay under the limit of 4.
    list_transfer_head(nullptr, target);
    list_transfer_head(list, nullptr);
    _assert_free_valid_list(tc, &list, 4);
    _assert_free_valid_list(tc, &target, 4);
}
