// recording_criteria.cpp - the record behind recording_criteria.h.
#include "recording_criteria.h"

namespace {

// Both criteria append here, so their calls form one sequence in call order, and it grows until
// reset_recorded_criterion_calls empties it.
CriterionCalls calls;

} // namespace

bool recording_asc(int fst, int snd) {
    calls.emplace_back(fst, snd);
    return fst <= snd;
}

bool recording_desc(int fst, int snd) {
    calls.emplace_back(fst, snd);
    return fst >= snd;
}

const CriterionCalls& recorded_criterion_calls() {
    return calls;
}

void reset_recorded_criterion_calls() {
    calls.clear();
}
