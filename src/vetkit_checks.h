// vetkit_checks.h - assertions written as their values alone: comparisons in the values' own
// types, messages checked like printf's, CHECK and REQUIRE that show the expression, and checks
// that stop the test.
#pragma once

#include "vetkit.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <version>
#if __has_include(<source_location>)
#include <source_location>
#endif

// How the assertions of this header compare and print two values:
// - integers of any width and signedness, bool, character types and enums by their integer
//   values (-1 never equals UINT_MAX, 3 equals 3u), printed exactly ('a' prints as 97);
// - floating-point values as they are (in their common type when the two types differ), printed
//   in the shortest text that reads back the same value (0.1 + 0.2 prints 0.30000000000000004);
// - texts (const char*, char*, char arrays, std::string, std::string_view) by content, printed in
//   double quotes; a null pointer equals only a null pointer, orders before every text and prints
//   as (null);
// - object pointers by address, printed as addresses; any other type through its own operator,
//   printed through operator<< where it has one, else as (no text).
// Values that cannot be compared (a pointer and an integer, a text and a number) do not compile.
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
// fail on several threads at once print every line whole and count their test failed once.
//
// A require_ form, and REQUIRE, also ends the test at its failure when it runs on the runner's
// thread: the test counts as failed once, its destructors run, no "threw" line is added and the
// run goes on with the next test. The stop is no std::exception, so a test's
// catch (const std::exception&) lets it through; a catch (...) takes it, and the test goes on.
// On any other thread a require_ form fails the test like its assert_ form and stops nothing.

namespace vetkit {

#if defined(__cpp_lib_source_location)
// The place of a call, taken where the call is written.
using CallPlace = std::source_location;
#else
// The place of a call as std::source_location gives it, for a standard library without one.
class CallPlace {
  public:
    static constexpr CallPlace current(const char* file = __builtin_FILE(),
                                       unsigned line = __builtin_LINE()) noexcept {
        CallPlace place;
        place.file_ = file;
        place.line_ = line;
        return place;
    }
    constexpr const char* file_name() const noexcept {
        return file_;
    }
    constexpr unsigned line() const noexcept {
        return line_;
    }

  private:
    const char* file_ = "";
    unsigned line_ = 0;
};
#endif

namespace detail {

template <typename T> using Decayed = std::decay_t<T>;

template <typename T>
concept IntegerLike = std::is_integral_v<Decayed<T>> || std::is_enum_v<Decayed<T>>;
template <typename T>
concept FloatingLike = std::is_floating_point_v<Decayed<T>>;
template <typename T>
concept NumberLike = IntegerLike<T> || FloatingLike<T>;
template <typename T>
concept TextLike = std::same_as < Decayed<T>,
const char* > || std::same_as<Decayed<T>, char*> || std::same_as<Decayed<T>, std::string> ||
    std::same_as<Decayed<T>, std::string_view>;
template <typename T>
concept ObjectPointer =
    std::is_pointer_v<Decayed<T>> && !std::is_function_v<std::remove_pointer_t<Decayed<T>>>;
template <typename T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};

// An integer's value widened without loss: signed types to long long, the others (bool
// included) to unsigned long long; an enum by its underlying type.
template <IntegerLike T> constexpr auto integer_value(T value) {
    if constexpr (std::is_enum_v<T>) {
        return integer_value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<long long>(value);
    } else {
        return static_cast<unsigned long long>(value);
    }
}

template <NumberLike T> constexpr auto number_value(T value) {
    if constexpr (IntegerLike<T>) {
        return integer_value(value);
    } else {
        return value;
    }
}

// The type two numbers are compared in when one of them is floating-point.
template <typename L, typename V>
using CommonNumber = std::common_type_t<decltype(number_value(std::declval<Decayed<L>>())),
                                        decltype(number_value(std::declval<Decayed<V>>()))>;

// A text as compared and printed: its characters, or null.
struct TextValue {
    std::string_view chars;
    bool null;
};

constexpr TextValue text_value(const char* text) {
    return text != nullptr ? TextValue{text, false} : TextValue{{}, true};
}
constexpr TextValue text_value(const std::string& text) {
    return {text, false};
}
constexpr TextValue text_value(std::string_view text) {
    return {text, false};
}

// Negative, zero or positive as `a` orders before, with or after `b`; null first.
constexpr int compare_texts(TextValue a, TextValue b) {
    if (a.null || b.null) {
        return static_cast<int>(b.null) - static_cast<int>(a.null);
    }
    return a.chars.compare(b.chars);
}

// The comparisons that a check shows with both of its values.
enum class Relation { EQUAL, NOT_EQUAL, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL };

// The relation's operator as written: "==", "!=", "<", "<=", ">", ">=".
const char* relation_text(Relation relation);

// Whether an ordering (negative, zero, positive) satisfies the relation.
template <Relation R> constexpr bool holds(int order) {
    if constexpr (R == Relation::EQUAL) {
        return order == 0;
    } else if constexpr (R == Relation::NOT_EQUAL) {
        return order != 0;
    } else if constexpr (R == Relation::LESS) {
        return order < 0;
    } else if constexpr (R == Relation::LESS_EQUAL) {
        return order <= 0;
    } else if constexpr (R == Relation::GREATER) {
        return order > 0;
    } else {
        return order >= 0;
    }
}

template <Relation R, typename L, typename V>
constexpr bool by_operator(const L& lhs, const V& rhs) {
    if constexpr (R == Relation::EQUAL) {
        return static_cast<bool>(lhs == rhs);
    } else if constexpr (R == Relation::NOT_EQUAL) {
        return static_cast<bool>(lhs != rhs);
    } else if constexpr (R == Relation::LESS) {
        return static_cast<bool>(lhs < rhs);
    } else if constexpr (R == Relation::LESS_EQUAL) {
        return static_cast<bool>(lhs <= rhs);
    } else if constexpr (R == Relation::GREATER) {
        return static_cast<bool>(lhs > rhs);
    } else {
        return static_cast<bool>(lhs >= rhs);
    }
}

// `lhs R rhs`, the two values compared as the header's opening comment says.
template <Relation R, typename L, typename V> constexpr bool relate(const L& lhs, const V& rhs) {
    if constexpr (IntegerLike<L> && IntegerLike<V>) {
        const auto a = integer_value(lhs);
        const auto b = integer_value(rhs);
        return holds<R>(std::cmp_less(a, b) ? -1 : std::cmp_equal(a, b) ? 0 : 1);
    } else if constexpr (NumberLike<L> && NumberLike<V>) {
        using Common = CommonNumber<L, V>;
        return by_operator<R>(static_cast<Common>(number_value(lhs)),
                              static_cast<Common>(number_value(rhs)));
    } else if constexpr (TextLike<L> && TextLike<V>) {
        return holds<R>(compare_texts(text_value(lhs), text_value(rhs)));
    } else {
        return by_operator<R>(lhs, rhs);
    }
}

// Two values that assert_equals takes: two numbers, two texts, or values whose == gives a truth
// value (never a number and a pointer or a text).
template <typename L, typename V>
concept Comparable = (NumberLike<L> && NumberLike<V>) || (TextLike<L> && TextLike<V>) ||
                     requires(const L& lhs, const V& rhs) {
    { lhs == rhs } -> std::convertible_to<bool>;
};

std::string integer_text(long long value);
std::string integer_text(unsigned long long value);
// The shortest text that reads back as the same value of that type.
std::string floating_text(float value);
std::string floating_text(double value);
std::string floating_text(long double value);
// The characters in double quotes, or (null).
std::string quoted_text(TextValue text);
std::string pointer_text(const volatile void* pointer);
// What `write` puts into a stream for `value`.
std::string streamed_text(void (*write)(std::ostream&, const void*), const void* value);
inline constexpr const char* NO_TEXT = "(no text)";

// The text a failure line shows for `value`.
template <typename T> std::string value_text(const T& value) {
    if constexpr (IntegerLike<T>) {
        return integer_text(integer_value(value));
    } else if constexpr (FloatingLike<T>) {
        return floating_text(value);
    } else if constexpr (TextLike<T>) {
        return quoted_text(text_value(value));
    } else if constexpr (ObjectPointer<T>) {
        return pointer_text(value);
    } else if constexpr (Streamable<T>) {
        return streamed_text(
            [](std::ostream& out, const void* shown) { out << *static_cast<const T*>(shown); },
            &value);
    } else {
        return NO_TEXT;
    }
}

// The texts of two compared values, two numbers one of which is floating-point both in the type
// they were compared in.
struct ValueTexts {
    std::string lhs;
    std::string rhs;
};

template <typename L, typename V> ValueTexts value_texts(const L& lhs, const V& rhs) {
    if constexpr (NumberLike<L> && NumberLike<V> && !(IntegerLike<L> && IntegerLike<V>)) {
        using Common = CommonNumber<L, V>;
        return {floating_text(static_cast<Common>(number_value(lhs))),
                floating_text(static_cast<Common>(number_value(rhs)))};
    } else {
        return {value_text(lhs), value_text(rhs)};
    }
}

// Reaching one of these while a message format is checked stops the compilation, naming why.
inline void printf_format_has_too_few_values() {}
inline void printf_format_has_too_many_values() {}
inline void printf_value_does_not_fit_its_conversion() {}
inline void printf_format_holds_an_unknown_or_refused_conversion() {}

// What a printf conversion takes, as far as the format check tells values apart.
enum class Conversion { INTEGER, CHARACTER, TEXT, POINTER, FLOATING };
// The length modifier before a conversion.
enum class Length { NONE, HH, H, L, LL, J, Z, T, BIG_L };

// What a value's type may stand for in a printf format.
struct ValueKind {
    bool promotes_to_int; // bool, character types, short, int, unsigned, narrow unscoped enums
    bool is_long;
    bool is_long_long;
    bool is_intmax;
    bool is_size;
    bool is_ptrdiff;
    bool narrow_text;
    bool wide_text;
    bool pointer;
    bool floating; // float or double
    bool long_double;
};

// True when V is an integer type of Target's width and kind, signed or not.
template <typename V, typename Target> constexpr bool integer_of() {
    if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
        return std::is_same_v<std::make_signed_t<V>, std::make_signed_t<Target>>;
    } else {
        return false;
    }
}

template <typename V> constexpr ValueKind kind_of() {
    return {(std::is_integral_v<V> || (std::is_enum_v<V> && std::is_convertible_v<V, int>)) &&
                sizeof(V) <= sizeof(int),
            integer_of<V, long>(),
            integer_of<V, long long>(),
            integer_of<V, std::intmax_t>(),
            integer_of<V, std::size_t>(),
            integer_of<V, std::ptrdiff_t>(),
            std::is_same_v<V, const char*> || std::is_same_v<V, char*>,
            std::is_same_v<V, const wchar_t*> || std::is_same_v<V, wchar_t*>,
            std::is_pointer_v<V> || std::is_null_pointer_v<V>,
            std::is_same_v<V, double> || std::is_same_v<V, float>,
            std::is_same_v<V, long double>};
}

constexpr bool fits_integer(const ValueKind& kind, Length length) {
    switch (length) {
    case Length::NONE:
    case Length::HH:
    case Length::H:
        return kind.promotes_to_int;
    case Length::L:
        return kind.is_long;
    case Length::LL:
        return kind.is_long_long;
    case Length::J:
        return kind.is_intmax;
    case Length::Z:
        return kind.is_size;
    case Length::T:
        return kind.is_ptrdiff;
    case Length::BIG_L:
        return false;
    }
    return false;
}

// True when a value of that kind may stand for the conversion with that length modifier.
constexpr bool fits(const ValueKind& kind, Conversion conversion, Length length) {
    switch (conversion) {
    case Conversion::INTEGER:
        return fits_integer(kind, length);
    case Conversion::CHARACTER:
        return length == Length::NONE && kind.promotes_to_int;
    case Conversion::TEXT:
        return length == Length::L ? kind.wide_text : length == Length::NONE && kind.narrow_text;
    case Conversion::POINTER:
        return length == Length::NONE && kind.pointer;
    case Conversion::FLOATING:
        return length == Length::BIG_L
                   ? kind.long_double
                   : (length == Length::NONE || length == Length::L) && kind.floating;
    }
    return false;
}

// Reads the length modifier at `at`, moving past it.
constexpr Length read_length(const char*& at) {
    if (at[0] == at[1] && (at[0] == 'h' || at[0] == 'l')) {
        at += 2;
        return at[-1] == 'h' ? Length::HH : Length::LL;
    }
    constexpr std::string_view letters = "hljztL";
    constexpr Length lengths[] = {Length::H, Length::L, Length::J,
                                  Length::Z, Length::T, Length::BIG_L};
    const std::size_t found = *at == '\0' ? std::string_view::npos : letters.find(*at);
    if (found == std::string_view::npos) {
        return Length::NONE;
    }
    ++at;
    return lengths[found];
}

// The conversion that a conversion letter stands for; false for one that the check refuses (%n
// writes through its value) or does not know.
constexpr bool read_conversion(char letter, Conversion& conversion) {
    constexpr std::string_view integer = "diouxX";
    constexpr std::string_view floating = "fFeEgGaA";
    if (letter == '\0') {
        return false;
    }
    if (integer.find(letter) != std::string_view::npos) {
        conversion = Conversion::INTEGER;
    } else if (floating.find(letter) != std::string_view::npos) {
        conversion = Conversion::FLOATING;
    } else if (letter == 'c') {
        conversion = Conversion::CHARACTER;
    } else if (letter == 's') {
        conversion = Conversion::TEXT;
    } else if (letter == 'p') {
        conversion = Conversion::POINTER;
    } else {
        return false;
    }
    return true;
}

// The values of a format, taken one by one as its conversions ask for them.
class FormatValues {
  public:
    consteval FormatValues(const ValueKind* kinds, std::size_t count)
        : kinds_(kinds), count_(count) {}

    consteval void take(Conversion conversion, Length length) {
        if (next_ == count_) {
            printf_format_has_too_few_values();
        } else if (!fits(kinds_[next_], conversion, length)) {
            printf_value_does_not_fit_its_conversion();
        }
        ++next_;
    }

    // Moves past a width or precision at `at`; a '*' takes an int value of its own.
    consteval void skip_number(const char*& at) {
        if (*at == '*') {
            take(Conversion::INTEGER, Length::NONE);
            ++at;
        }
        while (*at >= '0' && *at <= '9') {
            ++at;
        }
    }

    consteval void all_taken() const {
        if (next_ != count_) {
            printf_format_has_too_many_values();
        }
    }

  private:
    const ValueKind* kinds_;
    std::size_t count_;
    std::size_t next_ = 0;
};

// Checks the values `kinds` (`count` of them) against the printf format `text`, in order, as the
// compiler checks printf's.
consteval void check_format(const char* text, const ValueKind* kinds, std::size_t count) {
    constexpr std::string_view flags = "-+ #0";
    FormatValues values(kinds, count);
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '%' || *++at == '%') {
            continue;
        }
        while (*at != '\0' && flags.find(*at) != std::string_view::npos) {
            ++at;
        }
        values.skip_number(at);
        if (*at == '.') {
            values.skip_number(++at);
        }
        const Length length = read_length(at);
        Conversion conversion = Conversion::INTEGER;
        if (!read_conversion(*at, conversion)) {
            printf_format_holds_an_unknown_or_refused_conversion();
            return;
        }
        values.take(conversion, length);
    }
    values.all_taken();
}

template <typename... Vs> consteval void check_format_of(const char* text) {
    const ValueKind kinds[] = {kind_of<Decayed<Vs>>()..., ValueKind{}};
    check_format(text, kinds, sizeof...(Vs));
}

// The message that printf would print for `format` and its values, whole.
std::string format_message(const char* format, ...);

} // namespace detail

// A message format, checked at compile time against the values Vs that follow it. It is taken
// from a character array (a string literal) only, so that no pointer argument of the forms with
// a TestCase (a null message, a null TestCase) can be read as a format.
template <typename... Vs> struct Format {
    const char* text;
    // cppcheck-suppress noExplicitConstructor ; a format is written as its literal, converted
    template <std::size_t N> consteval Format(const char (&format)[N]) : text(format) {
        detail::check_format_of<Vs...>(format);
    }
};

// A checked message format, as Format, and the place of the call whose argument it is.
template <typename... Vs> struct FormatAt {
    const char* text;
    CallPlace where;
    template <std::size_t N>
    // cppcheck-suppress noExplicitConstructor ; a format is written as its literal, converted
    consteval FormatAt(const char (&format)[N], CallPlace call = CallPlace::current())
        : text(format), where(call) {
        detail::check_format_of<Vs...>(format);
    }
};

namespace detail {

// Fails the running test with the line "<text>" at `file` and `line`; then, when `stop` holds and
// this is the runner's thread, ends the test.
void fail(const char* file, unsigned line, const std::string& text, bool stop);

// The end of every form of this header: nothing when `passed`, else the failure whose text
// `text()` makes, with ". " and the message after it when `format` is not null.
template <typename Text, typename... Vs>
void conclude(bool passed, const char* file, unsigned line_number, bool stop, const Text& text,
              const char* format, const Vs&... values) {
    if (passed) {
        return;
    }
    std::string line = text();
    if (format != nullptr) {
        line += ". ";
        line += format_message(format, values...);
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

template <typename E, typename A, typename... Vs>
void equals(const CallPlace& where, bool stop, const E& expected, const A& actual,
            const char* format, const Vs&... values) {
    conclude(
        relate<Relation::EQUAL>(expected, actual), where.file_name(), where.line(), stop,
        [&] { return equals_text(expected, actual); }, format, values...);
}

template <typename... Vs>
void equals_f(const CallPlace& where, bool stop, double expected, double actual, double tolerance,
              const char* format, const Vs&... values) {
    conclude(
        actual >= expected - tolerance && expected + tolerance >= actual, where.file_name(),
        where.line(), stop, [&] { return floating_equality_text(expected, actual, tolerance); },
        format, values...);
}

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

template <typename T> std::string check_values(const T&) {
    return {};
}
template <typename L, typename V> std::string check_values(const BinaryExpr<L, V>& outcome) {
    const ValueTexts texts = value_texts(outcome.lhs, outcome.rhs);
    return texts.lhs + " " + relation_text(outcome.relation) + " " + texts.rhs;
}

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

// assert_equals of any two values that can be compared (as the comment at the top says), with
// the int form's line, "Expected <e>, actual <a>. <msg>" cut at 127 characters; two ints take the
// int form.
template <typename E, typename A>
requires vetkit::detail::Comparable<E, A>
void assert_equals(const E& expected, const A& actual, TestCase* tc, const char* msg,
                   const char* file, int line) {
    if (!vetkit::detail::relate<vetkit::detail::Relation::EQUAL>(expected, actual)) {
        vetkit::detail::equals_failure_cut(vetkit::detail::value_texts(expected, actual), tc, msg,
                                           file, line);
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
