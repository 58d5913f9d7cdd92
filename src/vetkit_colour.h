// vetkit_colour.h - private: whether vetkit_main's report goes out in colour.
#pragma once

namespace vetkit {

// --color's choices.
enum class ColourChoice { AUTO, ALWAYS, NEVER };

// Reads --color's value, "auto", "always" or "never"; false for any other text.
bool parse_colour_choice(const char* text, ColourChoice& choice);

// ALWAYS and NEVER as they say. AUTO: none when NO_COLOR is set and not empty; else colour when
// CLICOLOR_FORCE is set and not "0"; else colour when standard output is a terminal and TERM is
// not "dumb".
bool report_in_colour(ColourChoice choice);

} // namespace vetkit
