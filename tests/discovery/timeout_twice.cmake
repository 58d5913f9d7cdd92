# timeout_twice.cmake - run by `cmake -DVETKIT_ADD_TEST_MODULE=<file> -P`: vetkit_discover_tests
# given a TIMEOUT both as its option and in PROPERTIES, which must stop the configure with a
# message that says so.
include(${VETKIT_ADD_TEST_MODULE})
vetkit_discover_tests(any_target TIMEOUT 5 PROPERTIES LABELS unit TIMEOUT 3)
message(FATAL_ERROR "vetkit_discover_tests took TIMEOUT twice")
