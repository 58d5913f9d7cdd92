// vetkit_format.cpp - a checked message format and its values made into the message's text.
#include "vetkit_format.h"

#include <cstdarg>
#include <cstdio>

namespace vetkit::detail {

// Every format reaching here was checked against its values when the call was compiled, which
// the compiler cannot see from here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string format_message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
#pragma GCC diagnostic pop

} // namespace vetkit::detail
