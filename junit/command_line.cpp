// command_line.cpp - reads vetkit-junit's arguments; each mistake is named with its reason.
#include "command_line.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace vetkit_junit {

// The second form alone offers --timeout, and parse_junit_command_line enforces this with a check
// after its loop.
const char* const USAGE_TEXT =
    "usage: vetkit-junit [-o FILE] [--name SUITE] < REPORT\n"
    "       vetkit-junit [-o FILE] [--name SUITE] [--timeout SECONDS] -- PROGRAM [ARGS...]\n";

// Starts with a blank line because it follows USAGE_TEXT. The limit 1000000 is written out by hand
// here, so it has to change together with MAX_TIMEOUT_SECONDS.
const char* const HELP_TEXT =
    "\n"
    "Reads a VetKit report from standard input, or from PROGRAM, which it runs and whose\n"
    "report it passes through to standard output; writes the report as JUnit XML and tells\n"
    "by its exit status whether the run passed and can be trusted.\n"
    "\n"
    "  -o FILE, --output FILE  write the JUnit XML to FILE\n"
    "  --name SUITE            name of the <testsuite> (default: PROGRAM's file name, or\n"
    "                          \"vetkit\" for standard input)\n"
    "  --timeout SECONDS       stop PROGRAM and every process it started after SECONDS, a\n"
    "                          whole number from 1 to 1000000 (default: no limit)\n"
    "  -h, --help              print this help and exit with 0\n"
    "  -- PROGRAM [ARGS...]    run PROGRAM (looked up in PATH) in a process group of its own\n"
    "Options that take a value also take it as --output=FILE, --name=SUITE, --timeout=SECONDS.\n"
    "\n"
    "Exit status:\n"
    "  0  the report is whole and every test passed or skipped itself (and PROGRAM exited\n"
    "     with 0)\n"
    "  1  the report is whole and a test failed (whatever PROGRAM's exit status)\n"
    "  77 as for 0, but every test skipped itself (ctest's SKIP_RETURN_CODE)\n"
    "  2  the run cannot be trusted: the report is cut short, missing, inconsistent or\n"
    "     unreadable; PROGRAM could not be started, died by a signal, ran past --timeout,\n"
    "     exited non-zero after a report without failures, or left processes behind; a\n"
    "     system call failed; also a FILE that cannot be written, and a wrong command line\n"
    "     (then nothing is run or written)\n"
    "\n"
    "FILE is written whenever the command line is right, whatever the run's outcome,\n"
    "after a timeout too. A problem that belongs to no test is a test case \"(run)\" of\n"
    "its own.\n"
    "SIGINT, SIGTERM and SIGHUP are passed on to all that PROGRAM started; vetkit-junit then\n"
    "writes FILE and ends by the same signal. Reading standard input, it stops reading at\n"
    "such a signal, writes FILE and ends by it too.\n";

namespace {

constexpr long MAX_TIMEOUT_SECONDS = 1000000;

// A whole number of seconds from 1 to MAX_TIMEOUT_SECONDS; 0 for anything else.
unsigned int read_seconds(const char* text) {
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    // `end == text` means no digits were found, and a character left at `end` rejects input such
    // as "10s". A leading plus or space needs its own test because strtol accepts both: "+5" would
    // otherwise pass as 5.
    if (end == text || *end != '\0' || errno != 0 || seconds < 1 || seconds > MAX_TIMEOUT_SECONDS ||
        text[0] == '+' || text[0] == ' ') {
        return 0;
    }
    // The range check above makes this cast lossless.
    return static_cast<unsigned int>(seconds);
}

struct ValueOption {
    std::string_view short_name; // empty when it has none
    std::string_view long_name;
    std::string_view needs; // what its value is, for "needs a ..."
};

constexpr ValueOption OUTPUT_OPTION = {"-o", "--output", "file name"};
constexpr ValueOption NAME_OPTION = {"", "--name", "suite name"};
constexpr ValueOption TIMEOUT_OPTION = {"", "--timeout", "number of seconds"};
// Holds pointers to the constants themselves, since take_value recognises an option by its
// address. A new option needs an entry here and a branch there; without the branch its value would
// land in suite_name.
constexpr const ValueOption* VALUE_OPTIONS[] = {&OUTPUT_OPTION, &NAME_OPTION, &TIMEOUT_OPTION};

// Starts from a fresh result, so options read before the mistake are dropped.
JunitCommandLine wrong(std::string text) {
    JunitCommandLine line;
    line.kind = JunitCommandLine::Kind::WRONG;
    line.wrong = std::move(text);
    return line;
}

// Stores the value of `option`, which was typed as `name`; returns what is wrong with it, if
// anything.
std::string take_value(const ValueOption& option, const std::string& name, const char* value,
                       JunitOptions& options) {
    // Null means no value followed the option; an empty string comes from, for example,
    // "--output=".
    if (value == nullptr || *value == '\0') {
        return name + ": needs a " + std::string(option.needs);
    }
    if (&option == &TIMEOUT_OPTION) {
        // Zero can stand for "not given yet" because read_seconds returns 0 only for a value that
        // is refused below.
        if (options.timeout_seconds != 0) {
            return name + ": given twice";
        }
        options.timeout_seconds = read_seconds(value);
        if (options.timeout_seconds == 0) {
            return name + ": \"" + value + "\" is not a whole number of seconds from 1 to " +
                   std::to_string(MAX_TIMEOUT_SECONDS);
        }
        return "";
    }
    // A reference to the chosen field, so one null test and one assignment serve both options. The
    // pointer itself is stored, so argv must outlive the options.
    const char*& slot = &option == &OUTPUT_OPTION ? options.output_file : options.suite_name;
    if (slot != nullptr) {
        return name + ": given twice";
    }
    slot = value;
    return "";
}

// The option with a value that argv[i] names, as "-o FILE" (`i` then moves past the value) or as
// "--output=FILE"; null for any other argument. `typed` becomes the option's name as given.
const ValueOption* match_value_option(int argc, char** argv, int& i, const char*& value,
                                      std::string& typed) {
    const std::string_view arg = argv[i];
    for (const ValueOption* option : VALUE_OPTIONS) {
        const std::string_view long_name = option->long_name;
        if (arg == option->short_name || arg == long_name) {
            // "--" starts the program: the option before it has no value.
            if (i + 1 < argc && std::string_view(argv[i + 1]) != "--") {
                // Whatever follows is taken as the value, even if it looks like an option: "-o -h"
                // names a file "-h".
                value = argv[++i];
            }
            return option;
        }
        // The '=' must come right after the name, so "--outputs=x" does not match. Short names
        // have no such form: "-o=x" is refused.
        if (arg.starts_with(long_name) && arg.size() > long_name.size() &&
            arg[long_name.size()] == '=') {
            typed = long_name;
            // For "--output=a.xml" this skips 8 + 1 characters and points at "a.xml" inside argv,
            // still null-terminated.
            value = argv[i] + long_name.size() + 1;
            return option;
        }
    }
    return nullptr;
}

} // namespace

// Reads from left to right and stops at the first mistake or help request: "-h --bogus" gives
// HELP, "--bogus -h" gives WRONG.
JunitCommandLine parse_junit_command_line(int argc, char** argv) {
    JunitCommandLine line;
    JunitOptions& options = line.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            line.kind = JunitCommandLine::Kind::HELP;
            return line;
        }
        if (arg == "--") {
            if (i + 1 == argc) {
                return wrong("--: no PROGRAM after it");
            }
            // Everything after "--" belongs to the program, including its own "-h" or "--". For
            // "-- ls -l" the vector becomes "ls", "-l", null, with the strings still owned by
            // argv.
            options.program.assign(argv + i + 1, argv + argc);
            options.program.push_back(nullptr);
            break;
        }
        const char* value = nullptr;
        // Starts as the whole argument; match_value_option shortens it to the bare name for the
        // "=" form, so messages do not repeat the value.
        std::string typed(arg);
        const ValueOption* option = match_value_option(argc, argv, i, value, typed);
        if (option == nullptr) {
            std::string quoted = "\"";
            quoted.append(arg).append("\"");
            return wrong(arg.starts_with("-")
                             ? quoted + ": no such option"
                             : quoted + ": not an option; the report comes on standard input, "
                                        "a program to run goes after --");
        }
        if (std::string problem = take_value(*option, typed, value, options); !problem.empty()) {
            return wrong(problem);
        }
    }
    // Can only be checked after the loop, because "--" comes after the options.
    if (options.timeout_seconds != 0 && options.program.empty()) {
        return wrong("--timeout: only for a PROGRAM run after --");
    }
    return line;
}

} // namespace vetkit_junit
