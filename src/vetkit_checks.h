// vetkit_checks.h - assertions written as their values alone, with messages checked like
// printf's, CHECK and REQUIRE that show the expression, and checks that stop the test.
#pragma once

#include "vetkit.h"
#include "vetkit_format.h"
#include "vetkit_values.h"

#include <new>
#include <string>
#include <type_traits>

// How these compare and print values is said in vetkit_values.h.
//
// The forms without a TestCase (assert_true(ok), require_equals(3, n), CHECK, ...) fail the test
// that run_tests is running, from its own or any other thread (outside a run only the line is
// printed, naming (null)), and print one whole line that is never cut:
//   "\n\tFailure (file: <file>, line <line>): <test>: <text>[. <message>]"
// <file> and <line> are the call's own, as __FILE__ and __LINE__ give them there. The message is
// there when the call passes one: a printf format that is a string literal (or a constant
// character array), then its values (a text made at run time goes through "%s"). The compiler
// checks each value against its conversion as it does printf's: %d given a std::string, a value too
// few or too many, or %n does not compile. Each line is composed on its own, so assertions that
// fail on several threads at once print every line whole and count their test failed once. When
// no memory is left to compose it (a refused allocation), the text is "(no memory left for the
// text of this failure)".
//
// A require_ form, and REQUIRE, also ends the test at its failure when it runs on the runner's
// thread: the test counts as failed once, its destructors run, no "threw" line is added and the
// run goes on with the next test. The stop is no std::exception, so a test's
// catch (const std::exception&) lets it through; a catch (...) takes it, and the test goes on.
// On any other thread a require_ form fails the test like its assert_ form and stops nothing.

namespace vetkit {

namespace detail {

// Fails the running test with the line "<text>" at `file` and `line`; then, when `stop` holds and
// this is the runner's thread, ends the test.
void fail(const char* file, unsigned line, const std::string& text, bool stop);
// As fail, with a fixed text for a failure whose own text could not be had for want of memory.
void fail_without_memory(const char* file, unsigned line, bool stop);

// The end of every form of this header: nothing when `passed`, else the failure whose text
// `text()` makes, with ". " and the message after it when `format` is not null. A test that ran
// out of memory still fails at the check, with a fixed text.
template <typename Text, typename... Vs>
void conclude(bool passed, const char* file, unsigned line_number, bool stop, const Text& text,
              const char* format, const Vs&... values) {
    if (passed) {
        return;
    }
    std::string line;
    try {
        line = text();
        if (format != nullptr) {
            line += ". ";
            line += format_message(format, values...);
        }
    } catch (const std::bad_alloc&) {
        fail_without_memory(file, line_number, stop);
        return;
    }
    fail(file, line_number, line, stop);
}

// "Expected <e>, actual <a>"; two texts longer than 40 characters add ", first difference at
// index <k>".
std::string equality_text(const ValueTexts& values);
std::string text_equality_text(TextValue expected, TextValue actual);
std::string floating_equality_text(double expected, double actual, double tolerance);

template <typename E, typename A> std::string equals_text(const E& expected, const A& actual) {
    if constexpr (TextLike<E> && TextLike<A>) {
        return text_equality_text(text_value(expected), text_value(actual));
    } else {
        return equality_text(value_texts(expected, actual));
    }
}

// The forms of assert_equals, assert_equals_str and their require_ forms.
template <typename E, typename A, typename... Vs>
void equals(const CallPlace& where, bool stop, const E& expected, const A& actual,
            const char* format, const Vs&... values) {
    conclude(
        relate<Relation::EQUAL>(expected, actual), where.file_name(), where.line(), stop,
        [&] { return equals_text(expected, actual); }, format, values...);
}

// The forms of assert_equals_f and require_equals_f.
template <typename... Vs>
void equals_f(const CallPlace& where, bool stop, double expected, double actual, double tolerance,
              const char* format, const Vs&... values) {
    conclude(
        actual >= expected - tolerance && expected + tolerance >= actual, where.file_name(),
        where.line(), stop, [&] { return floating_equality_text(expected, actual, tolerance); },
        format, values...);
}

// The forms of assert_true, assert_false and their require_ forms: `actual` must be `expected`.
template <typename... Vs>
void truth(const CallPlace& where, bool stop, bool expected, bool actual, const char* format,
           const Vs&... values) {
    conclude(
        expected == actual, where.file_name(), where.line(), stop,
        [&] {
            return std::string(expected ? "Expected true, actual false"
                                        : "Expected false, actual true");
        },
        format, values...);
}

// "Expected <e>, actual <a>. <msg>" cut at 127 characters, as the int form's line.
void equals_failure_cut(const ValueTexts& values, TestCase* tc, const char* msg, const char* file,
                        int line);
// The same line with the fixed text of fail_without_memory in place of the values.
void equals_failure_without_memory(TestCase* tc, const char* msg, const char* file, int line);

template <typename E, typename A>
void equals_cut(const E& expected, const A& actual, TestCase* tc, const char* msg, const char* file,
                int line) {
    ValueTexts texts;
    try {
        texts = value_texts(expected, actual);
    } catch (const std::bad_alloc&) {
        equals_failure_without_memory(tc, msg, file, line);
        return;
    }
    equals_failure_cut(texts, tc, msg, file, line);
}

// The left-hand value of a check, until an operator shows what it is compared with.
template <typename L> struct ExprLhs {
    const L& value;

    explicit operator bool() const {
        return static_cast<bool>(value);
    }
};

// A check of one comparison: both values, the operator and its outcome.
template <typename L, typename V> struct BinaryExpr {
    const L& lhs;
    const V& rhs;
    Relation relation;
    bool result;

    explicit operator bool() const {
        return result;
    }
};

template <Relation R, typename L, typename V> BinaryExpr<L, V> binary(const L& lhs, const V& rhs) {
    return {lhs, rhs, R, relate<R>(lhs, rhs)};
}

template <typename L, typename V> BinaryExpr<L, V> operator==(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::EQUAL>(lhs.value, rhs);
}
template <typename L, typename V> BinaryExpr<L, V> operator!=(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::NOT_EQUAL>(lhs.value, rhs);
}
template <typename L, typename V> BinaryExpr<L, V> operator<(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::LESS>(lhs.value, rhs);
}
template <typename L, typename V> BinaryExpr<L, V> operator<=(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::LESS_EQUAL>(lhs.value, rhs);
}
template <typename L, typename V> BinaryExpr<L, V> operator>(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::GREATER>(lhs.value, rhs);
}
template <typename L, typename V> BinaryExpr<L, V> operator>=(ExprLhs<L> lhs, const V& rhs) {
    return binary<Relation::GREATER_EQUAL>(lhs.value, rhs);
}
// A bit operation is no comparison: its check shows the text alone.
template <typename L, typename V> bool operator&(ExprLhs<L> lhs, const V& rhs) {
    return static_cast<bool>(lhs.value & rhs);
}
template <typename L, typename V> bool operator|(ExprLhs<L> lhs, const V& rhs) {
    return static_cast<bool>(lhs.value | rhs);
}
template <typename L, typename V> bool operator^(ExprLhs<L> lhs, const V& rhs) {
    return static_cast<bool>(lhs.value ^ rhs);
}

// Takes the first value of a check's expression. <= binds tighter than == and != and as tight as
// <, so `Decomposer{} <= a == b` is `(Decomposer{} <= a) == b` and keeps both values; && and ||,
// which bind looser, and the conditional operator take what stands before them as a truth
// value, so they short-circuit as written.
struct Decomposer {
    template <typename L> friend ExprLhs<L> operator<=(Decomposer, const L& value) {
        return {value};
    }
};

// What a failed check names: its macro, the expression as written (the message after it
// included) and where it stands.
struct CheckSite {
    const char* macro;
    const char* written;
    const char* file;
    unsigned line;
    bool stops;
};

// "<macro>(<expression>)", then ": <values>" when there are values.
std::string check_text(const CheckSite& site, bool with_message, const std::string& values);

// The values a failed check shows: those of one comparison, none for any other expression.
template <typename T> std::string check_values(const T&) {
    return {};
}
template <typename L, typename V> std::string check_values(const BinaryExpr<L, V>& outcome) {
    const ValueTexts texts = value_texts(outcome.lhs, outcome.rhs);
    return texts.lhs + " " + relation_text(outcome.relation) + " " + texts.rhs;
}

// A CHECK or REQUIRE of the expression whose outcome is `outcome`, without and with a message.
template <typename T> void check(const CheckSite& site, const T& outcome) {
    conclude(
        static_cast<bool>(outcome), site.file, site.line, site.stops,
        [&] { return check_text(site, false, check_values(outcome)); }, nullptr);
}

template <typename T, typename... Vs>
void check(const CheckSite& site, const T& outcome, Format<std::type_identity_t<Vs>...> format,
           const Vs&... values) {
    conclude(
        static_cast<bool>(outcome), site.file, site.line, site.stops,
        [&] { return check_text(site, true, check_values(outcome)); }, format.text, values...);
}

// Fails a throws-check for the exception being handled: "<check>: threw <type>[: <what()>]". The
// stop of a test and the unwinding of a thread are passed on, not reported.
void fail_unexpected_exception(const CheckSite& site, const char* type);
// Fails a throws-check with "<check>: nothing was thrown".
void fail_nothing_thrown(const CheckSite& site, const char* type);

// A CHECK_THROWS_AS: `body` evaluates the expression.
template <typename Expected, typename Body>
void check_throws(const CheckSite& site, const char* type, const Body& body) {
    try {
        body();
    } catch (const Expected&) {
        return;
    } catch (...) {
        fail_unexpected_exception(site, type);
        return;
    }
    fail_nothing_thrown(site, type);
}

} // namespace detail

} // namespace vetkit

// assert_equals of any two values that can be compared (as vetkit_values.h says), with the int
// form's line, "Expected <e>, actual <a>. <msg>" cut at 127 characters ("(no memory left for the
// text of this failure). <msg>" when none is left for the values' texts); two ints take the int
// form.
template <typename E, typename A>
requires vetkit::detail::Comparable<E, A>
void assert_equals(const E& expected, const A& actual, TestCase* tc, const char* msg,
                   const char* file, int line) {
    if (!vetkit::detail::relate<vetkit::detail::Relation::EQUAL>(expected, actual)) {
        vetkit::detail::equals_cut(expected, actual, tc, msg, file, line);
    }
}

// The forms with values alone (and an optional message). Their texts:
//   assert_true, require_true:   "Expected true, actual false"
//   assert_false, require_false: "Expected false, actual true"
//   assert_equals, require_equals, assert_equals_str, require_equals_str: "Expected <e>, actual
//     <a>", texts in quotes; two texts of which one is longer than 40 characters add ", first
//     difference at index <k>"
//   assert_equals_f, require_equals_f: "Expected <e>, actual <a>, tolerance <t>", passing when
//     e - t <= a <= e + t (NaN never passes)

inline void assert_true(bool bool_expr, vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::truth(call, false, true, bool_expr, nullptr);
}
template <typename... Vs>
void assert_true(bool bool_expr, vetkit::FormatAt<std::type_identity_t<Vs>...> format,
                 const Vs&... values) {
    vetkit::detail::truth(format.where, false, true, bool_expr, format.text, values...);
}
inline void require_true(bool bool_expr, vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::truth(call, true, true, bool_expr, nullptr);
}
template <typename... Vs>
void require_true(bool bool_expr, vetkit::FormatAt<std::type_identity_t<Vs>...> format,
                  const Vs&... values) {
    vetkit::detail::truth(format.where, true, true, bool_expr, format.text, values...);
}

inline void assert_false(bool bool_expr, vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::truth(call, false, false, bool_expr, nullptr);
}
template <typename... Vs>
void assert_false(bool bool_expr, vetkit::FormatAt<std::type_identity_t<Vs>...> format,
                  const Vs&... values) {
    vetkit::detail::truth(format.where, false, false, bool_expr, format.text, values...);
}
inline void require_false(bool bool_expr, vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::truth(call, true, false, bool_expr, nullptr);
}
template <typename... Vs>
void require_false(bool bool_expr, vetkit::FormatAt<std::type_identity_t<Vs>...> format,
                   const Vs&... values) {
    vetkit::detail::truth(format.where, true, false, bool_expr, format.text, values...);
}

template <typename E, typename A>
requires vetkit::detail::Comparable<E, A>
void assert_equals(const E& expected, const A& actual,
                   vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals(call, false, expected, actual, nullptr);
}
template <typename E, typename A, typename... Vs>
requires vetkit::detail::Comparable<E, A>
void assert_equals(const E& expected, const A& actual,
                   vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals(format.where, false, expected, actual, format.text, values...);
}
template <typename E, typename A>
requires vetkit::detail::Comparable<E, A>
void require_equals(const E& expected, const A& actual,
                    vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals(call, true, expected, actual, nullptr);
}
template <typename E, typename A, typename... Vs>
requires vetkit::detail::Comparable<E, A>
void require_equals(const E& expected, const A& actual,
                    vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals(format.where, true, expected, actual, format.text, values...);
}

inline void assert_equals_str(const char* expected, const char* actual,
                              vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals(call, false, expected, actual, nullptr);
}
template <typename... Vs>
void assert_equals_str(const char* expected, const char* actual,
                       vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals(format.where, false, expected, actual, format.text, values...);
}
inline void require_equals_str(const char* expected, const char* actual,
                               vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals(call, true, expected, actual, nullptr);
}
template <typename... Vs>
void require_equals_str(const char* expected, const char* actual,
                        vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals(format.where, true, expected, actual, format.text, values...);
}

inline void assert_equals_f(double expected, double actual, double tolerance,
                            vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals_f(call, false, expected, actual, tolerance, nullptr);
}
template <typename... Vs>
void assert_equals_f(double expected, double actual, double tolerance,
                     vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals_f(format.where, false, expected, actual, tolerance, format.text,
                             values...);
}
inline void require_equals_f(double expected, double actual, double tolerance,
                             vetkit::CallPlace call = vetkit::CallPlace::current()) {
    vetkit::detail::equals_f(call, true, expected, actual, tolerance, nullptr);
}
template <typename... Vs>
void require_equals_f(double expected, double actual, double tolerance,
                      vetkit::FormatAt<std::type_identity_t<Vs>...> format, const Vs&... values) {
    vetkit::detail::equals_f(format.where, true, expected, actual, tolerance, format.text,
                             values...);
}

// VETKIT_CHECK(expression[, format, values...]) checks that the expression holds, and
// VETKIT_REQUIRE also stops the test at its failure, as require_ forms do. The arguments are read
// as a function call's: the expression is the first, a message the rest, so a comma operator in
// the expression needs parentheses of its own (commas inside parentheses, brackets, braces and
// template arguments are the expression's). A failure line reads
//   "CHECK(<expression as written>): <lhs> <op> <rhs>[. <message>]"
// for one comparison (==, !=, <, <=, >, >=) between two values compared as above, and
// "CHECK(<expression as written>)[. <message>]" for any other expression (a && b, !p, a
// pointer); the macro's name is the one the check is written with. A comparison chained to
// another (a == b == c) does not compile. Where a message follows, the expression shown ends
// before the first comma (outside brackets and literals) that a string literal follows.
//
// VETKIT_CHECK_THROWS_AS(expression, type) checks that evaluating the expression throws `type`
// (or a type derived from it); its failure line ends "CHECK_THROWS_AS(<expression>, <type>):
// threw <its type>[: <what()>]" or "...: nothing was thrown". An expression with a comma outside
// parentheses needs parentheses of its own.
//
// The short names CHECK, REQUIRE and CHECK_THROWS_AS are defined too unless VETKIT_NO_SHORT_NAMES
// is defined before the header; a short name that is defined already stops the compilation.
// The decomposition's `Decomposer{} <= a == b` is what -Wparentheses warns of in plain code.
#define VETKIT_DETAIL_CHECK(macro, written, stops, ...)                                            \
    do {                                                                                           \
        _Pragma("GCC diagnostic push")                                                             \
            _Pragma("GCC diagnostic ignored \"-Wparentheses\"")::vetkit::detail::check(            \
                ::vetkit::detail::CheckSite{macro, written, __FILE__, __LINE__, stops},            \
                ::vetkit::detail::Decomposer{} <= __VA_ARGS__);                                    \
        _Pragma("GCC diagnostic pop")                                                              \
    } while (false)
#define VETKIT_DETAIL_CHECK_THROWS_AS(macro, written, type_written, expression, ...)               \
    ::vetkit::detail::check_throws<__VA_ARGS__>(                                                   \
        ::vetkit::detail::CheckSite{macro, written, __FILE__, __LINE__, false}, type_written,      \
        [&] { static_cast<void>(expression); })

#define VETKIT_CHECK(...) VETKIT_DETAIL_CHECK("VETKIT_CHECK", #__VA_ARGS__, false, __VA_ARGS__)
#define VETKIT_REQUIRE(...) VETKIT_DETAIL_CHECK("VETKIT_REQUIRE", #__VA_ARGS__, true, __VA_ARGS__)
#define VETKIT_CHECK_THROWS_AS(expression, ...)                                                    \
    VETKIT_DETAIL_CHECK_THROWS_AS("VETKIT_CHECK_THROWS_AS", #expression, #__VA_ARGS__, expression, \
                                  __VA_ARGS__)

#ifndef VETKIT_NO_SHORT_NAMES
#ifdef CHECK
#error "CHECK is defined already: define VETKIT_NO_SHORT_NAMES before vetkit.h, write VETKIT_CHECK"
#endif
#ifdef REQUIRE
#error                                                                                             \
    "REQUIRE is defined already: define VETKIT_NO_SHORT_NAMES before vetkit.h, write VETKIT_REQUIRE"
#endif
#ifdef CHECK_THROWS_AS
#error                                                                                             \
    "CHECK_THROWS_AS is defined already: define VETKIT_NO_SHORT_NAMES before vetkit.h, write VETKIT_CHECK_THROWS_AS"
#endif
#define CHECK(...) VETKIT_DETAIL_CHECK("CHECK", #__VA_ARGS__, false, __VA_ARGS__)
#define REQUIRE(...) VETKIT_DETAIL_CHECK("REQUIRE", #__VA_ARGS__, true, __VA_ARGS__)
#define CHECK_THROWS_AS(expression, ...)                                                           \
    VETKIT_DETAIL_CHECK_THROWS_AS("CHECK_THROWS_AS", #expression, #__VA_ARGS__, expression,        \
                                  __VA_ARGS__)
#endif
