# The list and array sorts and the shared checks of their suites. alloc_mem and malloc are
# wrapped so that the tests can refuse single calls; unarmed, the wrappers pass every call on.
listlab_gtest(sorts_test SOURCES sorts_test.cpp LIBS listlab_suites
              LINK_OPTIONS -Wl,--wrap=_Z9alloc_memm -Wl,--wrap=malloc)

# The inlined comparisons of the two known criteria against the same orders through a pointer.
listlab_gtest(known_order_test SOURCES known_order_test.cpp LIBS intlist)

# The array quick sort's heap-sort fallback, driven through its engine's header.
listlab_gtest(quick_sort_fallback_test SOURCES quick_sort_fallback_test.cpp LIBS intlist
              INCLUDES ${PROJECT_SOURCE_DIR}/src)

# The list merge sort's tracker and criterion calls, step for step.
listlab_gtest(merge_sort_list_test SOURCES merge_sort_list_test.cpp LIBS intlist)
