// error_text.cpp - errno values in words, from the C library's table, on any thread.
#include "error_text.h"

#include <cstring>

namespace vetkit_junit {

std::string junit_error_text(int error) {
    const char* const text = strerrordesc_np(error);
    return text != nullptr ? text : "error " + std::to_string(error);
}

} // namespace vetkit_junit
