// leaderboard_app.cpp - prints a high-score board and the rank that a new score takes on it.
//
// Usage: leaderboard_app NEW_SCORE [SCORE...]; without scores the board holds ten random ones.
#include "leaderboard.h"

#include <listlab/allocator.h>
#include <listlab/list.h>
#include <listlab/sorting.h>
#include <listlab/sorting_criteria.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int RANDOM_BOARD_SIZE = 10;

bool read_score(const char* text, int& score) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < -1000000000 || value > 1000000000) {
        return false;
    }
    score = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> scores(static_cast<std::size_t>(argc > 1 ? argc - 1 : 1));
    for (int i = 1; i < argc; ++i) {
        if (!read_score(argv[i], scores[static_cast<std::size_t>(i - 1)])) {
            std::fprintf(stderr, "leaderboard_app: not a score: %s\n", argv[i]);
            return 2;
        }
    }
    if (argc < 2) {
        std::fputs("usage: leaderboard_app NEW_SCORE [SCORE...]\n", stderr);
        return 2;
    }
    const int new_score = scores.front();
    IntList board = nullptr;
    if (argc == 2) {
        // The front end fills the list (seeded from the clock) and sorts it.
        board = list_obtain();
        init_list_random(board, RANDOM_BOARD_SIZE);
        sort_list(board, INSERTION_SORT, is_in_desc_order);
    } else {
        board = leaderboard_make(scores.data() + 1, argc - 2);
    }
    print_list("Board: ", board);
    std::printf("A score of %d takes rank %d\n", new_score, leaderboard_rank(board, new_score));
    leaderboard_enter(board, new_score);
    print_list("Board: ", board);
    list_release(&board);

    // Every block that the list took went back through the tracker.
    const int live_blocks = mem_get_allocated_block_cnt();
    std::printf("Live blocks: %d\n", live_blocks);
    return live_blocks == 0 ? 0 : 1;
}
