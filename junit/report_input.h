// report_input.h - a report as it arrives, with the time of each read, from any file descriptor.
#pragma once

#include "mark_filter.h"
#include "pass_through.h"
#include "report_parser.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vetkit_junit {

using RunClock = std::chrono::steady_clock;

// What was read of a report, and why it may be incomplete.
struct ReportInput {
    std::string text;
    // One arrival per read and one for the end of the run; the runner's marks; the cuts.
    ReportLayout layout;
    std::vector<std::string> problems;
    bool cut_off = false; // the text past MAX_KEPT_BYTES was not kept
    int stopped_by = 0;   // the stop signal that ended the reading of standard input, 0 for none
    // What a program run wrote on standard error, its marks taken out, and those marks, which
    // tell where each test's part of it starts and ends.
    std::string error_text;
    std::vector<Mark> error_marks;
};

// How a reader treats what it reads.
struct ReadingRules {
    std::string mark_token;      // the runner's marks start with it; empty: a report without marks
    bool crlf_line_ends = false; // "\r\n" is read as "\n" (a report from a terminal or Windows)
};

// Collects a report read by read. Of a long stretch of output, the text between two of the
// runner's marks or, before any mark, two of the report's own texts (the start of a test, a
// verdict, the banner, the summary; not a failure line or a name's end), it keeps the first and
// last KEPT_STRETCH_BYTES and notes a cut for the rest; once it keeps TIGHT_AFTER_BYTES, only the
// first and last TIGHT_STRETCH_BYTES of each later one. In all it keeps at most MAX_KEPT_BYTES.
class ReportReader {
  public:
    static constexpr std::size_t KEPT_STRETCH_BYTES = std::size_t{1088} * 1024;
    static constexpr std::size_t TIGHT_AFTER_BYTES = std::size_t{32} * 1024 * 1024;
    static constexpr std::size_t TIGHT_STRETCH_BYTES = std::size_t{16} * 1024;
    static constexpr std::size_t MAX_KEPT_BYTES = std::size_t{64} * 1024 * 1024;

    // With `pass_through`, every byte read, marks taken out, is also queued there (as much as
    // fits).
    ReportReader(RunClock::time_point start, PassThrough* pass_through, ReadingRules rules = {});

    // Reads once from `fd`; false at its end or after an error (which becomes a problem).
    bool read_from(int fd);
    // The input has ended: what the mark filter still holds back is text, passed on and kept.
    void end_of_input();
    // Whether the pass-through has room for a whole read, so that a read now loses none of it.
    bool can_pass_on_a_read() const;
    // The end of the run: its last arrival, the input as it stands.
    ReportInput finish(RunClock::time_point end);

  private:
    // The read's text with each "\r\n" as "\n"; a "\r" at its end waits for the next read.
    std::string without_crlf(std::string_view raw);
    // Takes in the text of one read, which arrived `now` seconds after the start.
    void take(const std::string& text, const std::vector<FoundMark>& marks, double now);
    // Moves the start of the current stretch past the report's texts in what came last.
    void find_stretch_start(std::size_t from);
    // Leaves out the middle of a stretch that has grown past what is kept of it.
    void cut_stretch();

    RunClock::time_point start_;
    PassThrough* pass_through_;
    ReadingRules rules_;
    MarkFilter filter_;
    std::unique_ptr<char[]> chunk_; // on the heap: a small stack must hold no read
    bool held_cr_ = false;          // a "\r" that ended a read, when CRLF is read as LF
    std::size_t stretch_start_ = 0;
    ReportInput input_;
};

// Reads standard input to its end, or until vetkit-junit gets SIGINT, SIGTERM or SIGHUP (then
// `stopped_by`; the signal stays blocked). From a terminal it first says on standard error that
// it is waiting for a report; from a regular file the reads tell nothing, so no arrival but the
// end. "\r\n" is read as "\n".
ReportInput read_standard_input();

// Seconds from `start` to `end`.
double seconds_between(RunClock::time_point start, RunClock::time_point end);

} // namespace vetkit_junit
