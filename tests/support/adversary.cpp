// adversary.cpp - the lazily deciding comparison of adversary.h.
#include "adversary.h"

#include <cstddef>

namespace adversary {
namespace {

struct Game {
    // rank[id]; undecided ids hold `gas`, which is larger than every rank given out.
    std::vector<int> rank;
    int gas = 0;
    int decided = 0;
    // The undecided id that met a decided one most recently: the sort's likely pivot.
    int candidate = -1;
    long long calls = 0;
};

Game game;

void give_rank(int id) {
    game.rank[static_cast<std::size_t>(id)] = game.decided++;
}

int rank_of(int id) {
    return game.rank[static_cast<std::size_t>(id)];
}

// The ranks' difference fst - snd, after deciding what the comparison needs decided.
int compare(int fst, int snd) {
    ++game.calls;
    if (rank_of(fst) == game.gas && rank_of(snd) == game.gas) {
        give_rank(fst == game.candidate ? fst : snd);
    }
    if (rank_of(fst) == game.gas) {
        game.candidate = fst;
    } else if (rank_of(snd) == game.gas) {
        game.candidate = snd;
    }
    return rank_of(fst) - rank_of(snd);
}

} // namespace

void start(int count) {
    game = Game{};
    game.gas = count;
    game.rank.assign(static_cast<std::size_t>(count), count);
}

void start_decided(int count) {
    start(count);
    for (int id = 0; id < count; ++id) {
        give_rank(id);
    }
}

void decide(int id) {
    if (rank_of(id) == game.gas) {
        give_rank(id);
    }
}

std::vector<int> ids(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        values[static_cast<std::size_t>(id)] = id;
    }
    return values;
}

long long calls() {
    return game.calls;
}

bool criterion(int fst, int snd) {
    return compare(fst, snd) <= 0;
}

bool Less::operator()(int fst, int snd) const {
    if (fst == LAST || snd == LAST) {
        ++game.calls;
        return snd == LAST && fst != LAST;
    }
    return compare(fst, snd) < 0;
}

bool is_sorted_permutation(const std::vector<int>& values) {
    const int count = static_cast<int>(game.rank.size());
    if (static_cast<int>(values.size()) != count) {
        return false;
    }
    std::vector<bool> seen(values.size(), false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int id = values[i];
        if (id < 0 || id >= count || seen[static_cast<std::size_t>(id)]) {
            return false;
        }
        seen[static_cast<std::size_t>(id)] = true;
        if (i > 0 && rank_of(values[i - 1]) > rank_of(id)) {
            return false;
        }
    }
    return true;
}

} // namespace adversary
