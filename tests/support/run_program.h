// run_program.h - runs a program without a shell and collects its standard output.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int exit_status; // the exit code, or -1 when the program did not exit normally
    std::string output;
    int end_signal = 0; // the signal that ended the program, 0 when it exited
};

// Standard output through a pipe, read until the program closes it.
ProgramResult run_program(const std::string& path, const std::vector<std::string>& args = {});

// Standard output into a temporary file, as with `program > file`; a program still running after
// `timeout_seconds` is killed with SIGKILL. The output is what the file holds at the end.
ProgramResult run_program_to_file(const std::string& path, const std::vector<std::string>& args,
                                  int timeout_seconds);
