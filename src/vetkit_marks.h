// vetkit_marks.h - private: the marks with which the runner of vetkit_main shows a reader such as
// vetkit-junit where each run and each test start and end, and the texts of those marks.
#pragma once

#include <cstddef>
#include <string_view>

namespace vetkit {

// The environment variable that asks for marks; its value is the token that starts each mark.
inline constexpr const char* MARKS_VARIABLE = "VETKIT_MARKS";
// A token: this many characters at least and at most, each a letter, a digit, '-' or '_'.
inline constexpr std::size_t MARK_TOKEN_MIN = 16;
inline constexpr std::size_t MARK_TOKEN_MAX = 64;

// Where a mark stands. A mark is one line, "<token> <kind> <number>\n", written where it stands
// with nothing put in between: a reader that takes out each such line has the report as it is
// without marks. The number is the test's place in its run (from 1) for the test marks and the
// run's count of tests for the run marks, so a mark tells which test it belongs to on any stream.
enum class MarkKind {
    RUN_START,  // before the banner
    TEST_START, // before "Running test "
    NAME_END,   // after the name's " ..."
    TEST_END,   // after the test and the runner's lines about it, before the verdict mark
    RUN_END,    // after the last verdict, before "\nTotal tests run: "
};

// The kind's word in a mark.
constexpr std::string_view mark_word(MarkKind kind) {
    switch (kind) {
    case MarkKind::RUN_START:
        return "run-start";
    case MarkKind::TEST_START:
        return "test-start";
    case MarkKind::NAME_END:
        return "name-end";
    case MarkKind::TEST_END:
        return "test-end";
    case MarkKind::RUN_END:
        return "run-end";
    }
    return "";
}

// Whether `token` can start a mark (its length and characters as above).
bool is_mark_token(std::string_view token);

// Reads MARKS_VARIABLE and takes it out of the environment, so that no program that a test
// starts inherits it; with a valid token, the runner marks from then on.
void take_marks_from_environment();

// Takes MARKS_VARIABLE out of the environment as take_marks_from_environment does, without
// marking: for a run that writes no marks, whose tests must not pass the request on.
void drop_marks_request();

// Whether marks were asked for: a reader such as vetkit-junit reads this run's report.
bool marks_asked_for();

// Writes the mark of `kind` and `number` on standard output, when marks were asked for; a test's
// start and end marks also on standard error.
void mark(MarkKind kind, int number);

} // namespace vetkit
