// vetkit_colour.cpp - colour that follows the terminal, the NO_COLOR and CLICOLOR_FORCE
// conventions and --color.
#include "vetkit_colour.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

// The value of the environment variable `name`, empty when it is unset.
std::string_view variable(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool variable_set(const char* name) {
    return std::getenv(name) != nullptr;
}

} // namespace

namespace vetkit {

bool parse_colour_choice(const char* text, ColourChoice& choice) {
    const std::string_view value = text;
    if (value == "auto") {
        choice = ColourChoice::AUTO;
    } else if (value == "always") {
        choice = ColourChoice::ALWAYS;
    } else if (value == "never") {
        choice = ColourChoice::NEVER;
    } else {
        return false;
    }
    return true;
}

bool report_in_colour(ColourChoice choice) {
    switch (choice) {
    case ColourChoice::ALWAYS:
        return true;
    case ColourChoice::NEVER:
        return false;
    case ColourChoice::AUTO:
        break;
    }
    if (!variable("NO_COLOR").empty()) {
        return false;
    }
    if (variable_set("CLICOLOR_FORCE") && variable("CLICOLOR_FORCE") != "0") {
        return true;
    }
    return isatty(STDOUT_FILENO) == 1 && variable("TERM") != "dumb";
}

} // namespace vetkit
