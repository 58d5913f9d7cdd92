// command_line.h - vetkit-junit's options, its help text and what is wrong with a command line.
#pragma once

#include <string>
#include <vector>

namespace vetkit_junit {

struct JunitOptions {
    const char* output_file = nullptr;
    const char* suite_name = nullptr;
    unsigned int timeout_seconds = 0; // 0: the program may run as long as it likes
    std::vector<char*> program; // argv for execvp, null-terminated; empty: read standard input
    // The file to run instead of looking up program[0], which then only names it; null: none.
    const char* program_file = nullptr;
};

struct JunitCommandLine {
    enum class Kind { RUN, HELP, WRONG } kind = Kind::RUN;
    JunitOptions options;
    std::string wrong; // for WRONG: the argument and why, e.g. `-x: no such option`
};

// Reads vetkit-junit's arguments; never fails: a wrong one makes the result WRONG.
JunitCommandLine parse_junit_command_line(int argc, char** argv);

// The usage lines, for a wrong command line.
extern const char* const USAGE_TEXT;
// What --help prints after USAGE_TEXT: every option, the exit statuses and when the file is
// written.
extern const char* const HELP_TEXT;

} // namespace vetkit_junit
