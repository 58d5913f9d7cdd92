// overflowing_table.cpp - a program that registers 300 tests with names built at run time, 44
// more than the table holds, and has no main of its own (it links listlab::vetkit_main).
#include "vetkit.h"

#include <cstdio>
#include <string>

namespace {

constexpr int REGISTRATIONS = 300;

// The caller's text of each name is gone after its registration; only the framework's copy of a
// refused one can name it.
const bool registered = [] {
    for (int i = 0; i < REGISTRATIONS; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "t%03d", i);
        add_test(std::string(name), [] {});
    }
    return true;
}();

} // namespace
