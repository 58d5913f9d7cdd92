// leaderboard_tests.cpp - the leaderboard's VetKit suite: order, ranks, entering and memory.
#include "leaderboard_tests.h"

#include "leaderboard.h"

#include <listlab/allocator.h>
#include <listlab/list.h>
#include <listlab/vetkit.h>

namespace {

// The scores are out of order and hold 85 twice; the board made from them reads 92, 85, 85, 70,
// 60, and every expectation below is worked out from that.
constexpr int SCORES[] = {70, 92, 85, 60, 85};
// Has to match the length of SCORES, because the array reaches leaderboard_make as a pointer and a
// separate count.
constexpr int SCORE_COUNT = 5;

// The caller owns the board and ends its test with list_release, or its blocks stay live in the
// tracker.
IntList make_board() {
    return leaderboard_make(SCORES, SCORE_COUNT);
}

// `expected` must hold at least `count` values. The size is compared as well because the loop
// alone would not notice extra scores behind the last expected one.
void assert_board(IntList board, const int* expected, int count, TestCase* tc) {
    assert_equals(count, list_get_size(board), tc, format_msg("board size"), __FILE__, __LINE__);
    for (int i = 0; i < count; ++i) {
        assert_equals(expected[i], list_get_at(board, static_cast<unsigned int>(i)), tc,
                      format_msg("score at %d", i), __FILE__, __LINE__);
    }
}

void test_leaderboard_make__shall_order_best_first(TestCase* tc) {
    IntList board = make_board();
    constexpr int expected[] = {92, 85, 85, 70, 60};
    assert_board(board, expected, SCORE_COUNT, tc);
    list_release(&board);
}

void test_leaderboard_rank__shall_give_ties_the_first_holders_rank(TestCase* tc) {
    IntList board = make_board();
    assert_equals(1, leaderboard_rank(board, 92), tc, format_msg("best"), __FILE__, __LINE__);
    assert_equals(2, leaderboard_rank(board, 85), tc, format_msg("tie"), __FILE__, __LINE__);
    // Both 85s count: four scores beat 60, so its rank is 5, although only three distinct values
    // stand above it.
    assert_equals(5, leaderboard_rank(board, 60), tc, format_msg("last"), __FILE__, __LINE__);
    list_release(&board);
}

void test_leaderboard_rank__shall_give_a_new_score_its_place(TestCase* tc) {
    IntList board = make_board();
    constexpr int scores[] = {100, 90, 80, 65, 10};
    // A rank is one more than the number of better scores: 80 is beaten by 92, 85 and 85, which
    // gives 4. Asking must not enter the score, or 100 would push 90 down to rank 3.
    constexpr int ranks[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        assert_equals(ranks[i], leaderboard_rank(board, scores[i]), tc,
                      format_msg("rank of %d", scores[i]), __FILE__, __LINE__);
    }
    list_release(&board);
}

void test_leaderboard_enter__shall_keep_best_first(TestCase* tc) {
    IntList board = make_board();
    leaderboard_enter(board, 85);
    leaderboard_enter(board, 99);
    leaderboard_enter(board, 1);
    // The three entries cover the middle beside equal scores, the front and the end.
    constexpr int expected[] = {99, 92, 85, 85, 85, 70, 60, 1};
    assert_board(board, expected, 8, tc);
    list_release(&board);
}

void test_leaderboard__shall_give_back_all_memory(TestCase* tc) {
    // Taken before the board exists, so blocks already live elsewhere cancel out of the
    // comparison.
    const int live_before = mem_get_allocated_block_cnt();
    IntList board = make_board();
    leaderboard_enter(board, 50);
    // Without this check the final comparison would also pass if the board bypassed the tracker.
    assert_true(mem_get_allocated_block_cnt() > live_before, tc,
                format_msg("the board takes its memory from the tracker"), __FILE__, __LINE__);
    list_release(&board);
    assert_equals(live_before, mem_get_allocated_block_cnt(), tc, format_msg("blocks live after"),
                  __FILE__, __LINE__);
}

} // namespace

void register_leaderboard_tests() {
    // The name is a separate string, so renaming a test means changing both arguments.
    add_test(test_leaderboard_make__shall_order_best_first,
             "test_leaderboard_make__shall_order_best_first");
    add_test(test_leaderboard_rank__shall_give_ties_the_first_holders_rank,
             "test_leaderboard_rank__shall_give_ties_the_first_holders_rank");
    add_test(test_leaderboard_rank__shall_give_a_new_score_its_place,
             "test_leaderboard_rank__shall_give_a_new_score_its_place");
    add_test(test_leaderboard_enter__shall_keep_best_first,
             "test_leaderboard_enter__shall_keep_best_first");
    add_test(test_leaderboard__shall_give_back_all_memory,
             "test_leaderboard__shall_give_back_all_memory");
}
