// vetkit_sweep.h - private: the refusal sweep, which runs each selected test again with each of
// its allocation calls refused in turn and names every crash, leak or bad release that follows.
#pragma once

#include <cstdint>
#include <string_view>

namespace vetkit {

// What vetkit_main's --refusal-* options asked of the sweep.
struct SweepOptions {
    bool enabled;       // --refusal-sweep
    int refuse_at;      // --refusal-at: only this point of each test; 0 for every point
    int limit;          // --refusal-limit: at most this many points of each test; 0 for all
    bool seed_given;    // --refusal-seed was given
    std::uint64_t seed; // --refusal-seed: draws the points under a limit
};

// True for each of the --refusal-* options, which cannot be a --filter's PATTERNS.
bool is_sweep_option(std::string_view arg);

// Reads the --refusal-* option at argv[index] into `options`, moving `index` past a value it
// takes; false when argv[index] is no such option. A wrong value sets `why` to the reason.
bool take_sweep_option(int argc, char** argv, int& index, SweepOptions& options, const char*& why);

// Why the options cannot go together, or null when they can. `filtered`: --filter was given.
const char* sweep_options_problem(const SweepOptions& options, bool filtered);

// Runs the entries at the `count` table indices of `indices` with the usual report, each
// followed by its refusal runs: their findings are failure lines of the test, a line after its
// mark sums its sweep, and the summary adds the total of runs.
void run_sweep(const int* indices, int count, const SweepOptions& options);

} // namespace vetkit
