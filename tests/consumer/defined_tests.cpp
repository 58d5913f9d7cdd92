// defined_tests.cpp - a consumer's program of TEST_CASE tests with no main of its own (it links
// listlab::vetkit_main, or listlab-vetkit-main with pkg-config); more of its tests are in
// suite_tests.cpp, which CMake builds into a static library linked as a whole archive.
#include <listlab/list.h>
#include <listlab/vetkit.h>

TEST_CASE(test_defined_in_the_program) {
    IntList list = list_obtain();
    list_insert(list, 42);
    assert_equals(42, list_get_at(list, 0), nullptr, format_msg("first value"), __FILE__, __LINE__);
    list_release(&list);
}
