// vetkit_run_options.cpp - vetkit_main's --shard, --color, --shuffle, --seed, --repeat and --time,
// and the run they make of the selected tests.
#include "vetkit_run_options.h"
#include "vetkit.h"
#include "vetkit_run.h"
#include "vetkit_shuffle.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Largest count that make_run_plan accepts for --repeat; both ends of the range, 1 and this, are
// allowed.
constexpr int MAX_REPEAT = 1000000;
constexpr std::string_view SHUFFLE_OPTION = "--shuffle";
constexpr std::string_view TIME_OPTION = "--time";
constexpr std::string_view SHARD_OPTION = "--shard";
constexpr std::string_view COLOUR_OPTION = "--color";
constexpr std::string_view SEED_OPTION = "--seed";
constexpr std::string_view REPEAT_OPTION = "--repeat";
// The names is_run_option recognises with a value. The table in read_run_option must hold the same
// four: a name in only one of the two would be recognised by one function and not by the other.
constexpr std::string_view VALUE_OPTION_NAMES[] = {SHARD_OPTION, COLOUR_OPTION, SEED_OPTION,
                                                   REPEAT_OPTION};
// "Shuffled with seed " takes 19 characters, so with 20 digits and the closing null the longest
// line needs 40 bytes. A longer text in run_plan has to be checked against this, since snprintf
// would cut the seed short.
constexpr std::size_t SEED_LINE_SIZE = 48; // the text and the 20 digits of a 64-bit seed

// Says on standard error what is wrong with `arg`; returns WRONG for the caller to return.
vetkit::OptionRead wrong_option(const char* program, const char* arg, const char* why) {
    vetkit::tell_wrong_argument(program, arg, why);
    return vetkit::OptionRead::WRONG;
}

// A value option `name` given as "NAME VALUE" or "NAME=VALUE": its value, or null for another
// argument. `missing` tells that the argument is the option but its value is missing.
const char* option_value(int argc, char** argv, int& i, std::string_view name, bool& missing) {
    const std::string_view arg = argv[i];
    missing = false;
    if (arg == name) {
        if (i + 1 == argc) {
            missing = true;
            return nullptr;
        }
        // Moves the caller's index onto the value, so that the value isn't read again as an
        // argument. Whatever follows is taken: "--seed --shuffle" gives the seed "--shuffle",
        // which only make_run_plan refuses. In the "NAME=VALUE" form the index stays put.
        return argv[++i];
    }
    // The size test comes first, so the character after the name exists when it is compared with
    // '='. "--seeds" is no match, while "--seed=" yields an empty value, not null, and so counts
    // as given.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return argv[i] + name.size() + 1;
    }
    return nullptr;
}

// Reads the whole of `text` as a decimal number of type T; false for anything else.
template <typename T> bool read_number(const char* text, T& value) {
    const std::string_view digits = text;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars skips no blanks and takes no '+', and reports a number too large for T as an
    // error. For "12x" it succeeds but stops at 'x', short of the end, so the whole text is
    // refused.
    return error == std::errc{} && stop == end && !digits.empty();
}

// Says on standard error why the environment is wrong; returns false for the caller to return.
bool wrong_environment(const char* program, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return false;
}

// Says on standard error why an option's value is wrong; returns false for the caller to return.
bool wrong_plan(const char* program, const std::string& why) {
    std::fprintf(stderr, "%s: %s (--help lists the options)\n", program, why.c_str());
    return false;
}

} // namespace

namespace vetkit {

void tell_wrong_argument(const char* program, const char* arg, const char* why) {
    std::fprintf(stderr, "%s: \"%s\": %s (--help lists the options)\n", program, arg, why);
}

const char* const RUN_OPTIONS_HELP =
    "  --shard INDEX/COUNT run only the share INDEX (from 0) of COUNT shards: the selected\n"
    "                      tests at positions INDEX, INDEX + COUNT, ... Without it the shard\n"
    "                      comes from GTEST_SHARD_INDEX and GTEST_TOTAL_SHARDS, or\n"
    "                      TEST_SHARD_INDEX and TEST_TOTAL_SHARDS; --list lists every\n"
    "                      selected test whatever the shard\n"
    "  --shuffle           run the tests in a random order, printed as its seed\n"
    "  --seed S            with --shuffle: the order of seed S, a whole number\n"
    "  --repeat N          run the tests N times, each run with its report (and order)\n"
    "  --time              end each test's verdict line with its time: \" (<n> ms)\"\n"
    "  --color WHEN        colour in the report: auto (the default: when standard output is a\n"
    "                      terminal and TERM is not dumb, or CLICOLOR_FORCE is set and not 0;\n"
    "                      never when NO_COLOR is set and not empty), always or never\n";

// Recognises an option without consuming it or checking its value. For "--seed=5" the rest after
// the name is "=5", a match; for "--seeds" it is "s", none. The two flags are compared whole, so
// "--shuffle=1" isn't one of them.
bool is_run_option(std::string_view arg) {
    if (arg == SHUFFLE_OPTION || arg == TIME_OPTION) {
        return true;
    }
    return std::ranges::any_of(VALUE_OPTION_NAMES, [arg](std::string_view name) {
        return arg == name || (arg.starts_with(name) && arg.substr(name.size()).starts_with('='));
    });
}

// Stores values as pointers into argv, unchecked, so argv must outlive `options`; make_run_plan
// judges them later. After TAKEN, `i` stands on the last argument used, and the caller's own step
// leads to the next.
OptionRead read_run_option(int argc, char** argv, int& i, RunOptions& options,
                           const char* program) {
    // Kept before option_value can move `i`, so that a message about a repeated option names the
    // option and not its value.
    const char* const arg = argv[i];
    if (std::string_view(arg) == SHUFFLE_OPTION) {
        if (options.shuffle) {
            return wrong_option(program, arg, "given twice");
        }
        options.shuffle = true;
        return OptionRead::TAKEN;
    }
    if (std::string_view(arg) == TIME_OPTION) {
        if (options.time) {
            return wrong_option(program, arg, "given twice");
        }
        options.time = true;
        return OptionRead::TAKEN;
    }
    struct ValueOption {
        std::string_view name;
        // A pointer to the field of RunOptions that receives the value, so that one loop serves
        // all four options.
        const char* RunOptions::*value;
        const char* needs;
    };
    const ValueOption value_options[] = {
        {SHARD_OPTION, &RunOptions::shard, "needs its INDEX/COUNT"},
        {COLOUR_OPTION, &RunOptions::colour, "needs auto, always or never"},
        {SEED_OPTION, &RunOptions::seed, "needs its seed"},
        {REPEAT_OPTION, &RunOptions::repeat, "needs its count"},
    };
    for (const ValueOption& option : value_options) {
        bool missing = false;
        const char* const value = option_value(argc, argv, i, option.name, missing);
        // Tested before the null check, because option_value returns null both for a missing value
        // and for another argument.
        if (missing) {
            return wrong_option(program, arg, option.needs);
        }
        if (value == nullptr) {
            continue;
        }
        // Null means not given yet, so "--seed 1 --seed=2" is refused whichever forms are mixed.
        if (options.*option.value != nullptr) {
            return wrong_option(program, arg, "given twice");
        }
        options.*option.value = value;
        return OptionRead::TAKEN;
    }
    return OptionRead::NOT_OURS;
}

// Stops at the first thing wrong, having told it on standard error; `plan` may then be partly
// filled and must not be run. Without --repeat, the count that `plan` came with stands.
bool make_run_plan(const RunOptions& options, const char* program, RunPlan& plan) {
    std::string why;
    // The option wins: when it is given, the environment's shard isn't read at all.
    if (options.shard != nullptr) {
        if (!parse_shard(options.shard, plan.shard, why)) {
            return wrong_plan(program, "--shard \"" + std::string(options.shard) + "\": " + why);
        }
    } else if (!shard_from_environment(plan.shard, why)) {
        return wrong_environment(program, why);
    }
    ColourChoice colour = ColourChoice::AUTO;
    if (options.colour != nullptr && !parse_colour_choice(options.colour, colour)) {
        return wrong_plan(program, "--color \"" + std::string(options.colour) +
                                       "\": not auto, always or never");
    }
    plan.colour = report_in_colour(colour);
    plan.shuffle = options.shuffle;
    plan.times = options.time;
    if (options.seed != nullptr) {
        if (!options.shuffle) {
            return wrong_plan(program, "--seed: given without --shuffle");
        }
        if (!read_number(options.seed, plan.seed)) {
            return wrong_plan(program, "--seed \"" + std::string(options.seed) +
                                           "\": not a whole number from 0 to " +
                                           std::to_string(UINT64_MAX));
        }
    } else if (options.shuffle) {
        plan.seed = fresh_seed();
    }
    // The range is compared only once the number was read. "0" reads well and is still refused.
    if (options.repeat != nullptr && (!read_number(options.repeat, plan.repeat) ||
                                      plan.repeat < 1 || plan.repeat > MAX_REPEAT)) {
        return wrong_plan(program, "--repeat \"" + std::string(options.repeat) +
                                       "\": not a whole number from 1 to " +
                                       std::to_string(MAX_REPEAT));
    }
    // Comes last, so that a wrong option ends the call before any status file is written.
    if (!write_shard_status_files(why)) {
        return wrong_environment(program, why);
    }
    return true;
}

// A failed repetition doesn't stop the later ones; the result is true only when no repetition had
// a failed test.
bool run_plan(const std::vector<int>& selected, const RunPlan& plan, RunRepetition run,
              void* context) {
    // Dealt before any shuffling: the seed changes the order within the share, not which tests
    // belong to it.
    const std::vector<int> share = deal_shard(selected, plan.shard);
    // Declared outside the block that fills it, because the report style only borrows the text and
    // needs it until the last run is over.
    char seed_line[SEED_LINE_SIZE];
    ReportStyle style{plan.colour, nullptr, plan.times};
    if (plan.shuffle) {
        std::snprintf(seed_line, sizeof seed_line, "Shuffled with seed %" PRIu64, plan.seed);
        style.after_banner = seed_line;
    }
    // One sequence for every repetition: each has an order of its own, all drawn from the seed.
    ShuffleSource source(plan.seed);
    bool all_passed = true;
    set_report_style(style);
    for (int repetition = 0; repetition < plan.repeat; ++repetition) {
        // Each repetition starts from the share's own order, so its shuffle depends on the
        // source's state alone and not on the order before it.
        std::vector<int> order = share;
        if (plan.shuffle) {
            shuffle(order, source);
        }
        run(order.data(), static_cast<int>(order.size()), context);
        // Read straight after each run, as the next one judges the tests afresh. A failure
        // followed by a pass still leaves false.
        all_passed = all_passed && get_failed_test_count() == 0;
    }
    // run_tests called after it keeps its colours.
    set_report_style(ReportStyle{});
    return all_passed;
}

} // namespace vetkit
