// main.cpp - the host project's VetKit suite; its exit status is its number of failed tests.
#include "test_support.h"

#include <listlab/version.h>
#include <listlab/vetkit.h>

static_assert(LISTLAB_VERSION_MAJOR >= 1, "listlab/version.h is reachable from a host build");

namespace {

void test_host_counting_list__shall_hold_its_values(TestCase* tc) {
    IntList list = host_counting_list(3);
    assert_equals(3, list_get_size(list), tc, format_msg("size"), __FILE__, __LINE__);
    assert_equals(3, list_get_at(list, 2), tc, format_msg("last value"), __FILE__, __LINE__);
    list_release(&list);
}

} // namespace

int main() {
    add_test(test_host_counting_list__shall_hold_its_values,
             "test_host_counting_list__shall_hold_its_values");
    run_tests();
    return get_failed_test_count();
}
