// test_support.h - the host project's own test helper, named as such helpers often are.
#pragma once

#include <listlab/list.h>

// A new list holding 1, 2, ..., count in that order.
IntList host_counting_list(int count);
