// defined_tests_more.cpp - a second source file of defined_tests, whose tests join the same table.
#include "vetkit.h"

VETKIT_TEST(test_in_second_file) {}
