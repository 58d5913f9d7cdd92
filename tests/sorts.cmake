# The list and array sorts and the shared checks of their suites. malloc is wrapped so that the
# array merge sort can be refused its scratch buffer; unarmed, the wrapper passes every call on.
listlab_gtest(sorts_test SOURCES sorts_test.cpp LIBS suites
              LINK_OPTIONS -Wl,--wrap=malloc)

# The inlined comparisons of the two known criteria against the same orders through a pointer.
listlab_gtest(known_order_test SOURCES known_order_test.cpp LIBS intlist)

# The array quick sort's heap-sort fallback, driven through its engine's header.
listlab_gtest(quick_sort_fallback_test SOURCES quick_sort_fallback_test.cpp LIBS intlist)
target_include_directories(quick_sort_fallback_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
