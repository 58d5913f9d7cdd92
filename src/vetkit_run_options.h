// vetkit_run_options.h - private: vetkit_main's options of how the selected tests run: the shard,
// the colour, a shuffled order, repetitions and the tests' times.
#pragma once

#include "vetkit_colour.h"
#include "vetkit_shard.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vetkit {

// The options as given, each null (or false) when absent.
struct RunOptions {
    const char* shard = nullptr;
    const char* colour = nullptr;
    const char* seed = nullptr;
    const char* repeat = nullptr;
    bool shuffle = false;
    bool time = false;
};

// What read_run_option made of an argument.
enum class OptionRead { NOT_OURS, TAKEN, WRONG };

// The help lines of these options.
extern const char* const RUN_OPTIONS_HELP;

// True for one of these options, alone or with its "=VALUE".
bool is_run_option(std::string_view arg);

// Takes argv[i] into `options` when it is one of these options, moving `i` past a value given
// as the next argument; WRONG when it is malformed, with the argument named on standard error
// after `program`.
OptionRead read_run_option(int argc, char** argv, int& i, RunOptions& options, const char* program);

// The checked options: this run's share, colour, order and number of repetitions.
struct RunPlan {
    Shard shard;
    bool colour = true;
    bool shuffle = false;
    std::uint64_t seed = 0;
    int repeat = 1;
    bool times = false;
};

// Says on standard error, after `program`, which argument of vetkit_main's command line is wrong
// and why, pointing to --help: the one form of every such message.
void tell_wrong_argument(const char* program, const char* arg, const char* why);

// Checks `options` against each other and the sharding variables of the environment and, when
// all is right, creates the shard status files and fills `plan`; false, with the reason on
// standard error after `program`, for a wrong command line.
bool make_run_plan(const RunOptions& options, const char* program, RunPlan& plan);

// Runs one repetition: the `count` table indices of `indices`, in that order, with its report.
using RunRepetition = void (*)(const int* indices, int count, void* context);

// Runs this run's share of `selected` (table indices in registration order) as `plan` says, each
// repetition through `run` with `context`, its report in the plan's style; true when no test of
// any repetition failed. The runs after it write their reports in the default style again.
bool run_plan(const std::vector<int>& selected, const RunPlan& plan, RunRepetition run,
              void* context);

} // namespace vetkit
