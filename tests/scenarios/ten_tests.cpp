// ten_tests.cpp - a user's program of ten tests on vetkit_main, for its shards, shuffled orders
// and repetitions: test_00 to test_09, of which test_03 fails on its first run only.
#include "vetkit.h"

#include <iterator>

namespace {

int runs_of_test_03;

void passes(TestCase* /*tc*/) {}

void fails_on_its_first_run(TestCase* tc) {
    ++runs_of_test_03;
    assert_true(runs_of_test_03 > 1, tc, "fails on its first run", "ten_tests.cpp", 1);
}

constexpr const char* NAMES[] = {"test_00", "test_01", "test_02", "test_03", "test_04",
                                 "test_05", "test_06", "test_07", "test_08", "test_09"};
constexpr int FAILING_ONCE = 3;

} // namespace

int main(int argc, char** argv) {
    for (int i = 0; i < static_cast<int>(std::size(NAMES)); ++i) {
        add_test(i == FAILING_ONCE ? fails_on_its_first_run : passes, NAMES[i]);
    }
    return vetkit_main(argc, argv);
}
