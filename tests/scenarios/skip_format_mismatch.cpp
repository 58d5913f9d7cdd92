// skip_format_mismatch.cpp - compiled only for its diagnostics: a skip whose value does not fit
// its reason's format must draw the compiler's format warning.
#include "vetkit.h"

VETKIT_TEST(test_mismatched_skip) {
    SKIP("needs %d cores", "many");
}
