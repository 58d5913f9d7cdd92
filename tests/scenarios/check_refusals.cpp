// check_refusals.cpp - compiled only for its diagnostics: with one REFUSE_<what> macro defined it
// holds a use of the checks that must not compile; with none, every neighbouring use compiles.
#ifdef REFUSE_TAKEN_SHORT_NAME
#define CHECK(expression) static_cast<void>(expression)
#endif
#include "vetkit.h"

#include <string>

void uses(TestCase* tc) {
    const std::string text = "t";
    const int* const pointer = nullptr;
    assert_equals(1, 2, "%s %zu", text.c_str(), text.size());
    assert_equals(pointer, pointer, tc, "m", "f", 1);
    VETKIT_CHECK(pointer == nullptr, "%p", static_cast<const void*>(pointer));
    CHECK(pointer == nullptr);
#ifdef REFUSE_FORMAT_TYPE
    assert_equals(1, 2, "%d", text);
#endif
#ifdef REFUSE_FORMAT_COUNT
    assert_true(false, "%d and %d", 1);
#endif
#ifdef REFUSE_TRAILING_PERCENT
    assert_true(false, "50%");
#endif
#ifdef REFUSE_POINTER_AND_INT
    assert_equals(pointer, 0, tc, "m", "f", 1);
#endif
#ifdef REFUSE_TEXT_AND_INT
    assert_equals("1", 1);
#endif
}
