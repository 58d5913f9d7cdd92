// run_program.h - runs a program without a shell and collects its standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
    int exit_status = -1; // the exit code, or -1 when the program did not exit normally
    std::string output;
    int end_signal = 0; // the signal that ended the program, 0 when it exited
    std::string errors; // its standard error, when the run collected it
};

// What the program reads and what is collected besides its standard output.
struct ProgramStreams {
    // Its standard input, from a temporary file that holds these bytes; the test's own when unset.
    std::optional<std::string> input;
    bool collect_errors = false; // standard error into ProgramResult::errors, else the test's own
};

// Standard output through a pipe, read until the program closes it.
ProgramResult run_program(const std::string& path, const std::vector<std::string>& args = {},
                          const ProgramStreams& streams = {});

// Standard output into a temporary file, as with `program > file`; a program still running after
// `timeout_seconds` is killed with SIGKILL. The output is what the file holds at the end.
ProgramResult run_program_to_file(const std::string& path, const std::vector<std::string>& args,
                                  int timeout_seconds);
