// recording_criteria.h - the two orders as criteria that the library does not recognise and that
// record every call, so that a test sees the comparisons a sort or search makes in their order.
#pragma once

#include <utility>
#include <vector>

// Calls of the recording criteria, as (fst, snd), in the order they were made.
using CriterionCalls = std::vector<std::pair<int, int>>;

// fst <= snd and fst >= snd, each call recorded.
bool recording_asc(int fst, int snd);
bool recording_desc(int fst, int snd);

// The calls since the last reset, in order.
const CriterionCalls& recorded_criterion_calls();
void reset_recorded_criterion_calls();
