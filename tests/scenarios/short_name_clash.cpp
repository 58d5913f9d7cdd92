// short_name_clash.cpp - compiled only: a program with a TEST_CASE of its own, as another test
// framework defines it. Without VETKIT_NO_SHORT_NAMES the framework's header must stop the compile
// and name that switch; with it, both live side by side.
#define TEST_CASE(name) void name()
#include "vetkit.h"

TEST_CASE(own_macro_test) {}

VETKIT_TEST(test_beside_the_other_framework) {
    VETKIT_SKIP("compiled only");
}
