// adversary.h - a comparison that decides its answers lazily, so that every pivot a quick sort
// picks turns out as bad as it can (after McIlroy's "killer adversary for quicksort").
//
// The values to sort are ids 0..count-1. Each id starts undecided ("gas"), which ranks behind
// every decided one. When two undecided ids meet, one of them is decided: it takes the next
// rank, before every id still undecided. The one decided is the likely pivot, the undecided id
// that met a decided one most recently, so the pivot ranks before nearly all of its range and
// its partition is lopsided. Every answer is consistent with one total order, the ranks, fixed
// as the game goes, so a correct sort still sorts.
#pragma once

#include <climits>
#include <cmath>
#include <vector>

namespace adversary {

// A fresh game over the ids 0..count-1, every id undecided; the call count starts at 0.
void start(int count);

// A game over the ids 0..count-1 already decided: id i ranks i, so the comparisons are plain
// ascending order by id; the call count starts at 0.
void start_decided(int count);

// Decides `id` now, if it is still undecided: it takes the next rank. Deciding the first two
// ids in reverse makes a sort's look for an already ordered input stop at once.
void decide(int id);

// The ids 0..count-1 in ascending order, the values to sort.
std::vector<int> ids(int count);

// Comparisons made since the last start, by either form below.
long long calls();

// The criterion form: true when `fst` may stand before `snd`.
bool criterion(int fst, int snd);

// The strict form for sorts that take a comparison object: `fst` must stand before `snd`.
// LAST is no id and stands behind every id, as padding that sorts last.
struct Less {
    static constexpr int LAST = INT_MAX;
    bool operator()(int fst, int snd) const;
};

// Comparisons that a sort of `count` ids may make against the game, 4 n log2 n: about twice what
// a sort with O(n log n) worst case needs (std::sort's introsort needs about 3 n log2 n); a
// quadratic one exceeds it as n grows.
inline double budget(int count) {
    return 4.0 * count * std::log2(count);
}

// True when `values` holds every id of the game once, in the order of their ranks (undecided
// ids rank behind every decided one, and equal to one another).
bool is_sorted_permutation(const std::vector<int>& values);

} // namespace adversary
