// vetkit_filter.cpp - GoogleTest's test filter over the names of registered tests.
#include "vetkit_filter.h"

#include <cstddef>
#include <string_view>

namespace {

// GoogleTest's glob: '*' stands for any text, '?' for any one character, every other character
// for itself. A '*' that failed is retried one character further on, which keeps this linear in
// the name for each star.
bool glob_matches(std::string_view glob, std::string_view name) {
    constexpr std::size_t NONE = std::string_view::npos;
    std::size_t g = 0;
    std::size_t n = 0;
    std::size_t star = NONE;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            star = g++;
            star_name = n;
        } else if (g < glob.size() && (glob[g] == '?' || glob[g] == name[n])) {
            ++g;
            ++n;
        } else if (star != NONE) {
            g = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') {
        ++g;
    }
    return g == glob.size();
}

// True when one of the ':'-separated globs matches.
bool any_glob_matches(std::string_view globs, std::string_view name) {
    for (;;) {
        const std::size_t end = globs.find(':');
        if (glob_matches(globs.substr(0, end), name)) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        globs.remove_prefix(end + 1);
    }
}

} // namespace

namespace vetkit {

bool filter_selects(const char* filter, const char* name) {
    if (filter == nullptr) {
        return true;
    }
    const std::string_view text = filter;
    const std::size_t dash = text.find('-');
    const std::string_view positive = text.substr(0, dash);
    const std::string_view shown = name != nullptr ? name : "(null)";
    if (!any_glob_matches(positive.empty() ? "*" : positive, shown)) {
        return false;
    }
    return dash == std::string_view::npos || !any_glob_matches(text.substr(dash + 1), shown);
}

} // namespace vetkit
