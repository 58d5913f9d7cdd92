// report_input.cpp - reads a report in chunks, passing it through and noting when each came.
#include "report_input.h"

#include "error_text.h"
#include "signal_watch.h"
#include "vetkit_report_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <numeric>
#include <poll.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vetkit_junit {

namespace {

constexpr std::size_t CHUNK_BYTES = std::size_t{64} * 1024;
constexpr double ARRIVAL_GRAIN = 0.001; // seconds
namespace texts = vetkit::report_texts;
constexpr std::string_view NAME_END = texts::NAME_END;
// The report's own texts that a report without marks is read by, each of which ends a stretch
// of output. A test's failure lines and the " ..." after its name are none of them: they are
// text of the test, whose ends are kept as those of its output are.
constexpr std::string_view REPORT_TEXTS[] = {texts::RUNNING,   texts::MARK_OK,
                                             texts::MARK_FAIL, texts::MARK_SKIPPED,
                                             texts::TOTALS,    texts::BANNER_END};
constexpr std::size_t LONGEST_REPORT_TEXT =
    std::max_element(std::begin(REPORT_TEXTS), std::end(REPORT_TEXTS),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();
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

ReportReader::ReportReader(RunClock::time_point start, PassThrough* pass_through,
                           ReadingRules rules)
    : start_(start), pass_through_(pass_through), rules_(std::move(rules)),
      filter_(rules_.mark_token), chunk_(std::make_unique<char[]>(CHUNK_BYTES)) {}

bool ReportReader::read_from(int fd) {
    ssize_t got = -1;
    do {
        got = read(fd, chunk_.get(), CHUNK_BYTES);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        input_.problems.push_back("cannot read the report: " + junit_error_text(errno));
        return false;
    }
    if (got == 0) {
        return false;
    }
    const std::string_view raw(chunk_.get(), static_cast<std::size_t>(got));
    const std::string normalized = rules_.crlf_line_ends ? without_crlf(raw) : std::string();
    const std::string_view piece = rules_.crlf_line_ends ? std::string_view(normalized) : raw;
    std::string filtered;
    std::vector<FoundMark> marks;
    filter_.feed(piece, filtered, marks);
    take(filtered, marks, seconds_between(start_, RunClock::now()));
    return true;
}

std::string ReportReader::without_crlf(std::string_view raw) {
    std::string text;
    text.reserve(raw.size() + 1);
    if (held_cr_ && !raw.starts_with('\n')) {
        text += '\r';
    }
    held_cr_ = raw.ends_with('\r');
    const std::string_view body = held_cr_ ? raw.substr(0, raw.size() - 1) : raw;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' || i + 1 == body.size() || body[i + 1] != '\n') {
            text += body[i];
        }
    }
    return text;
}

void ReportReader::take(const std::string& text, const std::vector<FoundMark>& marks, double now) {
    if (pass_through_ != nullptr && !text.empty()) {
        // cppcheck-suppress invalidLifetime ; push copies the bytes and keeps no pointer to them
        pass_through_->push(text.data(), text.size());
    }
    const std::size_t before = input_.text.size();
    // Bytes of the filter's text that are no longer kept.
    const std::size_t dropped_before =
        std::accumulate(input_.layout.cuts.begin(), input_.layout.cuts.end(), std::size_t{0},
                        [](std::size_t sum, const Cut& cut) { return sum + cut.bytes; });
    const std::size_t room = MAX_KEPT_BYTES - std::min(MAX_KEPT_BYTES, before);
    if (text.size() > room) {
        input_.cut_off = true;
    }
    if (room == 0) {
        return;
    }
    for (const FoundMark& found : marks) {
        const std::size_t offset = found.offset - dropped_before;
        if (offset <= before + room) {
            input_.layout.marks.push_back({found.kind, found.number, offset, now});
        }
    }
    // Where a name may end (a read that ends in " ...") every read counts; elsewhere reads that
    // come within a millisecond count as one, so that a program writing byte by byte cannot make
    // the list of arrivals many times longer than its report.
    std::vector<Arrival>& arrivals = input_.layout.arrivals;
    const bool joins = !arrivals.empty() && now - arrivals.back().seconds < ARRIVAL_GRAIN &&
                       !input_.text.ends_with(NAME_END);
    input_.text.append(text, 0, room);
    if (joins) {
        arrivals.back().end = input_.text.size();
    } else {
        arrivals.push_back({input_.text.size(), now});
    }
    // No stretch of output runs across a mark. A marked report is read by its marks alone, so
    // once there are marks, nothing else ends a stretch.
    if (!input_.layout.marks.empty()) {
        stretch_start_ = std::max(stretch_start_, input_.layout.marks.back().offset);
    } else {
        find_stretch_start(before);
    }
    cut_stretch();
}

void ReportReader::find_stretch_start(std::size_t from) {
    const std::string_view text = input_.text;
    const std::size_t search_from =
        std::max(stretch_start_, from > LONGEST_REPORT_TEXT ? from - LONGEST_REPORT_TEXT : 0);
    const std::string_view fresh = text.substr(std::min(search_from, text.size()));
    for (const std::string_view report_text : REPORT_TEXTS) {
        const std::size_t at = fresh.rfind(report_text);
        if (at != std::string_view::npos) {
            stretch_start_ = std::max(stretch_start_, search_from + at + report_text.size());
        }
    }
}

void ReportReader::cut_stretch() {
    std::string& text = input_.text;
    // The slack is as large as what is kept, so that the cuts, each a move of the kept end,
    // stay few.
    const std::size_t kept =
        stretch_start_ < TIGHT_AFTER_BYTES ? KEPT_STRETCH_BYTES : TIGHT_STRETCH_BYTES;
    if (text.size() - stretch_start_ < 3 * kept) {
        return;
    }
    const std::size_t cut_at = stretch_start_ + kept;
    const std::size_t tail_at = text.size() - kept;
    const std::size_t bytes = tail_at - cut_at;
    text.erase(cut_at, bytes);
    std::vector<Cut>& cuts = input_.layout.cuts;
    if (!cuts.empty() && cuts.back().offset == cut_at) {
        cuts.back().bytes += bytes;
    } else {
        cuts.push_back({cut_at, bytes});
    }
    // Reads that ended inside the cut end at it; those after it move down with the text.
    std::vector<Arrival>& arrivals = input_.layout.arrivals;
    for (Arrival& arrival : arrivals) {
        if (arrival.end > tail_at) {
            arrival.end -= bytes;
        } else if (arrival.end > cut_at) {
            arrival.end = cut_at;
        }
    }
    arrivals.erase(std::unique(arrivals.begin(), arrivals.end(),
                               [](const Arrival& a, const Arrival& b) { return a.end == b.end; }),
                   arrivals.end());
}

bool ReportReader::can_pass_on_a_read() const {
    return pass_through_ == nullptr || pass_through_->room() >= CHUNK_BYTES;
}

void ReportReader::end_of_input() {
    std::string rest;
    filter_.finish(rest);
    if (held_cr_) {
        rest += '\r';
        held_cr_ = false;
    }
    if (!rest.empty()) {
        take(rest, {}, seconds_between(start_, RunClock::now()));
    }
}

ReportInput ReportReader::finish(RunClock::time_point end) {
    end_of_input();
    if (input_.cut_off) {
        input_.problems.emplace_back("the report is longer than 64 MiB; only its start is read");
    }
    input_.layout.arrivals.push_back({input_.text.size(), seconds_between(start_, end)});
    return std::move(input_);
}

ReportInput read_standard_input() {
    if (isatty(STDIN_FILENO) != 0) {
        std::fputs(WAITING_TEXT, stderr);
    }
    SignalWatch signals(false);
    const RunClock::time_point start = RunClock::now();
    ReportReader reader(start, nullptr, {"", true});
    int stopped_by = 0;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals.fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Without a poll, the input is read as it comes and no stop is seen.
            while (reader.read_from(STDIN_FILENO)) {
            }
            break;
        }
        if ((fds[1].revents & POLLIN) != 0 && (stopped_by = signals.take()) != 0) {
            break;
        }
        if (fds[0].revents != 0 && !reader.read_from(STDIN_FILENO)) {
            break;
        }
    }
    ReportInput input = reader.finish(RunClock::now());
    if (!signals.failure().empty()) {
        input.problems.push_back(signals.failure());
    }
    input.stopped_by = stopped_by;
    if (is_regular_file(STDIN_FILENO)) {
        input.layout.arrivals.erase(input.layout.arrivals.begin(), input.layout.arrivals.end() - 1);
    }
    return input;
}

} // namespace vetkit_junit
