// checks_sweep.cpp - the refusal sweep over a test whose check fails when its allocation is
// refused: the check's own failure text needs memory too, in a run where no more is granted.
#include "vetkit.h"

#include <new>

namespace {

void reads_what_it_allocated(TestCase*) {
    const int* const value = new (std::nothrow) int(3);
    assert_equals(3, value != nullptr ? *value : 0, "the value %s", "allocated");
    delete value;
}

} // namespace

int main(int, char** argv) {
    add_test(reads_what_it_allocated, "reads_what_it_allocated");
    char sweep[] = "--refusal-sweep";
    char* args[] = {argv[0], sweep, nullptr};
    return vetkit_main(2, args);
}
