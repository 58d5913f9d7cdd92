// format_mismatch.cpp - compiled only for its diagnostics: a message whose value does not fit
// its format must draw the compiler's format warning.
#include "vetkit.h"

char* mismatched_message() {
    return format_msg("%d values", "not a number");
}
