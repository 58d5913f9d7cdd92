// known_order.h - private: recognises the two known criteria, so that sorts and searches can
// compare inline where the result is the same as calling them.
#pragma once

#include "sorting_criteria.h"

#include <climits>

// "Must stand strictly before" for is_in_asc_order: the negation of criterion(snd, fst).
struct AscendingLess {
    // A value that no value must precede, for padding.
    static constexpr int LAST = INT_MAX;
    bool operator()(int fst, int snd) const {
        return fst < snd;
    }
};

// "Must stand strictly before" for is_in_desc_order.
struct DescendingLess {
    static constexpr int LAST = INT_MIN;
    bool operator()(int fst, int snd) const {
        return fst > snd;
    }
};

// Calls `visit` with the comparison of `criterion` and returns true when it is one of the two
// known criteria; returns false, calling nothing, for any other.
// cppcheck-suppress constParameter ; a pointer to a function has nothing to make const
template <typename Visit> bool visit_known_order(criterion_fn* criterion, Visit&& visit) {
    if (criterion == is_in_asc_order) {
        visit(AscendingLess{});
        return true;
    }
    if (criterion == is_in_desc_order) {
        visit(DescendingLess{});
        return true;
    }
    return false;
}

// The criterion itself, called through its pointer: for any criterion that is not known.
struct CallCriterion {
    criterion_fn* criterion;
    bool operator()(int fst, int snd) const {
        return criterion(fst, snd);
    }
};

// criterion(fst, snd) of a known criterion, from its comparison: fst may stand before snd.
template <typename Less> struct MayPrecede {
    Less less;
    bool operator()(int fst, int snd) const {
        return !less(snd, fst);
    }
};

// Calls `run` with a callable that answers criterion(fst, snd): inlined for the two known
// criteria, the criterion itself for any other, which so sees exactly the calls `run` makes.
template <typename Run> void with_criterion(criterion_fn* criterion, Run&& run) {
    if (!visit_known_order(criterion, [&](auto less) { run(MayPrecede<decltype(less)>{less}); })) {
        run(CallCriterion{criterion});
    }
}
