// vetkit_marks.cpp - the runner's marks on standard output and standard error, on when
// vetkit_main found a token.
#include "vetkit_marks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The token, kept here once it was taken from the environment; empty: no marks.
char mark_token[vetkit::MARK_TOKEN_MAX + 1];

} // namespace

namespace vetkit {

bool is_mark_token(std::string_view token) {
    return token.size() >= MARK_TOKEN_MIN && token.size() <= MARK_TOKEN_MAX &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
           });
}

void take_marks_from_environment() {
    const char* const value = std::getenv(MARKS_VARIABLE);
    if (value != nullptr && is_mark_token(value)) {
        std::snprintf(mark_token, sizeof mark_token, "%s", value);
    }
    drop_marks_request();
}

void drop_marks_request() {
    char* const value = std::getenv(MARKS_VARIABLE);
    if (value == nullptr) {
        return;
    }
    // The process's first environment stays readable in /proc/self/environ after unsetenv: the
    // token is blotted out where it stands, so that no test can read it there.
    std::memset(value, '-', std::strlen(value));
    unsetenv(MARKS_VARIABLE);
}

bool marks_asked_for() {
    return mark_token[0] != '\0';
}

void mark(MarkKind kind, int number) {
    if (mark_token[0] == '\0') {
        return;
    }
    const std::string_view word = mark_word(kind);
    std::printf("%s %.*s %d\n", mark_token, static_cast<int>(word.size()), word.data(), number);
    // Standard error gets each test's start and end, so that what a test writes there (an
    // assert's text, a sanitizer's report) can be told apart from the next test's.
    if (kind == MarkKind::TEST_START || kind == MarkKind::TEST_END) {
        std::fprintf(stderr, "%s %.*s %d\n", mark_token, static_cast<int>(word.size()), word.data(),
                     number);
    }
}

} // namespace vetkit
