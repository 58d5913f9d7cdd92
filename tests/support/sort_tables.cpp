// sort_tables.cpp - the counting criteria that the library does not recognise.
#include "sort_tables.h"

namespace {

long calls = 0;

} // namespace

bool unrecognised_asc(int fst, int snd) {
    ++calls;
    return fst <= snd;
}

bool unrecognised_desc(int fst, int snd) {
    ++calls;
    return fst >= snd;
}

long unrecognised_calls() {
    return calls;
}

void reset_unrecognised_calls() {
    calls = 0;
}
