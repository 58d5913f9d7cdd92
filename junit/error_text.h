// error_text.h - an errno value in words, for vetkit-junit's causes.
#pragma once

#include <string>

namespace vetkit_junit {

// "No such file or directory" for ENOENT; "error N" for a number without a description. Safe on
// any thread.
std::string junit_error_text(int error);

} // namespace vetkit_junit
