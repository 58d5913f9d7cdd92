// report_input.h - a report as it arrives, with the time of each read, from any file descriptor.
#pragma once

#include "pass_through.h"
#include "report_parser.h"

#include <chrono>
#include <string>
#include <vector>

using RunClock = std::chrono::steady_clock;

// What was read of a report, and why it may be incomplete.
struct ReportInput {
    std::string text;
    std::vector<Arrival> arrivals; // one per read, and one for the end of the run
    std::vector<std::string> problems;
};

// Collects a report read by read; keeps at most 64 MiB.
class ReportReader {
  public:
    // With `pass_through`, every byte read is also queued there (as much as fits).
    ReportReader(RunClock::time_point start, PassThrough* pass_through)
        : start_(start), pass_through_(pass_through) {}

    // Reads once from `fd`; false at its end or after an error (which becomes a problem).
    bool read_from(int fd);
    // Whether the pass-through has room for a whole read, so that a read now loses none of it.
    bool can_pass_on_a_read() const;
    // The end of the run: its last arrival, the input as it stands.
    ReportInput finish(RunClock::time_point end);

  private:
    RunClock::time_point start_;
    PassThrough* pass_through_;
    bool too_long_ = false;
    ReportInput input_;
};

// Reads standard input to its end. From a terminal it first says on standard error that it is
// waiting for a report; from a regular file the reads tell nothing, so no arrival but the end.
ReportInput read_standard_input();

// Seconds from `start` to `end`.
double seconds_between(RunClock::time_point start, RunClock::time_point end);
