// vetkit_values.h - how the value assertions and checks compare two values and print them.
#pragma once

#include <concepts>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// How the value assertions and checks compare and print two values:
// - integers of any width and signedness, bool, character types and enums by their integer
//   values (-1 never equals UINT_MAX, 3 equals 3u), printed exactly ('a' prints as 97);
// - floating-point values as they are (two of different types in their common type, an integer
//   and a floating-point value exactly: 16777217 never equals 16777216.0F), printed in the
//   shortest text that reads back the same value (0.1 + 0.2 prints 0.30000000000000004);
// - texts (const char*, char*, char arrays, std::string, std::string_view) by content, printed in
//   double quotes; a null pointer equals only a null pointer, orders before every text and prints
//   as (null);
// - object pointers by address, printed as addresses; any other type through its own operator,
//   printed through operator<< where it has one, else as (no text).
// Values that cannot be compared (a pointer and an integer, a text and a number) do not compile.

namespace vetkit {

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
// included) to unsigned long long, a wider one (a GNU dialect's __int128) kept as it is; an enum
// by its underlying type.
template <IntegerLike T> constexpr auto integer_value(T value) {
    if constexpr (std::is_enum_v<T>) {
        return integer_value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (sizeof(T) > sizeof(long long)) {
        return value;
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

// The common type of two numbers one of which is floating-point.
template <typename L, typename V>
using CommonNumber = std::common_type_t<decltype(number_value(std::declval<Decayed<L>>())),
                                        decltype(number_value(std::declval<Decayed<V>>()))>;

// The type two numbers are compared in when one of them is floating-point: their common type, or
// for an integer and a floating-point value long double, which holds both exactly where it has
// the 64 bits of mantissa of the widest integer (the common type would round the integer).
template <typename L, typename V>
using ComparedNumber =
    std::conditional_t<(IntegerLike<L> ||
                        IntegerLike<V>)&&std::numeric_limits<long double>::digits >= 64,
                       long double, CommonNumber<L, V>>;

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

// `lhs R rhs` through the values' own operator. Floating-point values are compared exactly on
// purpose, so a program's -Wfloat-equal is not for here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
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
#pragma GCC diagnostic pop

// `lhs R rhs`, the two values compared as this header's opening comment says.
template <Relation R, typename L, typename V> constexpr bool relate(const L& lhs, const V& rhs) {
    if constexpr (IntegerLike<L> && IntegerLike<V>) {
        const auto a = integer_value(lhs);
        const auto b = integer_value(rhs);
        return holds<R>(std::cmp_less(a, b) ? -1 : std::cmp_equal(a, b) ? 0 : 1);
    } else if constexpr (NumberLike<L> && NumberLike<V>) {
        using Compared = ComparedNumber<L, V>;
        return by_operator<R>(static_cast<Compared>(number_value(lhs)),
                              static_cast<Compared>(number_value(rhs)));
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

// The decimal digits of an integer wider than long long, which integer_text does not take.
template <typename T> std::string wide_integer_text(T value) {
    bool negative = false;
    if constexpr (std::is_signed_v<T>) {
        negative = value < 0;
    }
    std::string digits;
    do {
        // Each digit taken from the value's own sign, so that the most negative one prints too.
        const int digit = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        value /= 10;
    } while (value != 0);
    if (negative) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

// The text a failure line shows for `value`.
template <typename T> std::string value_text(const T& value) {
    if constexpr (IntegerLike<T>) {
        using Kept = decltype(integer_value(value));
        if constexpr (sizeof(Kept) > sizeof(long long)) {
            return wide_integer_text(integer_value(value));
        } else {
            return integer_text(integer_value(value));
        }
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

// The texts of two compared values, two floating-point values both in their common type.
struct ValueTexts {
    std::string lhs;
    std::string rhs;
};

template <typename L, typename V> ValueTexts value_texts(const L& lhs, const V& rhs) {
    if constexpr (FloatingLike<L> && FloatingLike<V>) {
        using Common = CommonNumber<L, V>;
        return {floating_text(static_cast<Common>(lhs)), floating_text(static_cast<Common>(rhs))};
    } else {
        return {value_text(lhs), value_text(rhs)};
    }
}

} // namespace detail

} // namespace vetkit
