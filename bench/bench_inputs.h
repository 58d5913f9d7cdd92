// bench_inputs.h - the value patterns the benchmarks sort and search, and lists kept across runs.
#pragma once

#include "list_types.h"

#include <random>
#include <vector>

enum class Pattern { RANDOM, ORDERED, REVERSED, REPEATED, EQUAL, ORGAN_PIPE };

// Short name of a pattern as it appears in benchmark names.
const char* pattern_name(Pattern pattern);

// `count` values of `pattern`, the same for every call with the same arguments.
std::vector<int> make_values(Pattern pattern, int count);

// Whether the pattern is drawn at random. Such inputs are drawn afresh for every run of a
// benchmark: on one input sorted again and again a branch predictor learns the input, and
// branching code would look faster than it is.
bool is_drawn(Pattern pattern);

// Replaces `values` with new ones of the drawn `pattern`, taken from `generator`; benchmarks
// that start from the same generator see the same sequence of inputs.
void redraw(Pattern pattern, std::vector<int>& values, std::mt19937& generator);

// A list that holds room for at least `count` values, kept for the whole run: filling a list
// from empty copies its buffer at every 64-slot step, which need be paid only once per size.
IntList reusable_list(int count);

// Empties `list` and appends `values`; the list has room for them, so nothing is allocated.
void refill(IntList list, const std::vector<int>& values);
