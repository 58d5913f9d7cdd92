// subject_tests.h - the passing and the failing test of the subject programs, which stand for a
// user's test program; the failing one's line reads "Failure (file: subject.cpp, line 2): <its
// name>: fails on purpose".
#pragma once

#include "vetkit.h"

inline void subject_passes(TestCase* tc) {
    assert_true(true, tc, "never printed", "subject.cpp", 1);
}

inline void subject_fails(TestCase* tc) {
    assert_true(false, tc, "fails on purpose", "subject.cpp", 2);
}
