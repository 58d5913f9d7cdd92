// vetkit_filter.h - private: GoogleTest's test filter, ':'-separated globs with an optional '-'
// and the globs to leave out.
#pragma once

namespace vetkit {

// True when `filter` selects the test named `name`: one of the globs before the first '-' (none
// stands for every test) matches it and none of those after it does. '*' stands for any text,
// '?' for any one character. A null filter selects every test; a null name reads as "(null)".
bool filter_selects(const char* filter, const char* name);

} // namespace vetkit
