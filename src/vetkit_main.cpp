// vetkit_main.cpp - the whole main of a test program: its command line, the listing and the
// filtered run.
#include "vetkit.h"
#include "vetkit_filter.h"
#include "vetkit_marks.h"
#include "vetkit_process.h"
#include "vetkit_run.h"
#include "vetkit_run_options.h"
#include "vetkit_side.h"
#include "vetkit_sweep.h"
#include "vetkit_test_protocol.h"
#include "vetkit_xml_output.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// vetkit_main's exit statuses, help and messages.
constexpr int EXIT_ALL_PASSED = 0;
constexpr int EXIT_TEST_FAILED = 1;
constexpr int EXIT_WRONG_COMMAND_LINE = 2;
constexpr int EXIT_TESTS_LOST = 2;
constexpr const char* DEFAULT_PROGRAM_NAME = "vetkit_main";
constexpr const char* NULL_TEXT = "(null)";
constexpr const char* NO_MATCH_TEXT = "%s: no test matches --filter \"%s\"\n";
constexpr const char* UNWRITTEN_TEXT = "%s: the %s could not be written to standard output\n";
constexpr const char* HELP_TEXT =
    "usage: %s [--list] [--filter PATTERNS] [--shard INDEX/COUNT]\n"
    "       [--shuffle [--seed S]] [--repeat N] [--color WHEN] [--time]\n"
    "       [--refusal-sweep [--refusal-at K] [--refusal-limit M [--refusal-seed S]]] [--help]\n"
    "Runs the program's VetKit tests in registration order and prints the report on standard\n"
    "output.\n"
    "\n"
    "  --list              print the names of the tests, one a line, and run nothing\n"
    "  --filter PATTERNS   run (with --list: list) only the tests whose names match PATTERNS,\n"
    "  --filter=PATTERNS   ':'-separated globs (* any text, ? any one character), optionally\n"
    "                      followed by '-' and the globs of the tests to leave out:\n"
    "                      'test_p*', '*-test_slow*:test_net*'. A name without any of *?:-\n"
    "                      selects that test; put ? in place of each of them in a name that\n"
    "                      holds them\n"
    "%s"
    "  --refusal-sweep     run each test again with each of its allocation calls refused,\n"
    "                      once and from there on, and report what crashed, threw, leaked or\n"
    "                      freed badly\n"
    "  --refusal-at K      refuse only call K (both ways) of the tests that --filter selects\n"
    "  --refusal-limit M   refuse at most M calls of each test, drawn at random\n"
    "  --refusal-seed S    draw those calls as the report's seed S drew them\n"
    "  --help              print this help and run nothing\n"
    "\n"
    "Exit status: 0 when every test run passed, 1 when a test failed, ended the process or its\n"
    "thread, or the report could not be written, 2 for a wrong command line, a --filter that\n"
    "selects no test or a wrong sharding variable included, or more tests registered than the\n"
    "table holds (nothing is run). A finding of the refusal sweep fails its test.\n"
    "\n"
    "With XML_OUTPUT_FILE set (a build system's test runner), the tests run in a child process\n"
    "and the run's JUnit XML is written to that file, however the child ends; the exit status is\n"
    "then 0 when every test passed or skipped itself, 1 when one failed, 2 when the run cannot\n"
    "be trusted (a test ended the child, the report is not whole, the file cannot be written).\n";

// What vetkit_main was asked to do; `program` names it in its messages.
struct CommandLine {
    const char* program;
    const char* filter;
    bool list;
    bool help;
    vetkit::RunOptions run;
    vetkit::SweepOptions sweep;
};

// Says on standard error which argument is wrong and why; returns false for the caller to return.
bool wrong_argument(const CommandLine& line, const char* arg, const char* why) {
    vetkit::tell_wrong_argument(line.program, arg, why);
    return false;
}

// True for an argument that is one of vetkit_main's own options, which cannot be a --filter's
// PATTERNS.
bool is_option(std::string_view arg) {
    return arg == "--list" || arg == "--help" || arg == "--filter" ||
           arg.starts_with("--filter=") || vetkit::is_run_option(arg) ||
           vetkit::is_sweep_option(arg);
}

// Reads the argument at argv[i] into `line`, moving `i` past a value it takes from the next one;
// false when it is wrong, which it has named.
bool read_argument(int argc, char** argv, int& i, CommandLine& line) {
    constexpr std::string_view FILTER_EQUALS = "--filter=";
    const char* const option = argv[i];
    const std::string_view arg = option;
    const vetkit::OptionRead run_option =
        vetkit::read_run_option(argc, argv, i, line.run, line.program);
    if (run_option != vetkit::OptionRead::NOT_OURS) {
        return run_option == vetkit::OptionRead::TAKEN;
    }
    const char* filter = nullptr;
    if (arg == "--list") {
        if (line.list) {
            return wrong_argument(line, option, "given twice");
        }
        line.list = true;
    } else if (arg == "--help") {
        line.help = true;
    } else if (arg == "--filter") {
        if (i + 1 == argc || is_option(argv[i + 1])) {
            return wrong_argument(line, option, "needs its PATTERNS");
        }
        filter = argv[++i];
    } else if (arg.starts_with(FILTER_EQUALS)) {
        filter = option + FILTER_EQUALS.size();
    } else if (const char* why = nullptr;
               !vetkit::take_sweep_option(argc, argv, i, line.sweep, why)) {
        return wrong_argument(line, option, "unknown argument");
    } else if (why != nullptr) {
        return wrong_argument(line, option, why);
    }
    if (filter != nullptr) {
        if (line.filter != nullptr) {
            return wrong_argument(line, option, "a second --filter");
        }
        line.filter = filter;
    }
    return true;
}

// Reads the options into `line`; false at the first wrong argument, which it has named.
bool parse_command_line(int argc, char** argv, CommandLine& line) {
    const char* const path = argc > 0 && argv[0] != nullptr ? argv[0] : DEFAULT_PROGRAM_NAME;
    const char* const slash = std::strrchr(path, '/');
    line.program = slash != nullptr ? slash + 1 : path;
    for (int i = 1; i < argc; ++i) {
        if (!read_argument(argc, argv, i, line)) {
            return false;
        }
    }
    if (const char* why = vetkit::sweep_options_problem(line.sweep, line.filter != nullptr)) {
        return wrong_argument(line, "--refusal-*", why);
    }
    return true;
}

// The table indices of the tests that `filter` selects, in registration order.
std::vector<int> selected_tests(const char* filter) {
    std::vector<int> selected;
    for (int i = 0; i < get_test_count(); ++i) {
        if (vetkit::filter_selects(filter, vetkit::test_at(i).name)) {
            selected.push_back(i);
        }
    }
    return selected;
}

// True, after saying so on standard error, when registrations were refused for a full table: a
// run or a list without them would look whole.
bool tests_were_lost(const CommandLine& line) {
    const int refused = vetkit::refused_count();
    if (refused == 0) {
        return false;
    }
    std::fprintf(stderr,
                 "%s: %d tests were registered, more than the %d that the table holds; the "
                 "first that did not fit is \"%s\". Nothing was run.\n",
                 line.program, get_test_count() + refused, get_test_count(),
                 vetkit::first_refused_name());
    return true;
}

// Writes out standard output; false, said on standard error, when what was written to it (`what`)
// could not all be.
bool written_out(const CommandLine& line, const char* what) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    std::fprintf(stderr, UNWRITTEN_TEXT, line.program, what);
    return false;
}

// One repetition of the run: with the refusal sweep when `sweep` (its SweepOptions) asks for it.
void run_repetition(const int* indices, int count, void* sweep) {
    const vetkit::SweepOptions& options = *static_cast<const vetkit::SweepOptions*>(sweep);
    if (options.enabled) {
        vetkit::run_sweep(indices, count, options);
    } else {
        vetkit::run_indices(indices, count);
    }
}

void list_tests(const std::vector<int>& selected) {
    for (const int index : selected) {
        const char* const name = vetkit::test_at(index).name;
        std::puts(name != nullptr ? name : NULL_TEXT);
    }
}

} // namespace

int vetkit_main(int argc, char** argv) {
    vetkit::take_marks_from_environment();
    CommandLine line{};
    if (!parse_command_line(argc, argv, line)) {
        return EXIT_WRONG_COMMAND_LINE;
    }
    if (line.help) {
        std::printf(HELP_TEXT, line.program, vetkit::RUN_OPTIONS_HELP);
        std::fflush(stdout);
        return EXIT_ALL_PASSED;
    }
    if (tests_were_lost(line)) {
        return EXIT_TESTS_LOST;
    }
    vetkit::RunPlan plan;
    if (!vetkit::make_run_plan(line.run, line.program, plan)) {
        return EXIT_WRONG_COMMAND_LINE;
    }
    // A build system's filter stands for a --filter not given; one that selects nothing passes.
    const char* const filter = line.filter != nullptr ? line.filter : vetkit::build_system_filter();
    const std::vector<int> selected = selected_tests(filter);
    if (line.filter != nullptr && selected.empty()) {
        // Most likely mistyped; run as it is, it would pass having run nothing.
        std::fprintf(stderr, NO_MATCH_TEXT, line.program, line.filter);
        return EXIT_WRONG_COMMAND_LINE;
    }
    if (line.list) {
        list_tests(selected);
        return written_out(line, "list") ? EXIT_ALL_PASSED : EXIT_TEST_FAILED;
    }
    if (const char* const xml_file = vetkit::xml_output_file(); xml_file != nullptr) {
        return vetkit::run_writing_xml(argc, argv, line.program, xml_file, plan.colour);
    }
    bool all_passed = false;
    {
        vetkit::PrematureExitFile premature_exit;
        const vetkit::ProcessEndWatch watch;
        all_passed = vetkit::run_plan(selected, plan, run_repetition, &line.sweep);
        premature_exit.finish();
    }
    if (!written_out(line, "report")) {
        return EXIT_TEST_FAILED;
    }
    return all_passed ? EXIT_ALL_PASSED : EXIT_TEST_FAILED;
}
