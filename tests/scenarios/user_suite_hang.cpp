// user_suite_hang.cpp - a user's own VetKit program whose middle test never returns, between two
// that pass: run one test per process with a timeout, only the middle one may fail.
#include <listlab/vetkit.h>

#include <chrono>
#include <thread>

namespace {

void test_before(TestCase* tc) {
    assert_true(true, tc, format_msg("before the hang"), __FILE__, __LINE__);
}

[[noreturn]] void test_hang(TestCase* /*tc*/) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

void test_after(TestCase* tc) {
    assert_true(true, tc, format_msg("after the hang"), __FILE__, __LINE__);
}

} // namespace

int main(int argc, char** argv) {
    add_test(test_before, "test_before");
    add_test(test_hang, "test_hang");
    add_test(test_after, "test_after");
    return vetkit_main(argc, argv);
}
