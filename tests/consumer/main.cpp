// main.cpp - a two-test VetKit suite of the consumer project: one test passes, one fails.
#include <listlab/list.h>
#include <listlab/version.h>
#include <listlab/vetkit.h>

static_assert(LISTLAB_VERSION_MAJOR == 1 && LISTLAB_VERSION_MINOR >= 3,
              "the installed listlab/version.h is not of the version that was asked for");

namespace {

void test_list_insert__shall_keep_the_value(TestCase* tc) {
    IntList list = list_obtain();
    list_insert(list, 42);
    assert_equals(42, list_get_at(list, 0), tc, format_msg("first value"), __FILE__, __LINE__);
    list_release(&list);
}

// Fails on purpose: the consumer's report must show a failure line and the failure total.
void test_list_get_size__shall_fail_on_purpose(TestCase* tc) {
    IntList list = list_obtain();
    list_insert(list, 1);
    list_insert(list, 2);
    assert_equals(3, list_get_size(list), tc, format_msg("size"), __FILE__, __LINE__);
    list_release(&list);
}

} // namespace

int main() {
    add_test(test_list_insert__shall_keep_the_value, "test_list_insert__shall_keep_the_value");
    add_test(test_list_get_size__shall_fail_on_purpose,
             "test_list_get_size__shall_fail_on_purpose");
    run_tests();
    return 0;
}
