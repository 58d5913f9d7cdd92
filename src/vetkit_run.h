// vetkit_run.h - private: what the framework's extras (the command line, the sweep) reach of the
// test table and the runner.
#pragma once

#include "vetkit.h"

namespace vetkit {

// The registered entry at `index`, from 0 to get_test_count() - 1, in registration order.
TestCase& test_at(int index);

// Runs the entries at the `count` table indices of `indices`, in that order, with the usual report,
// whose total counts the tests run; the run judges them afresh. Called from inside a running test,
// it runs nothing and fails the running test.
void run_indices(const int* indices, int count);

} // namespace vetkit
