// vetkit_checks.cpp - the failure lines of the value assertions and checks, and their stop.
#include "vetkit_checks.h"
#include "vetkit_run.h"
#include "vetkit_type_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cxxabi.h>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

// The composed text of the forms that take a TestCase holds 127 characters and its end.
constexpr std::size_t COMPOSED_MSG_SIZE = 128;
// Two texts of which one is longer than this are told apart by where they first differ.
constexpr std::size_t LONG_TEXT = 40;

constexpr const char* NULL_TEXT = "(null)";
constexpr const char* NO_MEMORY_TEXT = "(no memory left for the text of this failure)";

std::string throws_text(const vetkit::detail::CheckSite& site, const char* type) {
    return std::string(site.macro) + "(" + site.written + ", " + type + "): ";
}

} // namespace

namespace vetkit::detail {

namespace {

void fail_with(const char* file, unsigned line, const char* text, bool stop) {
    assert_true(false, nullptr, text, file, static_cast<int>(line));
    if (stop && on_runner_thread()) {
        stop_running_test();
    }
}

} // namespace

void fail(const char* file, unsigned line, const std::string& text, bool stop) {
    fail_with(file, line, text.c_str(), stop);
}

void fail_without_memory(const char* file, unsigned line, bool stop) {
    fail_with(file, line, NO_MEMORY_TEXT, stop);
}

std::string equality_text(const ValueTexts& values) {
    return "Expected " + values.lhs + ", actual " + values.rhs;
}

std::string text_equality_text(TextValue expected, TextValue actual) {
    std::string text = equality_text({quoted_text(expected), quoted_text(actual)});
    if (expected.null || actual.null ||
        std::max(expected.chars.size(), actual.chars.size()) <= LONG_TEXT) {
        return text;
    }
    const auto differ = std::mismatch(expected.chars.begin(), expected.chars.end(),
                                      actual.chars.begin(), actual.chars.end());
    text += ", first difference at index ";
    text += integer_text(static_cast<long long>(differ.first - expected.chars.begin()));
    return text;
}

std::string floating_equality_text(double expected, double actual, double tolerance) {
    return equality_text({floating_text(expected), floating_text(actual)}) + ", tolerance " +
           floating_text(tolerance);
}

void equals_failure_cut(const ValueTexts& values, TestCase* tc, const char* msg, const char* file,
                        int line) {
    std::array<char, COMPOSED_MSG_SIZE> composed{};
    std::snprintf(composed.data(), composed.size(), "Expected %s, actual %s. %s",
                  values.lhs.c_str(), values.rhs.c_str(), msg != nullptr ? msg : NULL_TEXT);
    assert_true(false, tc, composed.data(), file, line);
}

void equals_failure_without_memory(TestCase* tc, const char* msg, const char* file, int line) {
    std::array<char, COMPOSED_MSG_SIZE> composed{};
    std::snprintf(composed.data(), composed.size(), "%s. %s", NO_MEMORY_TEXT,
                  msg != nullptr ? msg : NULL_TEXT);
    assert_true(false, tc, composed.data(), file, line);
}

namespace {

// True when the quote at `at` separates digits (1'000) rather than opening a character literal:
// the word before it begins with a digit, as a number does and no literal's prefix (u8, L) can.
bool separates_digits(std::string_view written, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(written[start - 1])) != 0 ||
                         written[start - 1] == '_')) {
        --start;
    }
    return start < at && std::isdigit(static_cast<unsigned char>(written[start])) != 0;
}

} // namespace

std::string_view expression_part(std::string_view written) {
    int depth = 0;
    char quote = '\0';
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (quote != '\0') {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = '\0';
            }
        } else if (c == '"' || (c == '\'' && !separates_digits(written, i))) {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 0) {
            const std::size_t next = written.find_first_not_of(' ', i + 1);
            if (next != std::string_view::npos && written[next] == '"') {
                return written.substr(0, i);
            }
        }
    }
    return written;
}

std::string check_text(const CheckSite& site, bool with_message, const std::string& values) {
    std::string text = site.macro;
    text += '(';
    text += with_message ? expression_part(site.written) : std::string_view(site.written);
    text += ')';
    if (!values.empty()) {
        text += ": ";
        text += values;
    }
    return text;
}

namespace {

// "<check>: threw <type>[: <what()>]" for the exception being handled; the stop of a test and
// the unwinding of a thread are thrown on.
std::string thrown_text(const CheckSite& site, const char* type) {
    std::string text = throws_text(site, type) + "threw ";
    try {
        // Called from a handler only: this is the exception being handled.
        // cppcheck-suppress rethrowNoCurrentException
        throw;
    } catch (const TestStop&) {
        throw;
    } catch (const std::exception& error) {
        text += TypeName(&typeid(error)).text();
        text += ": ";
        text += error.what();
    } catch (...) {
        if (!std::current_exception()) {
            // A thread's unwinding, which has no C++ type and must go on.
            throw;
        }
        text += TypeName(abi::__cxa_current_exception_type()).text();
    }
    return text;
}

// Fails the check with the text that `compose` makes, or with a fixed one when that needs memory
// that cannot be had.
template <typename Compose> void fail_composed(const CheckSite& site, const Compose& compose) {
    std::string text;
    try {
        text = compose();
    } catch (const std::bad_alloc&) {
        fail_without_memory(site.file, site.line, site.stops);
        return;
    }
    fail(site.file, site.line, text, site.stops);
}

} // namespace

void fail_unexpected_exception(const CheckSite& site, const char* type) {
    fail_composed(site, [&] { return thrown_text(site, type); });
}

void fail_nothing_thrown(const CheckSite& site, const char* type) {
    fail_composed(site, [&] { return throws_text(site, type) + "nothing was thrown"; });
}

} // namespace vetkit::detail
