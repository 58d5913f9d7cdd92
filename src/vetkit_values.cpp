// vetkit_values.cpp - the texts of compared values: integers, floating-point values, texts,
// pointers and what a stream makes of the rest.
#include "vetkit_values.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// Enough for the digits of any integer and the shortest text of any floating-point value.
constexpr std::size_t NUMBER_TEXT_SIZE = 64;

constexpr const char* NULL_TEXT = "(null)";

// Without a format or precision, std::to_chars gives a floating-point value the shortest digits
// that read back the same, whatever the locale.
template <typename T> std::string number_text(T value) {
    std::array<char, NUMBER_TEXT_SIZE> digits{};
    const std::to_chars_result end =
        std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // std::to_chars writes no terminator, so the end pointer bounds the text: 42 gives two
    // characters.
    return {digits.data(), end.ptr};
}

} // namespace

namespace vetkit::detail {

const char* relation_text(Relation relation) {
    switch (relation) {
    case Relation::EQUAL:
        return "==";
    case Relation::NOT_EQUAL:
        return "!=";
    case Relation::LESS:
        return "<";
    case Relation::LESS_EQUAL:
        return "<=";
    case Relation::GREATER:
        return ">";
    case Relation::GREATER_EQUAL:
        return ">=";
    }
    // Reached only by a value outside the enumerators; with no default label, -Wswitch can report
    // a new one left out.
    return "?";
}

std::string integer_text(long long value) {
    return number_text(value);
}

std::string integer_text(unsigned long long value) {
    return number_text(value);
}

// Kept apart from double because the shortest digits depend on the type: 0.1F prints 0.1, but
// widened first 0.10000000149011612.
std::string floating_text(float value) {
    return number_text(value);
}

std::string floating_text(double value) {
    return number_text(value);
}

std::string floating_text(long double value) {
    return number_text(value);
}

// Quotes keep a text that reads (null) apart from a null pointer; characters inside are not
// escaped.
std::string quoted_text(TextValue text) {
    if (text.null) {
        return NULL_TEXT;
    }
    std::string quoted;
    quoted.reserve(text.chars.size() + 2);
    quoted += '"';
    quoted += text.chars;
    quoted += '"';
    return quoted;
}

std::string pointer_text(const volatile void* pointer) {
    std::array<char, NUMBER_TEXT_SIZE> text{};
    // The cast drops only volatile, which %p's argument cannot carry.
    std::snprintf(text.data(), text.size(), "%p", const_cast<const void*>(pointer));
    return text.data();
}

// `write` must cast `value` back to its real type, as value_text's lambda does.
std::string streamed_text(void (*write)(std::ostream&, const void*), const void* value) {
    std::ostringstream out;
    write(out, value);
    return std::move(out).str();
}

} // namespace vetkit::detail
