// known_criteria_seam.cpp - the wrapped criteria behind known_criteria_seam.h.
#include "known_criteria_seam.h"

namespace {

criterion_fn* asc_stand_in = nullptr;
criterion_fn* desc_stand_in = nullptr;

} // namespace

// bool is_in_asc_order(int fst, int snd)
extern "C" bool __real__Z15is_in_asc_orderii(int fst, int snd);
extern "C" bool __wrap__Z15is_in_asc_orderii(int fst, int snd) {
    // Looked up on each call, so a change applies from the next comparison on.
    return asc_stand_in != nullptr ? asc_stand_in(fst, snd)
                                   : __real__Z15is_in_asc_orderii(fst, snd);
}

// bool is_in_desc_order(int fst, int snd)
extern "C" bool __real__Z16is_in_desc_orderii(int fst, int snd);
extern "C" bool __wrap__Z16is_in_desc_orderii(int fst, int snd) {
    return desc_stand_in != nullptr ? desc_stand_in(fst, snd)
                                    : __real__Z16is_in_desc_orderii(fst, snd);
}

void set_known_criteria_stand_ins(criterion_fn* asc, criterion_fn* desc) {
    asc_stand_in = asc;
    desc_stand_in = desc;
}

bool real_is_in_asc_order(int fst, int snd) {
    return __real__Z15is_in_asc_orderii(fst, snd);
}

bool real_is_in_desc_order(int fst, int snd) {
    return __real__Z16is_in_desc_orderii(fst, snd);
}
