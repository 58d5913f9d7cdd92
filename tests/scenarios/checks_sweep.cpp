// checks_sweep.cpp - the refusal sweep over tests whose checks fail when their allocation is
// refused: the checks' own failure texts need memory too, in a run where no more is granted.
#include "kept_block.h"
#include "vetkit.h"

#include <new>

namespace {

using scenario::kept;

void reads_what_it_allocated(TestCase*) {
    const int* const value = kept(new (std::nothrow) int(3));
    assert_equals(3, value != nullptr ? *value : 0, "the value %s", "allocated");
    delete value;
}

// The form with a TestCase, whose texts are longer than a std::string holds without memory.
void compares_what_it_allocated(TestCase* tc) {
    const int* const value = kept(new (std::nothrow) int(3));
    const char* const text =
        value != nullptr ? "a text longer than fifteen characters" : "no text: nothing allocated";
    assert_equals("a text longer than fifteen characters", text, tc, "m", __FILE__, __LINE__);
    delete value;
}

} // namespace

int main(int, char** argv) {
    add_test(reads_what_it_allocated, "reads_what_it_allocated");
    add_test(compares_what_it_allocated, "compares_what_it_allocated");
    char sweep[] = "--refusal-sweep";
    char* args[] = {argv[0], sweep, nullptr};
    return vetkit_main(2, args);
}
