// vetkit_format.h - a message's printf format checked at compile time against its values, and
// the place of the call that it is given to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>
#if __has_include(<source_location>)
#include <source_location>
#endif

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

// Reads the length modifier at `at`, moving past it; at the format's end it reads nothing.
constexpr Length read_length(const char*& at) {
    if ((at[0] == 'h' || at[0] == 'l') && at[0] == at[1]) {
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
    const ValueKind kinds[] = {kind_of<std::decay_t<Vs>>()..., ValueKind{}};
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

} // namespace vetkit
