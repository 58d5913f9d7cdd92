// scripted_clock.cpp - the replacement of libc's clock() that hands out scripted
// readings and counts the calls.
#include "scripted_clock.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

constexpr std::size_t MAX_READINGS = 16;
constexpr std::clock_t NO_READING = static_cast<std::clock_t>(-1);

std::clock_t scripted[MAX_READINGS];
std::size_t scripted_count;
int reads;

} // namespace

// std::clock_t clock(): the linker sends every call here.
extern "C" std::clock_t __wrap_clock();

extern "C" std::clock_t __wrap_clock() {
    const int index = reads++;
    return static_cast<std::size_t>(index) < scripted_count ? scripted[index] : NO_READING;
}

void script_clock(std::initializer_list<std::clock_t> readings) {
    if (readings.size() > MAX_READINGS) {
        throw std::length_error("too many scripted clock readings");
    }
    std::copy(readings.begin(), readings.end(), scripted);
    scripted_count = readings.size();
    reads = 0;
}

int clock_reads() {
    return reads;
}
