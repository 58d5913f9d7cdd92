// report_input.cpp - reads a report in chunks, passing it through and noting when each came.
#include "report_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MAX_REPORT_BYTES = std::size_t{64} * 1024 * 1024;
constexpr std::size_t CHUNK_BYTES = std::size_t{64} * 1024;
constexpr double ARRIVAL_GRAIN = 0.001; // seconds
constexpr std::string_view NAME_END = " ...";
constexpr const char* WAITING_TEXT =
    "vetkit-junit: waiting for a VetKit report on standard input (a terminal); end it with "
    "Ctrl-D, or see vetkit-junit --help\n";

bool is_regular_file(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

double seconds_between(RunClock::time_point start, RunClock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

bool ReportReader::read_from(int fd) {
    char chunk[CHUNK_BYTES];
    ssize_t got = -1;
    do {
        got = read(fd, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        input_.problems.push_back(std::string("cannot read the report: ") +
                                  std::strerror(errno)); // NOLINT(concurrency-mt-unsafe)
        return false;
    }
    if (got == 0) {
        return false;
    }
    const auto size = static_cast<std::size_t>(got);
    if (pass_through_ != nullptr) {
        pass_through_->push(chunk, size);
    }
    const std::size_t room = MAX_REPORT_BYTES - input_.text.size();
    too_long_ = too_long_ || size > room;
    if (room == 0) {
        return true;
    }
    // Where a name may end (a read that ends in " ...") every read counts; elsewhere reads that
    // come within a millisecond count as one, so that a program writing byte by byte cannot make
    // the list of arrivals many times longer than its report.
    const double now = seconds_between(start_, RunClock::now());
    const bool joins = !input_.arrivals.empty() &&
                       now - input_.arrivals.back().seconds < ARRIVAL_GRAIN &&
                       !input_.text.ends_with(NAME_END);
    input_.text.append(chunk, std::min(size, room));
    if (joins) {
        input_.arrivals.back().end = input_.text.size();
    } else {
        input_.arrivals.push_back({input_.text.size(), now});
    }
    return true;
}

bool ReportReader::can_pass_on_a_read() const {
    return pass_through_ == nullptr || pass_through_->room() >= CHUNK_BYTES;
}

ReportInput ReportReader::finish(RunClock::time_point end) {
    if (too_long_) {
        input_.problems.emplace_back("the report is longer than 64 MiB; only its start is read");
    }
    input_.arrivals.push_back({input_.text.size(), seconds_between(start_, end)});
    return std::move(input_);
}

ReportInput read_standard_input() {
    if (isatty(STDIN_FILENO) != 0) {
        std::fputs(WAITING_TEXT, stderr);
    }
    const RunClock::time_point start = RunClock::now();
    ReportReader reader(start, nullptr);
    while (reader.read_from(STDIN_FILENO)) {
    }
    ReportInput input = reader.finish(RunClock::now());
    if (is_regular_file(STDIN_FILENO)) {
        input.arrivals.erase(input.arrivals.begin(), input.arrivals.end() - 1);
    }
    return input;
}
