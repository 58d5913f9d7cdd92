// run_program.h - runs a program without a shell and collects its standard output.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int exit_status; // the exit code, or -1 when the program did not exit normally
    std::string output;
};

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args = {});
