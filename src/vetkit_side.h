// vetkit_side.h - private: what the framework keeps beside its table for the runner and
// vetkit_main: the registrations that did not fit and the running test's skip.
#pragma once

namespace vetkit {

// Counts a registration that the full table refused; the first one's name is copied.
void note_refused(const char* test_name);

// Registrations refused so far because the table was full.
int refused_count();

// The name of the first refused registration ("(null)" for a null name); empty before any.
const char* first_refused_name();

// The reason with which the test that just ran skipped itself, or null when it did not; clears
// it, so each test is judged on its own skip.
const char* take_skip_reason();

} // namespace vetkit
