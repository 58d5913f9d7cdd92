// sorting_criteria.h - the ordering predicates that parameterise every sort and binary search.
#pragma once

// True when `fst` may stand before `snd` in the wanted order. A criterion must not throw: the
// sorts are not written to unwind, and some hold values aside while they call it.
using criterion_fn = bool(int fst, int snd);

// fst <= snd
bool is_in_asc_order(int fst, int snd);

// fst >= snd
bool is_in_desc_order(int fst, int snd);
